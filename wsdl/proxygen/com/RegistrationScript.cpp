/*
 * Registers or unregisters the module by running a small text script against the Windows registry.
 * LoadRegistrationScript fetches the script from a resource, and RunRegistrationScript parses it
 * into a tree of keys before it touches the registry. Tokens splits the text, Parser builds the
 * tree and puts the module's path in for %MODULE%, and WriteKey or RemoveKey then walks it
 * recursively. The script and path strings are held by reference while parsing, so they must
 * outlive the parser.
 */
#include "RegistrationScript.h"

#include <cwctype>
#include <utility>
#include <vector>

namespace wsproxy {
namespace {

// Matters mostly on removal: None and ForceRemove both delete the key with its whole subtree,
// while NoRemove keeps the key. ForceRemove also clears the key before it is written.
enum class KeyFlag { None, NoRemove, ForceRemove };

struct ScriptKey {
  KeyFlag flag = KeyFlag::None;
  std::wstring name;
  // Tells "= s ''", which writes an empty default value, from a key with no default at all.
  bool hasDefault = false;
  std::wstring defaultValue;
  std::vector<std::pair<std::wstring, std::wstring>> values;
  std::vector<ScriptKey> children;
};

struct RootName {
  const wchar_t* name;
  HKEY key;
};

const RootName kRoots[] = {
    {L"HKCR", HKEY_CLASSES_ROOT},         {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKCU", HKEY_CURRENT_USER},         {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKLM", HKEY_LOCAL_MACHINE},        {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
};

// Words, quoted texts ('it''s' holds one quote) and the three marks { } =.
class Tokens {
public:
  explicit Tokens(const std::wstring& text) : text_(text) {}

  // False at the end of the text; quoted tells a quoted text from a word.
  bool Next(std::wstring& token, bool& quoted) {
    while (pos_ < text_.size() && std::iswspace(text_[pos_]))
      ++pos_;
    if (pos_ >= text_.size())
      return false;
    token.clear();
    quoted = false;
    const wchar_t c = text_[pos_];
    // A brace directly followed by text begins a word: a key named by a GUID in braces.
    const bool braced = c == L'{' && pos_ + 1 < text_.size() && !std::iswspace(text_[pos_ + 1]);
    // The word runs to white space or =, closing brace included, so {12AB} = gives the word {12AB}
    // and then the mark. A brace that opens a body therefore needs white space after it.
    if (braced) {
      while (pos_ < text_.size() && !std::iswspace(text_[pos_]) && text_[pos_] != L'=')
        token += text_[pos_++];
      return true;
    }
    if (c == L'{' || c == L'}' || c == L'=') {
      token = c;
      ++pos_;
      return true;
    }
    if (c == L'\'') {
      quoted = true;
      for (++pos_; pos_ < text_.size(); ++pos_) {
        if (text_[pos_] == L'\'') {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'\'') {
            token += L'\'';
            ++pos_;
            continue;
          }
          ++pos_;
          return true;
        }
        token += text_[pos_];
      }
      // To the caller this looks the same as the end of the text.
      return false;  // unterminated text
    }
    // Stops in front of a mark without consuming it, so name=s gives name, = and s in three calls.
    while (pos_ < text_.size() && !std::iswspace(text_[pos_]) && text_[pos_] != L'{' && text_[pos_] != L'}' &&
           text_[pos_] != L'=')
      token += text_[pos_++];
    return true;
  }

  // Looks at the next token and restores the position. A quoted text counts as not found, so '{'
  // in quotes is not mistaken for the mark.
  bool Peek(std::wstring& token) {
    const size_t saved = pos_;
    bool quoted = false;
    const bool found = Next(token, quoted);
    pos_ = saved;
    return found && !quoted;
  }

private:
  const std::wstring& text_;
  size_t pos_ = 0;
};

class Parser {
public:
  Parser(const std::wstring& text, const std::wstring& modulePath) : tokens_(text), modulePath_(modulePath) {}

  // "= s 'text'" after a key or value name.
  bool ParseStringValue(std::wstring& value) {
    std::wstring token;
    bool quoted = false;
    // The caller has already consumed the =. The type s is the one kind accepted, and its value
    // must be quoted.
    if (!tokens_.Next(token, quoted) || quoted || token != L"s")
      return false;
    if (!tokens_.Next(token, quoted) || !quoted)
      return false;
    value = Substitute(token);
    return true;
  }

  // The body of a key after its opening brace, up to and including the closing one.
  bool ParseBody(ScriptKey& key) {
    std::wstring token;
    bool quoted = false;
    while (tokens_.Next(token, quoted)) {
      // The quoted test lets '}' or 'val' in quotes serve as a key name.
      if (!quoted && token == L"}")
        return true;
      if (!quoted && token == L"val") {
        std::wstring name, mark, value;
        if (!tokens_.Next(name, quoted) || !tokens_.Next(mark, quoted) || mark != L"=" || !ParseStringValue(value))
          return false;
        key.values.emplace_back(name, value);
        continue;
      }
      ScriptKey child;
      if (!ParseKey(token, child))
        return false;
      key.children.push_back(std::move(child));
    }
    // The text ended before the closing brace.
    return false;
  }

