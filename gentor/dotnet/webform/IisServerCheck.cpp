/*
 * Decides whether a server is this machine or a remote one, turns the raw answers of IIS queries
 * into kIisCheck results, and builds the path by which the server's web root can be reached. The
 * functions keep no state, and LocateServer resolves addresses only through the lookup it is
 * handed.
 */
#include "IisServerCheck.h"

namespace {

constexpr std::u16string_view kLoopback = u"127.0.0.1";

std::u16string lowerAscii(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

bool isLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

ServerLocation LocateServer(std::u16string_view serverHost, const ThisMachine& machine,
                            const FirstAddressLookup& firstAddress) {
  const std::u16string host = lowerAscii(serverHost);
  const std::u16string name = lowerAscii(machine.Name);
  // An unknown machine name or address is empty and must not match, or an empty host would count
  // as this machine.
  const auto isThisMachine = [&](std::u16string_view text) {
    return text == u"localhost" || text == kLoopback || (!name.empty() && text == name) ||
           (!machine.Address.empty() && text == machine.Address);
  };
  ServerLocation location;
  location.Host = host;
  if (!isThisMachine(host)) {
    const std::u16string address = host.empty() ? std::u16string() : firstAddress(host);
    if (address.empty()) {
      location.Result = kIisCheckUnknownServer;
      return location;
    }
    location.IsRemote = !isThisMachine(address);
  }
  // "localhost" and the loopback address are replaced by the machine's own name, if it is known.
  if (!location.IsRemote && !name.empty())
    location.Host = name;
  return location;
}

int IisVersionResult(int queryResult, int majorVersion) noexcept {
  if (queryResult < 0)
    return kIisCheckQueryFailed;
  return majorVersion == 0 ? kIisCheckNoInformation : kIisCheckOk;
}

int SiteQueryResult(int answer) noexcept {
  static constexpr struct {
    int Answer, Result;
  } kFailures[] = {{1, kIisCheckNoInformation}, {2, kIisCheckNoSite}};
  for (const auto& failure : kFailures)
    if (failure.Answer == answer)
      return failure.Result;
  return kIisCheckOk;
}

std::u16string ReachableWebRoot(bool isRemote, std::u16string_view host, std::u16string_view rootFolder) {
  if (!isRemote)
    return std::u16string(rootFolder);
  // Only a path with a drive letter has an administrative share: C:\inetpub on web1 becomes
  // \\web1\C$\inetpub. Other paths give an empty text.
  if (host.empty() || rootFolder.size() < 2 || !isLetter(rootFolder[0]) || rootFolder[1] != u':')
    return {};
  return u"\\\\" + std::u16string(host) + u"\\" + rootFolder[0] + u"$" + std::u16string(rootFolder.substr(2));
}
