// The IIS server check's decisions: which server names are this machine, the answers from the
// IIS queries, and the web root as this machine reaches it.
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "server/IisServerCheck.h"
#include "record/RecordXml.h"
#include "server/ServerStepBatches.h"

namespace {

// Exercises the IIS server check from its parts up to the whole. The first tests call the deciding
// functions directly, and the last runs CheckIisServer against TableQueries, whose fields set the
// answers and record what was asked. Both ways share kMachine and lookUp, so a name resolves alike
// in each. The expected hosts and results rest on these tables, so changing an entry can change
// the outcome of an existing case.
const ThisMachine kMachine = {u"BuildPC", u"10.0.0.5"};

// A name service of four names; every other name is unknown.
std::u16string lookUp(std::u16string_view name) {
  // The table compares names exactly, so u"Web01" is found only when the check has lowercased it
  // before asking. std::less<> lets find take the string_view without building a string.
  static const std::map<std::u16string, std::u16string, std::less<>> kNames = {
      {u"web01", u"10.0.0.7"}, {u"alias", u"10.0.0.5"}, {u"loop", u"127.0.0.1"}, {u"10.0.0.7", u"10.0.0.7"},
      {u"10.0.0.6", u"10.0.0.6"}};
  const auto found = kNames.find(name);
  return found == kNames.end() ? std::u16string() : found->second;
}

TEST(IisServerCheck, LocalAndRemoteServers) {
  struct Case {
    std::u16string_view serverHost;
    int result;
    bool remote;
    std::u16string_view host;
  } const cases[] = {
      {u"localhost", kIisCheckOk, false, u"buildpc"},
      {u"LOCALHOST", kIisCheckOk, false, u"buildpc"},
      {u"127.0.0.1", kIisCheckOk, false, u"buildpc"},
      {u"10.0.0.5", kIisCheckOk, false, u"buildpc"},
      {u"BuildPc", kIisCheckOk, false, u"buildpc"},
      {u"alias", kIisCheckOk, false, u"buildpc"},  // resolves to this machine's first address
      {u"loop", kIisCheckOk, false, u"buildpc"},
      {u"Web01", kIisCheckOk, true, u"web01"},  // keeps its name, not its address
      {u"10.0.0.7", kIisCheckOk, true, u"10.0.0.7"},
      {u"10.0.0.6", kIisCheckOk, true, u"10.0.0.6"},  // another address of this machine's is another machine
      {u"nowhere", kIisCheckUnknownServer, false, u"nowhere"},
      {u"", kIisCheckUnknownServer, false, u""},
  };
  for (const Case& c : cases) {
    const ServerLocation location = LocateServer(c.serverHost, kMachine, lookUp);
    const std::string name = RecordUtf8(std::u16string(c.serverHost));
    EXPECT_EQ(c.result, location.Result) << name;
    EXPECT_EQ(c.remote, location.IsRemote) << name;
    EXPECT_EQ(c.host, location.Host) << name;
  }
}

TEST(IisServerCheck, MachineWithoutAddressOrName) {
  // lookUp answers "" for the empty name and the machine's address is "" too, so comparing the two
  // without an emptiness check would call this server local.
  const ServerLocation noAddress = LocateServer(u"", ThisMachine{u"pc", u""}, lookUp);
  EXPECT_EQ(kIisCheckUnknownServer, noAddress.Result) << "an empty name is not this machine's empty address";
  const ServerLocation noName = LocateServer(u"localhost", ThisMachine{u"", u""}, lookUp);
  EXPECT_EQ(kIisCheckOk, noName.Result);
  EXPECT_EQ(u"localhost", noName.Host) << "no machine name to put in its place";
}

TEST(IisServerCheck, QueryAnswers) {
  // A failed query outweighs the version reported with it, here 7; a query that succeeds with
  // version 0 gives no information.
  EXPECT_EQ(kIisCheckQueryFailed, IisVersionResult(-1, 7));
  EXPECT_EQ(kIisCheckNoInformation, IisVersionResult(0, 0));
  EXPECT_EQ(kIisCheckOk, IisVersionResult(0, 6));
  EXPECT_EQ(kIisCheckNoInformation, SiteQueryResult(1));
  EXPECT_EQ(kIisCheckNoSite, SiteQueryResult(2));
  EXPECT_EQ(kIisCheckOk, SiteQueryResult(0));
  // 3 counts as success just as 0 does, so the answer must not be tested against 0 alone.
  EXPECT_EQ(kIisCheckOk, SiteQueryResult(3));
}

TEST(IisServerCheck, WebRootAsThisMachineReachesIt) {
  EXPECT_EQ(u"C:\\inetpub\\wwwroot", ReachableWebRoot(false, u"buildpc", u"C:\\inetpub\\wwwroot"));
  EXPECT_EQ(u"\\\\web01\\E$\\sites\\web", ReachableWebRoot(true, u"web01", u"E:\\sites\\web"));
  // A root that does not start with a drive letter and colon has no drive share to go through.
  // CheckIisServer reports the empty answer as kIisCheckNoSite.
  EXPECT_EQ(u"", ReachableWebRoot(true, u"web01", u"\\\\other\\share"));
  EXPECT_EQ(u"", ReachableWebRoot(true, u"web01", u"E"));
  // The server-side scripts turn the share form back into the server's own path.
  EXPECT_EQ(u"E:\\si$tes\\web\\shop", ServerApplicationFolder(ReachableWebRoot(true, u"web01", u"E:\\si$tes\\web"), u"shop"));
}


// The machine's side of the check: the name service above and one IIS with one site.
class TableQueries final : public IisServerQueries {
public:
  bool NetworkStarts = true;
  int Query = 0;
  int Major = 7;
  int SiteAnswer = 0;
  std::u16string Root = u"D:\\inetpub\\wwwroot";
  std::u16string AskedPort;
  bool Ended = false;

