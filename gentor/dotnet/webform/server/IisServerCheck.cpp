/*
 * Decides, from the answers an IisServerQueries object gives, whether a deployment can reach an
 * IIS site and where that site's root folder lies. CheckIisServer drives the other functions: it
 * splits the setting into host and port, finds out whether the host is this machine, then asks for
 * the IIS version and the site. The first result other than kIisCheckOk ends the check. The steps
 * fill one Facts record that later steps read, so their order matters, and after a failure it
 * holds only what was found up to then.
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
  // The tests for empty keep an unknown machine name or address from matching an empty text. An
  // empty host therefore counts as not local and ends as kIisCheckUnknownServer.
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
  // An answer outside this table, 0 included, passes as kIisCheckOk.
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
  if (host.empty() || rootFolder.size() < 2 || !isLetter(rootFolder[0]) || rootFolder[1] != u':')
    return {};
  // Host "web1" and root "D:\sites\www" give "\\web1\D$\sites\www": the drive letter moves in
  // front of the "$", and substr(2) keeps the rest with its leading backslash.
  return u"\\\\" + std::u16string(host) + u"\\" + rootFolder[0] + u"$" + std::u16string(rootFolder.substr(2));
}

void SplitServerName(std::u16string_view serverName, std::u16string& host, std::u16string& port) {
  const size_t colon = serverName.rfind(u':');
  // Without a colon the position is npos, and the substring is then the whole name: "web1:8080"
  // gives "web1" and "8080", "web1" gives "web1" and "80".
  host = std::u16string(serverName.substr(0, colon));
  port = colon == std::u16string_view::npos ? std::u16string(u"80") : std::u16string(serverName.substr(colon + 1));
}

IisCheckOutcome CheckIisServer(std::u16string_view serverName, IisServerQueries& queries) {
  IisCheckOutcome outcome;
  IisServerFacts& facts = outcome.Facts;
  std::u16string host;
  SplitServerName(serverName, host, facts.Port);
  if (!queries.StartNetwork()) {
    outcome.Result = kIisCheckNoInformation;
    return outcome;
  }
  const ServerLocation location =
      LocateServer(host, queries.Machine(), [&](std::u16string_view name) { return queries.FirstAddress(name); });
  // Pairs with the successful StartNetwork. The lookups all happen inside LocateServer and the
  // location owns its strings, so the network can end before the result is examined.
  queries.EndNetwork();
  if (location.Result != kIisCheckOk) {
    outcome.Result = location.Result;
    return outcome;
  }
  facts.Host = location.Host;
  facts.IsRemote = location.IsRemote;
  std::u16string information;
  const int query = queries.QueryIis(facts.Host, facts.MajorVersion, information, facts.ToolFolder);
  if ((outcome.Result = IisVersionResult(query, facts.MajorVersion)) != kIisCheckOk)
    return outcome;
  std::u16string root;
  // The query reads the host, port and major version from the facts, so these must be set by now.
  // The site's name is written into the same record.
  if ((outcome.Result = SiteQueryResult(queries.QuerySite(facts.Host, facts, information, facts.SiteName, root))) !=
      kIisCheckOk)
    return outcome;
  facts.WebRoot = ReachableWebRoot(facts.IsRemote, facts.Host, root);
  // A root this machine cannot reach counts as no site.
  if (facts.WebRoot.empty())
    outcome.Result = kIisCheckNoSite;
  return outcome;
}

std::vector<std::u16string> IisCheckErrors(int result, std::u16string_view serverName) {
  switch (result) {
    case kIisCheckOk:
      return {};
    case kIisCheckNoSite:
      return {u"IIS is not accessible. Please check server address and port number."};
    case kIisCheckUnknownServer:
      return {u"Cannot find server \"" + std::u16string(serverName.substr(0, serverName.find(u':'))) +
              u"\" on network."};
    case kIisCheckQueryFailed:
      return {u"Error:The RPC Server is unavailable."};
    default:
      return {u"Failed to get IIS information on the IIS server. Possible reasons include:",
              u"     1. The server is currently unavailable.",
              u"     2. Current user does not have administrative privileges on the server. ",
              u"     3. IIS is not installed on the server."};
  }
}
