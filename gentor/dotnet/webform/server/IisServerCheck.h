// The decisions of the IIS server check that runs before a deployment to a server: whether the
// server is this machine, what the check's answer is from the IIS queries' answers, and how
// this machine reaches the site's root folder. The name lookups and the IIS queries themselves
// are the caller's; this holds what is decided from their answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The check's answers: 1 success; -1 no IIS information (or no IIS); -5 no site at the port;
// -9 the server's name does not resolve; -10 the IIS query failed.
enum IisCheckResult : int {
  kIisCheckOk = 1,
  kIisCheckNoInformation = -1,
  kIisCheckNoSite = -5,
  kIisCheckUnknownServer = -9,
  kIisCheckQueryFailed = -10,
};

struct ThisMachine {
  std::u16string Name;     // its host name
  std::u16string Address;  // the first address of its name, dotted; empty when it does not resolve
};

// The first address of a name as dotted text; empty when the name does not resolve.
using FirstAddressLookup = std::function<std::u16string(std::u16string_view name)>;

struct ServerLocation {
  int Result = kIisCheckOk;
  std::u16string Host;  // this machine's name for a local server, else the server's name
  bool IsRemote = false;
};

// "localhost", "127.0.0.1", this machine's name or first address (letters A to Z in any case),
// or a name that resolves to one of those addresses is this machine. Another server keeps its
// name (in lower case): its address serves only this test.
ServerLocation LocateServer(std::u16string_view serverHost, const ThisMachine& machine,
                            const FirstAddressLookup& firstAddress);

// The answer from the IIS query's result and the major version it found.
int IisVersionResult(int queryResult, int majorVersion) noexcept;

// The answer from the site query's result (1: no IIS information, 2: no site at the port).
int SiteQueryResult(int answer) noexcept;

// The site's root folder as this machine reaches it: the server's own path for this machine,
// else the administrative share "\\<host>\<drive>$\<path>". Empty for a remote root that does
// not begin with a drive letter and a colon.
std::u16string ReachableWebRoot(bool isRemote, std::u16string_view host, std::u16string_view rootFolder);

// What a successful check found.
struct IisServerFacts {
  bool IsRemote = false;
  std::u16string Host;        // this machine's name, or the remote server's name
  std::u16string Port;        // the port the site serves
  int MajorVersion = 0;
  std::u16string ToolFolder;  // appcmd's folder on the server
  std::u16string SiteName;    // IIS below 7: the site's number; else its name
  std::u16string WebRoot;     // as this machine reaches it (remote: "\\host\D$\path")
};

struct IisCheckOutcome {
  int Result = kIisCheckOk;
  IisServerFacts Facts;
};

// The machine's side of the check: the network's name lookups and the IIS queries.
class IisServerQueries {
public:
  virtual ~IisServerQueries() = default;
  virtual bool StartNetwork() = 0;
  virtual void EndNetwork() = 0;
  virtual ThisMachine Machine() = 0;
  virtual std::u16string FirstAddress(std::u16string_view name) = 0;
  // Negative when IIS cannot be asked; otherwise the major version (0: no IIS), the server's
  // information for the site query and appcmd's folder.
  virtual int QueryIis(const std::u16string& host, int& majorVersion, std::u16string& information,
                       std::u16string& toolFolder) = 0;
  // 1 no IIS information, 2 no site at the port; otherwise the site and its root folder as a
  // path of the server ("D:\\...").
  virtual int QuerySite(const std::u16string& host, const IisServerFacts& facts, const std::u16string& information,
                        std::u16string& site, std::u16string& rootFolder) = 0;
};

// "host[:port]": the host up to the last colon, the port after it ("80" without a colon).
void SplitServerName(std::u16string_view serverName, std::u16string& host, std::u16string& port);

// The whole check: is the server this machine, which IIS, which site and root.
IisCheckOutcome CheckIisServer(std::u16string_view serverName, IisServerQueries& queries);

// The errors a deployment reports for a result other than 1; the server name for -9 is the
// setting up to its first colon.
std::vector<std::u16string> IisCheckErrors(int result, std::u16string_view serverName);