  bool StartNetwork() override { return NetworkStarts; }
  void EndNetwork() override { Ended = true; }
  ThisMachine Machine() override { return kMachine; }
  std::u16string FirstAddress(std::u16string_view name) override { return lookUp(name); }
  // The version and texts are filled in whatever Query holds, so the "query" case hands over
  // version 7 with -2 and the check must go by the return value.
  int QueryIis(const std::u16string&, int& major, std::u16string& information, std::u16string& tools) override {
    major = Major;
    information = u"iis";
    tools = u"C:\\Windows\\system32\\inetsrv";
    return Query;
  }
  // Runs after QueryIis: it expects that call's information unchanged and reads the port and major
  // version from facts, which must be set by then.
  int QuerySite(const std::u16string&, const IisServerFacts& facts, const std::u16string& information,
                std::u16string& site, std::u16string& root) override {
    AskedPort = facts.Port;
    EXPECT_EQ(u"iis", information);
    site = facts.MajorVersion >= 7 ? u"Default Web Site" : u"1";
    root = Root;
    return SiteAnswer;
  }
};

TEST(IisServerCheck, WholeCheck) {
  TableQueries local;
  IisCheckOutcome outcome = CheckIisServer(u"LOCALHOST:8080", local);
  EXPECT_EQ(kIisCheckOk, outcome.Result);
  EXPECT_FALSE(outcome.Facts.IsRemote);
  EXPECT_EQ(u"buildpc", outcome.Facts.Host);
  EXPECT_EQ(u"8080", local.AskedPort);
  EXPECT_EQ(u"Default Web Site", outcome.Facts.SiteName);
  EXPECT_EQ(u"D:\\inetpub\\wwwroot", outcome.Facts.WebRoot);
  EXPECT_TRUE(local.Ended);

  TableQueries remote;
  // Version 6 makes QuerySite answer the site "1" in place of a name. The server text below has no
  // port, so 80 is expected.
  remote.Major = 6;
  outcome = CheckIisServer(u"web01", remote);
  EXPECT_EQ(kIisCheckOk, outcome.Result);
  EXPECT_EQ(u"80", remote.AskedPort);
  EXPECT_EQ(u"1", outcome.Facts.SiteName);
  EXPECT_EQ(u"\\\\web01\\D$\\inetpub\\wwwroot", outcome.Facts.WebRoot) << "UNC paths keep the server's name";

  struct Case {
    const char* what;
    bool starts;
    int query, major, site;
    std::u16string_view server, root;
    int result;
  } const cases[] = {
      {"network", false, 0, 7, 0, u"web01", u"D:\\w", kIisCheckNoInformation},
      {"unknown", true, 0, 7, 0, u"nowhere:81", u"D:\\w", kIisCheckUnknownServer},
      {"query", true, -2, 7, 0, u"web01", u"D:\\w", kIisCheckQueryFailed},
      {"no iis", true, 0, 0, 0, u"web01", u"D:\\w", kIisCheckNoInformation},
      {"no information", true, 0, 7, 1, u"web01", u"D:\\w", kIisCheckNoInformation},
      {"no site", true, 0, 7, 2, u"web01", u"D:\\w", kIisCheckNoSite},
      {"unreachable root", true, 0, 7, 0, u"web01", u"\\\\x\\w", kIisCheckNoSite},
  };
  // Each row spoils one input and starts from a new TableQueries. In the last row the site query
  // succeeds with 0, but \\x\w cannot be reached through a drive share of web01, so the result is
  // kIisCheckNoSite.
  for (const Case& c : cases) {
    TableQueries q;
    q.NetworkStarts = c.starts;
    q.Query = c.query;
    q.Major = c.major;
    q.SiteAnswer = c.site;
    q.Root = std::u16string(c.root);
    EXPECT_EQ(c.result, CheckIisServer(c.server, q).Result) << c.what;
  }
  // The message names the host without its port: myhost:8080 gives "myhost".
  EXPECT_EQ(std::vector<std::u16string>{u"Cannot find server \"myhost\" on network."},
            IisCheckErrors(kIisCheckUnknownServer, u"myhost:8080"));
  EXPECT_TRUE(IisCheckErrors(kIisCheckOk, u"x").empty());
}

}  // namespace
