// Start-up, the user's configuration, the last error and the rules every export keeps at its boundary.
#include <cstdlib>
#include <set>
#include <sstream>

#include "Session.h"

namespace {

// Nothing but the 35 exports is visible to the process that loads the library.
TEST(Startup, OnlyTheExportsLeaveTheLibrary) {
  std::set<std::string> expected;
// VCS_EXPORTS applies the macro to each export name and #name turns it into a string, so the
// expected set follows the list of exports by itself.
#define VCS_NAME(name) expected.insert(#name);
  VCS_EXPORTS(VCS_NAME)
#undef VCS_NAME
  ASSERT_EQ(expected.size(), 35u);
  std::set<std::string> found;
  // The dynamic symbol table is what a loading process can bind to; --defined-only leaves out the
  // symbols the library itself imports.
  std::istringstream symbols(run(std::string("nm -D --defined-only ") + Bridge::path()));
  for (std::string line; std::getline(symbols, line);) {
    // "address type name", and for versioned symbols the version after "@".
    std::string name = line.substr(line.rfind(' ') + 1);
    // Without an "@" find returns npos and substr keeps the whole name.
    name = name.substr(0, name.find('@'));
    if (!name.empty())
      found.insert(name);
  }
  // Comparing whole sets catches both a symbol that leaks out and an export that is lost.
  EXPECT_EQ(found, expected);
}

TEST(Startup, ExportsAllResolveAndNullSessionsAreRefused) {
  const Bridge& b = Bridge::get();
  ASSERT_EQ(b.missing, "");
  // Both names must lead to one function, so an object handed to either is destroyed by the same
  // code.
  EXPECT_EQ(reinterpret_cast<void*>(b.DestoryStatusListObject), reinterpret_cast<void*>(b.DestroyProxyObject));
  const char16_t* path = u"/nowhere";
  bool flag = true;
  // The 7 is a marker: GetWcStatus and GetBaseRevision get its address below, and a refused call
  // must not write to it.
  int32_t number = 7;
  // The calls run while the array is being built, so all of them are over before the first result
  // is compared.
  struct Case {
    const char* name;
    int32_t result;
  } cases[] = {
    {"List", b.List(nullptr, path, path, path)},
    {"SetServerInfo", b.SetServerInfo(nullptr, path, path, path, path)},
    {"GetServerInfo", b.GetServerInfo(nullptr, path, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)},
    {"WalkStatus", b.WalkStatus(nullptr, path, ~0u, nullptr)},
    {"GetWcStatus", b.GetWcStatus(nullptr, path, &number)},
    {"GetBaseRevision", b.GetBaseRevision(nullptr, path, &number)},
    {"GetLockInfo", b.GetLockInfo(nullptr, path, &flag, &flag, nullptr, nullptr, nullptr, nullptr)},
    {"GetBaseFilePath", b.GetBaseFilePath(nullptr, path, true, nullptr, nullptr)},
    {"IsOutOfDate", b.IsOutOfDate(nullptr, path, &flag)},
    {"CheckOut", b.CheckOut(nullptr, path, path, nullptr, nullptr)},
    {"Add", b.Add(nullptr, &path, 1, nullptr, nullptr)},
    {"Commit", b.Commit(nullptr, &path, 1, path, false, nullptr, nullptr)},
    {"Update", b.Update(nullptr, path, nullptr, nullptr)},
    {"Delete", b.Delete(nullptr, path, nullptr, nullptr)},
    {"Revert", b.Revert(nullptr, &path, 1, nullptr, nullptr)},
    {"Resolve", b.Resolve(nullptr, path, nullptr, nullptr)},
    {"MkDir", b.MkDir(nullptr, path, path)},
    {"Lock", b.Lock(nullptr, &path, 1, path, false, nullptr, nullptr)},
    {"UnLock", b.UnLock(nullptr, &path, 1, false, nullptr, nullptr)},
    {"Clear", b.Clear(nullptr, path, false, false, false, false, false)},
    {"Upgrade", b.Upgrade(nullptr, path, nullptr, nullptr)},
    {"IsNeedUpgrade", b.IsNeedUpgrade(nullptr, path, &flag)},
    {"SetLocalProp", b.SetLocalProp(nullptr, &path, 1, path, path, false, false, nullptr, nullptr)},
    {"IsFileSuffixExistByUrl", b.IsFileSuffixExistByUrl(nullptr, path, path, false, &flag)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.result, -1) << c.name;
  EXPECT_EQ(number, 7);
  // Exports that return a bool or a pointer have no code to give, so they refuse a null session
  // with false or null.
  EXPECT_FALSE(b.ReadAuthData(nullptr, path, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(b.IsCanShowDiff(nullptr, path));
  EXPECT_FALSE(b.IsCanShowLog(nullptr, path));
  EXPECT_EQ(b.CreateProxyObject(nullptr), nullptr);
  // These return nothing: the test asks only that they survive null and that the length stays
  // unwritten.
  b.UnInit(nullptr);
  b.GetLastErrorStr(nullptr, nullptr, &number);
  EXPECT_EQ(number, 7);
  b.DestroyProxyObject(nullptr);
  b.DestoryStatusListObject(nullptr);
}

TEST(Startup, AutoPropsOfProductFilesAreDroppedAndTheFileWrittenOnlyThen) {
  const Bridge& b = Bridge::get();
  fs::path config = SvnWorld::get().configDir() / "config";
  // The configuration folder is shared with the other tests, so the text is kept here and written
  // back at the end.
  std::string original = readFile(config);

  // Without a product rule the user's file stays as it is, comments and all.
  writeFile(config, original + "# my comment\n[auto-props]\n*.txt = svn:eol-style=native\n");
  // Opening and closing a session is all that happens between the two reads, so any difference
  // would come from that pair.
  std::string untouched = readFile(config);
  b.UnInit(b.Init());
  EXPECT_EQ(readFile(config), untouched);

  // Both rules set the same property and differ only in their pattern, so it is the *.srw pattern
  // that decides which one goes.
  writeFile(config, original + "# my comment\n[auto-props]\n*.srw = svn:eol-style=native\n*.txt = svn:eol-style=native\n");
  b.UnInit(b.Init());
  std::string rewritten = readFile(config);
  EXPECT_EQ(rewritten.find("*.srw"), std::string::npos) << rewritten;
  // The product's rule is the only line that goes: comments and every other byte stay.
  EXPECT_EQ(rewritten, original + "# my comment\n[auto-props]\n*.txt = svn:eol-style=native\n");
  writeFile(config, original);
}

TEST(Startup, AspDotNetHackNamesTheAdministrativeFolder) {
  // Subversion keeps the folder name for the whole process: run this case in a process of its own.
  if (!std::getenv("VCSBRIDGE_ASP_CHILD")) {
    // The link is resolved here because inside the command /proc/self would mean the process that
    // reads it, not this test program.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The child runs this same test with the marker variable set, so it passes the check above and
    // does not start a child of its own.
    run("VCSBRIDGE_ASP_CHILD=1 SVN_ASP_DOT_NET_HACK=1 '" + self +
        "' --gtest_filter=Startup.AspDotNetHackNamesTheAdministrativeFolder --gtest_brief=1");
    // The parent stops here; the checks below run only in the child, where the hack was set before
    // the library was first used.
    return;
  }
  const Bridge& b = Bridge::get();
  std::string url = SvnWorld::get().makeRepository("asp", {{"a.srw", "a\n"}});
  fs::path wc = SvnWorld::get().fresh("asp-wc");
  SvnSessionHandle s = b.Init();
  EXPECT_EQ(b.CheckOut(s, u16(url + "/trunk").c_str(), text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_TRUE(fs::exists(wc / "_svn"));
  EXPECT_FALSE(fs::exists(wc / ".svn"));
  b.UnInit(s);
}

using LastError = Session;

TEST_F(LastError, LengthFirstThenTextAndClearedBySuccess) {
  // Starts at -1 so that the 0 of a session without an error is seen to be written.
  int32_t length = -1;
  b.GetLastErrorStr(s, nullptr, &length);
  EXPECT_EQ(length, 0);
  fs::path outside = SvnWorld::get().fresh("no-working-copy");
  fs::create_directories(outside);
  int32_t status = 0;
  int32_t code = b.GetWcStatus(s, text(outside).c_str(), &status);
  EXPECT_EQ(code, 155007);
  b.GetLastErrorStr(s, nullptr, &length);
  EXPECT_GT(length, 0);
  // The reported length leaves out the terminator, so the buffer needs one unit more. Filling it
  // with '#' shows that the call writes the terminator itself.
  std::u16string message(static_cast<size_t>(length) + 1, u'#');
  b.GetLastErrorStr(s, message.data(), nullptr);
  EXPECT_EQ(message[static_cast<size_t>(length)], u'\0');
  EXPECT_NE(utf8(message).find("not a working copy"), std::string::npos) << utf8(message);
}

// Six names of 200 characters, each with its slash, after "/nowhere" make 8 + 6 * 201 = 1214
// bytes, more than the limit before the message adds its own words. The path is plain ASCII, so
// 1023 bytes are also 1023 UTF-16 units, and it is the start of the message that is kept.
TEST_F(LastError, LongMessagesAreCutAt1023Bytes) {
  std::string path = "/nowhere";
  for (int i = 0; i < 6; ++i)
    path += "/" + std::string(200, static_cast<char>('a' + i));
  int32_t status = 0;
  ASSERT_EQ(b.GetWcStatus(s, u16(path).c_str(), &status), 155007);
  std::u16string message = lastError(s);
  EXPECT_EQ(message.size(), 1023u);
  EXPECT_EQ(utf8(message).substr(0, 10), "'/nowhere/");
}

// Codes from the connector's own argument checks come without a text. After such a code
// GetLastErrorStr still gives the message of an earlier Subversion failure, so a caller must not
// pair the two.
TEST_F(LastError, ConnectorCodesLeaveTheLastErrorAlone) {
  fs::path outside = SvnWorld::get().fresh("no-working-copy2");
  fs::create_directories(outside);
  int32_t status = 0;
  ASSERT_NE(b.GetWcStatus(s, text(outside).c_str(), &status), 0);
  std::u16string before = lastError(s);
  EXPECT_EQ(b.CheckOut(s, nullptr, u"x", nullptr, nullptr), 170000);
  EXPECT_EQ(b.Delete(s, nullptr, nullptr, nullptr), 200009);
  EXPECT_EQ(lastError(s), before);
}

using Arguments = Session;

// An empty or missing path never stands for the current folder.
TEST_F(Arguments, MissingPathsAndUrlsAreRefusedBeforeSubversionIsAsked) {
  // The addresses of these two serve as lists of one entry, to tell a bad entry from a missing
  // list.
  const char16_t* empty = u"";
  const char16_t* none = nullptr;
  bool flag = false;
  int32_t number = 0;
  // The order of the rows matters: initializers in braces run from left to right, so the
  // "GetServerInfo empty" call has replaced -5 with 0 before the next row copies infoLength.
  // Swapped, that row would hold -5.
  int32_t infoLength = -5;
  struct Case {
    const char* name;
    int32_t result;
    // The code depends on the argument at fault: 155022 for a path, 170000 for a URL, while Delete
    // answers 200009. A count of 0 succeeds before the list is looked at, so Lock accepts even a
    // null list with it. Resolve tells null, which gives 0, from empty, which gives 155022.
    int32_t expected;
  } cases[] = {
    {"CheckOut null URL", b.CheckOut(s, nullptr, u"/tmp/x", nullptr, nullptr), 170000},
    {"CheckOut null path", b.CheckOut(s, u"file:///x", nullptr, nullptr, nullptr), 155022},
    {"CheckOut empty URL", b.CheckOut(s, u"", u"/tmp/x", nullptr, nullptr), 170000},
    {"CheckOut path as URL", b.CheckOut(s, u"/tmp/x", u"/tmp/y", nullptr, nullptr), 170000},
    {"Add null list", b.Add(s, nullptr, 1, nullptr, nullptr), 155022},
    {"Add count 0", b.Add(s, &empty, 0, nullptr, nullptr), 0},
    {"Add empty path", b.Add(s, &empty, 1, nullptr, nullptr), 155022},
    {"Commit null list", b.Commit(s, nullptr, 1, u"m", false, nullptr, nullptr), 155022},
    {"Commit null entry", b.Commit(s, &none, 1, u"m", false, nullptr, nullptr), 155022},
    {"Update null", b.Update(s, nullptr, nullptr, nullptr), 155022},
    {"Update empty", b.Update(s, u"", nullptr, nullptr), 155022},
    {"Delete null", b.Delete(s, nullptr, nullptr, nullptr), 200009},
    {"Delete empty", b.Delete(s, u"", nullptr, nullptr), 200009},
    {"Revert count 0", b.Revert(s, &empty, 0, nullptr, nullptr), 0},
    {"Revert empty", b.Revert(s, &empty, 1, nullptr, nullptr), 155022},
    {"Resolve null", b.Resolve(s, nullptr, nullptr, nullptr), 0},
    {"Resolve empty", b.Resolve(s, u"", nullptr, nullptr), 155022},
    {"MkDir null", b.MkDir(s, nullptr, u"m"), 170000},
    {"Lock count 0", b.Lock(s, nullptr, 0, u"c", false, nullptr, nullptr), 0},
    {"Lock null list", b.Lock(s, nullptr, 1, u"c", false, nullptr, nullptr), 155022},
    {"Lock null entry", b.Lock(s, &none, 1, u"c", false, nullptr, nullptr), 155022},
    {"UnLock null list", b.UnLock(s, nullptr, 1, false, nullptr, nullptr), 155022},
    {"Clear empty", b.Clear(s, u"", false, false, false, false, false), 155022},
    {"Upgrade null", b.Upgrade(s, nullptr, nullptr, nullptr), 155022},
    {"IsNeedUpgrade empty", b.IsNeedUpgrade(s, u"", &flag), 155022},
    {"SetLocalProp null list", b.SetLocalProp(s, nullptr, 1, u"p", u"v", false, false, nullptr, nullptr), 155022},
    {"SetLocalProp empty", b.SetLocalProp(s, &empty, 1, u"p", u"v", false, false, nullptr, nullptr), 155022},
    {"GetWcStatus null", b.GetWcStatus(s, nullptr, &number), 155022},
    {"WalkStatus empty", b.WalkStatus(s, u"", ~0u, nullptr), 155022},
    {"IsOutOfDate null", b.IsOutOfDate(s, nullptr, &flag), 155022},
    {"GetBaseFilePath null", b.GetBaseFilePath(s, nullptr, false, nullptr, nullptr), 155022},
    {"IsFileSuffixExistByUrl empty", b.IsFileSuffixExistByUrl(s, u"", u".srw", false, &flag), 170000},
    // No working copy named: nothing to tell, and nothing wrong.
    {"GetServerInfo empty", b.GetServerInfo(s, u"", nullptr, &infoLength, nullptr, nullptr, nullptr, nullptr), 0},
    {"GetServerInfo empty length", infoLength, 0},
    {"GetServerInfo null", b.GetServerInfo(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_FALSE(b.IsCanShowDiff(s, nullptr));
  EXPECT_FALSE(b.IsCanShowLog(s, nullptr));
}

// This predicate takes a null session, unlike the exports refused above, since the number alone
// decides. The loop goes past both ends of the range: 3, an unchanged node, is not revertible, 4
// (added) to 14 are, and 15 is not.
TEST(Predicates, RevertDependsOnlyOnTheStatus) {
  const Bridge& b = Bridge::get();
  for (int status = -1; status <= 16; ++status)
    EXPECT_EQ(b.IsStatusCanRevert(nullptr, status), status >= 4 && status <= 14) << status;
}

}  // namespace
