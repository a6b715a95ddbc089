// The IIS server check's decisions: which server names are this machine, the answers from the
// IIS queries, and the web root as this machine reaches it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "IisServerCheck.h"
#include "RecordXml.h"
#include "ServerStepBatches.h"

namespace {

const ThisMachine kMachine = {u"BuildPC", u"10.0.0.5"};

// A name service of four names; every other name is unknown.
std::u16string lookUp(std::u16string_view name) {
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
  const ServerLocation noAddress = LocateServer(u"", ThisMachine{u"pc", u""}, lookUp);
  EXPECT_EQ(kIisCheckUnknownServer, noAddress.Result) << "an empty name is not this machine's empty address";
  const ServerLocation noName = LocateServer(u"localhost", ThisMachine{u"", u""}, lookUp);
  EXPECT_EQ(kIisCheckOk, noName.Result);
  EXPECT_EQ(u"localhost", noName.Host) << "no machine name to put in its place";
}

TEST(IisServerCheck, QueryAnswers) {
  EXPECT_EQ(kIisCheckQueryFailed, IisVersionResult(-1, 7));
  EXPECT_EQ(kIisCheckNoInformation, IisVersionResult(0, 0));
  EXPECT_EQ(kIisCheckOk, IisVersionResult(0, 6));
  EXPECT_EQ(kIisCheckNoInformation, SiteQueryResult(1));
  EXPECT_EQ(kIisCheckNoSite, SiteQueryResult(2));
  EXPECT_EQ(kIisCheckOk, SiteQueryResult(0));
  EXPECT_EQ(kIisCheckOk, SiteQueryResult(3));
}

TEST(IisServerCheck, WebRootAsThisMachineReachesIt) {
  EXPECT_EQ(u"C:\\inetpub\\wwwroot", ReachableWebRoot(false, u"buildpc", u"C:\\inetpub\\wwwroot"));
  EXPECT_EQ(u"\\\\web01\\E$\\sites\\web", ReachableWebRoot(true, u"web01", u"E:\\sites\\web"));
  EXPECT_EQ(u"", ReachableWebRoot(true, u"web01", u"\\\\other\\share"));
  EXPECT_EQ(u"", ReachableWebRoot(true, u"web01", u"E"));
  // The server-side scripts turn the share form back into the server's own path.
  EXPECT_EQ(u"E:\\si$tes\\web\\shop", ServerApplicationFolder(ReachableWebRoot(true, u"web01", u"E:\\si$tes\\web"), u"shop"));
}

}  // namespace
