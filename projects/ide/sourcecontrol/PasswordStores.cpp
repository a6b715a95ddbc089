#include "PasswordStores.h"

#include <svn_auth.h>
#include <svn_checksum.h>
#include <svn_config.h>
#include <svn_hash.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "SvnPool.h"

namespace vcs {

namespace {

struct FdClose {
  int fd;
  ~FdClose() {
    if (fd >= 0)
      close(fd);
  }
};

// The agent's socket as GnuPG itself names it (GNUPGHOME and the user's runtime folder included).
std::string agentSocket() {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("gpgconf --list-dir agent-socket 2>/dev/null", "r"), pclose);
  if (!pipe)
    return {};
  std::array<char, 4096> line{};
  if (!std::fgets(line.data(), static_cast<int>(line.size()), pipe.get()))
    return {};
  std::string path = line.data();
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
    path.pop_back();
  // gpgconf escapes a few characters as %XX; such a folder is not worth the trouble.
  return path.find('%') == std::string::npos ? path : std::string();
}

bool sendAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The agent's final answer to a request: true for "OK", false for "ERR" or a broken connection.
bool answeredOk(int fd) {
  std::string line;
  char c = 0;
  while (recv(fd, &c, 1, 0) == 1) {
    if (c != '\n') {
      if (line.size() < 4096)
        line += c;
      continue;
    }
    if (line.rfind("OK", 0) == 0)
      return true;
    if (line.rfind("ERR", 0) == 0)
      return false;
    line.clear();  // status and comment lines
  }
  return false;
}

std::string cacheId(const std::string& realm, apr_pool_t* pool) {
  svn_checksum_t* digest = nullptr;
  if (svn_error_t* err = svn_checksum(&digest, svn_checksum_md5, realm.data(), realm.size(), pool)) {
    svn_error_clear(err);
    return {};
  }
  return svn_checksum_to_cstring(digest, pool);
}

// Sends one request (ending in a line feed) to the agent; true when it answers "OK".
bool askAgent(const std::string& request) {
  std::string socketPath = agentSocket();
  sockaddr_un address{};
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
    return false;
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, socketPath.size());
  FdClose fd{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (fd.fd < 0 || connect(fd.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !answeredOk(fd.fd))
    return false;
  bool ok = sendAll(fd.fd, request) && answeredOk(fd.fd);
  sendAll(fd.fd, "BYE\n");
  return ok;
}

bool keepInAgent(const PasswordStore&, const std::string& realm, const std::string&, const std::string& password,
                 apr_pool_t* pool) {
  SvnPool scratch(pool);
  std::string id = cacheId(realm, scratch);
  if (id.empty())
    return false;
  static const char kHex[] = "0123456789ABCDEF";
  std::string request = "PRESET_PASSPHRASE " + id + " -1 ";
  for (unsigned char byte : password) {
    request += kHex[byte >> 4];
    request += kHex[byte & 15];
  }
  request += '\n';
  bool kept = askAgent(request);
  std::fill(request.begin(), request.end(), '\0');
  return kept;
}

void forgetInAgent(const PasswordStore&, const std::string& realm, apr_pool_t* pool) {
  SvnPool scratch(pool);
  std::string id = cacheId(realm, scratch);
  if (!id.empty())
    askAgent("CLEAR_PASSPHRASE --mode=normal " + id + "\n");
}

// The keyring is reached only through Subversion's provider, which can file a password but not
// remove one.
void forgetNothing(const PasswordStore&, const std::string&, apr_pool_t*) {}

struct Login {
  const std::string& user;
  const std::string& password;
};

svn_error_t* answerLogin(svn_auth_cred_simple_t** cred, void* baton, const char*, const char*, svn_boolean_t,
                         apr_pool_t* pool) {
  const Login& login = *static_cast<const Login*>(baton);
  auto* answer = static_cast<svn_auth_cred_simple_t*>(apr_pcalloc(pool, sizeof(svn_auth_cred_simple_t)));
  answer->username = apr_pstrdup(pool, login.user.c_str());
  answer->password = apr_pstrdup(pool, login.password.c_str());
  answer->may_save = TRUE;
  *cred = answer;
  return SVN_NO_ERROR;
}

svn_auth_provider_object_t* storeProvider(const PasswordStore& store, apr_pool_t* pool) {
  svn_auth_provider_object_t* provider = nullptr;
  svn_error_t* err = svn_auth_get_platform_specific_provider(&provider, store.provider, "simple", pool);
  svn_error_clear(err);
  return err ? nullptr : provider;
}

// An authentication baton over the providers, which answers without any prompt.
svn_auth_baton_t* quietBaton(std::initializer_list<svn_auth_provider_object_t*> list, apr_pool_t* pool) {
  apr_array_header_t* providers = apr_array_make(pool, static_cast<int>(list.size()), sizeof(svn_auth_provider_object_t*));
  for (svn_auth_provider_object_t* provider : list)
    APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = provider;
  svn_auth_baton_t* baton = nullptr;
  svn_auth_open(&baton, providers, pool);
  svn_auth_set_parameter(baton, SVN_AUTH_PARAM_NON_INTERACTIVE, "");
  return baton;
}

// Hands the login to Subversion's own provider of the store, so the store files it exactly as
// Subversion's client does: the login comes from a prompt provider ahead of it, and saving asks
// every provider in turn. The provider writes the cache entry itself; its pass type says whether
// the store took the password.
bool keepThroughSubversion(const PasswordStore& store, const std::string& realm, const std::string& user,
                           const std::string& password, apr_pool_t* pool) {
  SvnPool scratch(pool);
  svn_auth_provider_object_t* provider = storeProvider(store, scratch);
  if (!provider)
    return false;
  Login login{user, password};
  svn_auth_provider_object_t* prompt = nullptr;
  svn_auth_get_simple_prompt_provider(&prompt, answerLogin, &login, 0, scratch);
  svn_auth_baton_t* baton = quietBaton({prompt, provider}, scratch);
  void* credentials = nullptr;
  svn_auth_iterstate_t* state = nullptr;
  svn_error_t* err = svn_auth_first_credentials(&credentials, &state, SVN_AUTH_CRED_SIMPLE, realm.c_str(), baton, scratch);
  if (!err && credentials)
    err = svn_auth_save_credentials(state, scratch);
  apr_hash_t* entry = nullptr;
  if (!err)
    err = svn_config_read_auth_data(&entry, SVN_AUTH_CRED_SIMPLE, realm.c_str(), nullptr, scratch);
  if (err || !entry) {
    svn_error_clear(err);
    return false;
  }
  return entryText(entry, SVN_CONFIG_AUTHN_PASSTYPE_KEY) == store.name;
}

// Subversion's default "password-stores" outside Windows and macOS.
constexpr const char* kDefaultPasswordStores = "gpg-agent,gnome-keyring,kwallet";

// In the order Subversion's default "password-stores" names them.
constexpr PasswordStore kStores[] = {
  {"gpg-agent", "gpg_agent", keepInAgent, forgetInAgent},
  {"gnome-keyring", "gnome_keyring", keepThroughSubversion, forgetNothing},
};

}  // namespace

std::string entryText(apr_hash_t* entry, const char* key) {
  auto* text = entry ? static_cast<const svn_string_t*>(svn_hash_gets(entry, key)) : nullptr;
  return text ? std::string(text->data, text->len) : std::string();
}

const PasswordStore* passwordStore(std::string_view name) {
  for (const PasswordStore& store : kStores)
    if (name == store.name)
      return &store;
  return nullptr;
}

bool passwordFromStore(const PasswordStore& store, const char* realm, std::string& password, apr_pool_t* pool) {
  SvnPool scratch(pool);
  svn_auth_provider_object_t* provider = storeProvider(store, scratch);
  if (!provider)
    return false;
  svn_auth_baton_t* baton = quietBaton({provider}, scratch);
  void* credentials = nullptr;
  svn_auth_iterstate_t* state = nullptr;
  svn_error_t* err = svn_auth_first_credentials(&credentials, &state, SVN_AUTH_CRED_SIMPLE, realm, baton, scratch);
  if (err || !credentials) {
    svn_error_clear(err);
    return false;
  }
  auto* simple = static_cast<svn_auth_cred_simple_t*>(credentials);
  password = simple->password ? simple->password : "";
  return simple->password != nullptr;
}

std::vector<const PasswordStore*> enabledStores(apr_hash_t* config) {
  auto* main = config ? static_cast<svn_config_t*>(svn_hash_gets(config, SVN_CONFIG_CATEGORY_CONFIG)) : nullptr;
  auto* servers = config ? static_cast<svn_config_t*>(svn_hash_gets(config, SVN_CONFIG_CATEGORY_SERVERS)) : nullptr;
  svn_boolean_t storePasswords = TRUE;
  if (servers) {
    svn_error_clear(svn_config_get_bool(servers, &storePasswords, SVN_CONFIG_SECTION_GLOBAL,
                                        SVN_CONFIG_OPTION_STORE_PASSWORDS, TRUE));
  }
  std::vector<const PasswordStore*> stores;
  if (!storePasswords)
    return stores;
  const char* list = kDefaultPasswordStores;
  if (main)
    svn_config_get(main, &list, SVN_CONFIG_SECTION_AUTH, SVN_CONFIG_OPTION_PASSWORD_STORES, list);
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    size_t end = std::min(rest.find_first_of(", \t"), rest.size());
    const PasswordStore* store = passwordStore(rest.substr(0, end));
    if (store && std::find(stores.begin(), stores.end(), store) == stores.end())
      stores.push_back(store);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return stores;
}

const PasswordStore* cacheLogin(const std::vector<const PasswordStore*>& stores, const char* kind,
                                const std::string& realm, const std::string& user, const std::string& password,
                                apr_pool_t* pool) {
  SvnPool scratch(pool);
  apr_hash_t* entry = nullptr;
  svn_error_t* err = svn_config_read_auth_data(&entry, kind, realm.c_str(), nullptr, scratch);
  if (err) {
    svn_error_clear(err);
    return nullptr;
  }
  if (!entry)
    entry = apr_hash_make(scratch);
  // Whatever secret the entry held goes; only a store may hold the new one.
  for (const char* key : {SVN_CONFIG_AUTHN_PASSWORD_KEY, SVN_CONFIG_AUTHN_PASSPHRASE_KEY, SVN_CONFIG_AUTHN_PASSTYPE_KEY})
    svn_hash_sets(entry, key, nullptr);
  const PasswordStore* taken = nullptr;
  if (std::strcmp(kind, SVN_AUTH_CRED_SIMPLE) == 0) {
    svn_hash_sets(entry, SVN_CONFIG_AUTHN_USERNAME_KEY, svn_string_create(user.c_str(), scratch));
    for (const PasswordStore* store : stores) {
      if (store->keep(*store, realm, user, password, scratch)) {
        svn_hash_sets(entry, SVN_CONFIG_AUTHN_PASSTYPE_KEY, svn_string_create(store->name, scratch));
        taken = store;
        break;
      }
    }
  }
  // A pass phrase has no store that Subversion reads without asking: it is not kept.
  svn_error_clear(svn_config_write_auth_data(entry, kind, realm.c_str(), nullptr, scratch));
  return taken;
}

}  // namespace vcs