  // Reads an optional flag, the name, an optional default and an optional body. ForceRemove {12AB}
  // = s 'X' { } gives the flag, the name {12AB}, the default X and no children.
  bool ParseKey(std::wstring token, ScriptKey& key) {
    bool quoted = false;
    if (token == L"NoRemove" || token == L"ForceRemove") {
      key.flag = token == L"NoRemove" ? KeyFlag::NoRemove : KeyFlag::ForceRemove;
      if (!tokens_.Next(token, quoted))
        return false;
    }
    key.name = token;
    std::wstring next;
    if (tokens_.Peek(next) && next == L"=") {
      tokens_.Next(next, quoted);
      if (!ParseStringValue(key.defaultValue))
        return false;
      key.hasDefault = true;
    }
    if (tokens_.Peek(next) && next == L"{") {
      tokens_.Next(next, quoted);
      return ParseBody(key);
    }
    return true;
  }

  // The whole script: root keys, each with a body.
  bool Parse(std::vector<std::pair<HKEY, ScriptKey>>& roots) {
    std::wstring token, mark;
    bool quoted = false;
    while (tokens_.Next(token, quoted)) {
      HKEY root = nullptr;
      for (const RootName& known : kRoots)
        if (!quoted && token == known.name)
          root = known.key;
      // A root must be an unquoted name from kRoots, in the same letter case, and must have a
      // body.
      if (!root || !tokens_.Next(mark, quoted) || mark != L"{")
        return false;
      ScriptKey body;
      if (!ParseBody(body))
        return false;
      roots.emplace_back(root, std::move(body));
    }
    // An empty script is an error, which is how a resource that could not be loaded comes to
    // light.
    return !roots.empty();
  }

private:
  std::wstring Substitute(const std::wstring& value) const {
    static const std::wstring kModule = L"%MODULE%";
    std::wstring out = value;
    // The search resumes behind the inserted path, so a path that itself contains %MODULE% cannot
    // make the loop run forever.
    for (size_t at = out.find(kModule); at != std::wstring::npos; at = out.find(kModule, at + modulePath_.size()))
      out.replace(at, kModule.size(), modulePath_);
    return out;
  }

  Tokens tokens_;
  const std::wstring& modulePath_;
};

HRESULT SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
  const LSTATUS status =
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  return HRESULT_FROM_WIN32(status);
}

HRESULT WriteKey(HKEY parent, const ScriptKey& key) {
  // Clears leftovers of an earlier registration. The result is ignored because the key is normally
  // absent the first time.
  if (key.flag == KeyFlag::ForceRemove)
    RegDeleteTreeW(parent, key.name.c_str());
  HKEY handle = nullptr;
  LSTATUS status = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_READ | KEY_WRITE, nullptr, &handle, nullptr);
  if (status != ERROR_SUCCESS)
    return HRESULT_FROM_WIN32(status);
  HRESULT result = S_OK;
  if (key.hasDefault)
    result = SetText(handle, nullptr, key.defaultValue);
  // After a failure the remaining values and children are skipped, but control still reaches
  // RegCloseKey. What was already written stays.
  for (const auto& value : key.values)
    if (SUCCEEDED(result))
      result = SetText(handle, value.first.c_str(), value.second);
  for (const ScriptKey& child : key.children)
    if (SUCCEEDED(result))
      result = WriteKey(handle, child);
  RegCloseKey(handle);
  return result;
}

void RemoveKey(HKEY parent, const ScriptKey& key) {
  // Deletes everything below the key, even entries the script does not list, so a key shared with
  // other programs must be marked NoRemove.
  if (key.flag != KeyFlag::NoRemove) {
    RegDeleteTreeW(parent, key.name.c_str());
    return;
  }
  HKEY handle = nullptr;
  if (RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, &handle) != ERROR_SUCCESS)
    return;
  // For a kept key, the values the script names go and its children are handled by their own
  // flags; its default value stays.
  for (const auto& value : key.values)
    RegDeleteValueW(handle, value.first.c_str());
  for (const ScriptKey& child : key.children)
    RemoveKey(handle, child);
  RegCloseKey(handle);
}

}  // namespace

HRESULT RunRegistrationScript(const std::wstring& script, const std::wstring& modulePath, RegistrationMode mode) {
  std::vector<std::pair<HKEY, ScriptKey>> roots;
  // Parsing comes first, so a malformed script leaves the registry unchanged.
  if (!Parser(script, modulePath).Parse(roots))
    return E_UNEXPECTED;
  for (const auto& root : roots) {
    for (const ScriptKey& key : root.second.children) {
      // Removal is best effort: keys already gone are no error, and the result is S_OK.
      if (mode == RegistrationMode::Unregister) {
        RemoveKey(root.first, key);
        continue;
      }
      const HRESULT result = WriteKey(root.first, key);
      if (FAILED(result))
        return result;
    }
  }
  return S_OK;
}

std::wstring LoadRegistrationScript(HINSTANCE module, int resourceId) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"REGISTRY");
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  // Resource data has no guaranteed terminator, so the conversion below relies on this size. The
  // first call measures and the second converts.
  const DWORD size = found ? SizeofResource(module, found) : 0;
  if (!bytes || size == 0)
    return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), text.data(), length);
  return text;
}

}  // namespace wsproxy
