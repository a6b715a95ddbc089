// The import step of a build over an in-memory library host: what lands in the library, which
// passes run, and which messages and files failures leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ProxyImport.h"
#include "hostsharedControl.h"

namespace {

// Changes only ASCII letters from the first dot onward; the part before it keeps its case.
// "calc.srx" becomes "calc.SRX" with upper set and goes back with it clear. Without a dot the loop
// starts at the end, so the name comes back unchanged.
std::u16string suffixCase(std::u16string name, bool upper) {
  const std::size_t dot = name.find(u'.');
  for (std::size_t i = dot == std::u16string::npos ? name.size() : dot; i < name.size(); ++i)
    if (upper && name[i] >= u'a' && name[i] <= u'z')
      name[i] = static_cast<char16_t>(name[i] - 32);
    else if (!upper && name[i] >= u'A' && name[i] <= u'Z')
      name[i] = static_cast<char16_t>(name[i] + 32);
  return name;
}

// A library kept in memory; its entries are stored under their library form (suffix in capitals).
struct MemoryLibraryHost : ProxyLibraryHost {
  // ResetLibrary sets this, so a second run on the same host finds an existing library.
  bool Exists = false;
  bool TargetSession = true;
  bool AnswerOk = true;
  std::int32_t CompileSessionAnswer = 0;
  // Counted in characters, two bytes each. It must not exceed the length written, terminator
  // included, because WriteEntry subtracts it unsigned.
  std::int32_t WriteShortBy = 0;
  bool Locked = false;
  std::set<std::u16string> FailCompile;  // library-form names
  // Looked at only for names that are also in FailCompile; alone it has no effect.
  std::set<std::u16string> DropOnFailure;  // failed compiles the compiler throws out of the library

  std::map<std::u16string, std::u16string> Entries;
  std::vector<std::u16string> Shown, Questions, Status, Imported, Compiled;
  std::map<std::u16string, std::u16string> Files;
  int Resets = 0, SessionsOpened = 0, SessionsClosed = 0, EndImports = 0;
  // Key of the entry between CreateEntry and CloseEntry; WriteEntry has no name of its own and
  // relies on it.
  std::u16string Writing;

  void SetStatusMessage(const std::u16string& t) override { Status.push_back(t); }
  void ShowMessage(const std::u16string& t) override { Shown.push_back(t); }
  bool AskOverwrite(const std::u16string& q) override {
    Questions.push_back(q);
    return AnswerOk;
  }
  bool LibraryFileExists(const std::u16string&) override { return Exists; }
  bool HasTargetSession() override { return TargetSession; }
  // Stands for both creating and clearing a library: the entries go and the file exists
  // afterwards. Resets tells the tests how often it happened.
  void ResetLibrary(const std::u16string&, bool, const std::u16string&) override {
    ++Resets;
    Entries.clear();
    Exists = true;
  }
  // Only an answer of 0 counts as an opened session, so a refused one needs no matching close in
  // the counters.
  std::int32_t OpenCompileSession(const std::u16string&) override {
    if (CompileSessionAnswer == 0)
      ++SessionsOpened;
    return CompileSessionAnswer;
  }
  void CloseCompileSession() override { ++SessionsClosed; }
  std::u16string LibraryForm(const std::u16string& n) override { return suffixCase(n, true); }
  std::u16string SourceForm(const std::u16string& n) override { return suffixCase(n, false); }
  bool LibraryLocked(const std::u16string&, const std::u16string&) override { return Locked; }
  // The entry exists, empty, from here on, even if no write follows. An earlier text under the
  // same library form is dropped.
  EntryOpen CreateEntry(const std::u16string&, const std::u16string& name, const std::u16string&) override {
    Writing = LibraryForm(name);
    Entries[Writing].clear();
    return EntryOpen::Open;
  }
  // The byte count includes the terminator, and the return value is the number of bytes kept. A
  // shortened write therefore stores a cut text and reports fewer bytes than were asked for.
  std::int32_t WriteEntry(const char16_t* text, std::uint32_t bytes) override {
    const std::uint32_t kept = bytes - static_cast<std::uint32_t>(WriteShortBy) * 2;
    Entries[Writing].assign(text, kept / 2);
    // A short write has already lost its terminator, so only a null that was really kept is
    // removed.
    if (!Entries[Writing].empty() && Entries[Writing].back() == u'\0')
      Entries[Writing].pop_back();  // the terminator is written too
    return static_cast<std::int32_t>(kept);
  }
  void CloseEntry() override { Writing.clear(); }
  // Succeeds only for a name in library form, since that is how Entries is keyed; "calc.srx" would
  // not be found.
  bool ImportEntry(const std::u16string&, const std::u16string& n) override {
    Imported.push_back(n);
    return Entries.count(n) != 0;
  }
  void EndImport() override { ++EndImports; }
  // Records the call before answering, so failed compiles are in Compiled as well. A failing entry
  // stays in the library unless DropOnFailure names it too.
  bool CompileEntry(const std::u16string&, const std::u16string& n) override {
    Compiled.push_back(n);
    if (!FailCompile.count(n))
      return true;
    if (DropOnFailure.count(n))
      Entries.erase(n);
    return false;
  }
  std::vector<std::u16string> CompileErrors() override { return {u"line 2: unknown type", u"line 3: syntax"}; }
  // Reads Entries directly, so an entry that CompileEntry has thrown out is reported as missing
  // from then on.
  std::int32_t FindEntry(const std::u16string&, const std::u16string& n) override { return Entries.count(n) ? 0 : -12; }
  std::u16string TempFolder() override { return u"C:\\temp\\"; }
  bool SaveTextFile(const std::u16string& path, const std::u16string& text) override {
    Files[path] = text;
    return true;
  }
};

class ProxyImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    info_.DeploymentLibrary = u"C:\\work\\proxies.zvl";
  }
  // The lists are members and outlive this method, so their blocks must be freed by hand before
  // the count is compared with the one taken at construction.
  void TearDown() override {
    messages_.FreeAll();
    unusable_.FreeAll();
    done_.FreeAll();
    sources_.FreeAll();
    EXPECT_EQ(ZVStubLiveBlocks(), before_);
  }
  // Each call makes a new import over the same host, settings and lists. What carries over from
  // one import of a build to the next is therefore held by the fixture.
  ProxyImport importer(std::string* capture = nullptr) {
    return ProxyImport(host_, info_, ProxyImportLists{messages_, unusable_, done_}, capture);
  }
  ZVSTATUS run(std::string* capture = nullptr) { return importer(capture).Run(&sources_, prepared_); }
  std::vector<std::u16string> messages() const {
    std::vector<std::u16string> all;
    for (std::int32_t i = 0; i < messages_.Count; ++i)
      all.emplace_back(messages_.GetAt(i));
    return all;
  }

  std::int32_t before_ = ZVStubLiveBlocks();  // first: the lists below take blocks
  MemoryLibraryHost host_;
  ZVGWPGServerInfo info_;
  ZVGStringList messages_, unusable_, done_, sources_;
  // Zero before the first import of a build; a run that prepares the library sets it to 1. A later
  // run with it set neither asks nor resets, as the "second import of the build" row shows.
  std::int32_t prepared_ = 0;
};

TEST_F(ProxyImportTest, WritesImportsAndCompilesEveryEntryOnce) {
  sources_.Add(u"$ZVExportHeader$calc.srx\r\nforward\r\nend forward\r\n");
  // Carries no export header, yet is passed over without a warning: the messages are expected to
  // be empty at the end.
  sources_.Add(u"/* Ordered list of files generated for module: calc */");
  sources_.Add(u"$ZVExportHeader$point.srs\r\ntype point from structure\r\n");
  sources_.Add(u"$ZVExportHeader$calc.srx\r\nagain\r\n");  // the same entry twice: written once
  EXPECT_EQ(run(), ZV_OK);
  EXPECT_EQ(host_.Status, std::vector<std::u16string>{u"Importing Web Service proxies into Zolvar library "
                                                      u"C:\\work\\proxies.zvl..."});
  EXPECT_EQ(host_.Entries.size(), 2u);
  // The first of the two calc texts stays; "again" from the later one must not replace it. The
  // header line is not part of what is stored.
  EXPECT_EQ(host_.Entries[u"calc.SRX"], u"forward\r\nend forward\r\n");
  EXPECT_EQ(host_.Entries[u"point.SRS"], u"type point from structure\r\n");
  EXPECT_EQ(host_.Imported, (std::vector<std::u16string>{u"calc.SRX", u"point.SRS"}));
  EXPECT_EQ(host_.Compiled, (std::vector<std::u16string>{u"calc.SRX", u"point.SRS"}));
  EXPECT_EQ(host_.Resets, 1);  // a library that did not exist is created
  EXPECT_EQ(prepared_, 1);
  EXPECT_EQ(host_.SessionsOpened, 1);
  EXPECT_EQ(host_.SessionsClosed, 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProxyImportTest, AShortWriteIsAFailure) {
  sources_.Add(u"$ZVExportHeader$calc.srx\r\nforward\r\n");
  // "forward\r\n" is 9 characters, 10 with the terminator, so 20 bytes. Three characters less
  // leave 14, the return code in the message.
  host_.WriteShortBy = 3;
  ProxyImport import = importer();
  EXPECT_EQ(import.WriteLibraryEntry(sources_, 0), ZV_FAIL);
  ASSERT_EQ(host_.Shown.size(), 1u);
  EXPECT_EQ(host_.Shown[0], u"System Error: Write for entry 'calc.srx' failed. Return code = 14");
}

// What stops an import before anything is written, and what it asks on the way.
TEST_F(ProxyImportTest, StopsBeforeWriting) {
  struct Case {
    const char* what;
    bool exists, prepared, clear, confirm, answerOk, targetSession;
    std::int32_t compileSession;
    ZVSTATUS result;
    std::size_t questions;
    int resets;
  };
  // The rows are positional, in the order of the fields. A missing target session fails before the
  // library is touched, so resets is 0. A refused compile session comes after the reset, so resets
  // is 1 although the run fails.
  const Case cases[] = {
      {"overwrite cancelled", true, false, true, true, false, true, 0, ZV_FAIL, 1, 0},
      {"overwrite confirmed", true, false, true, true, true, true, 0, ZV_OK, 1, 1},
      {"clear without confirm", true, false, true, false, true, true, 0, ZV_OK, 0, 1},
      {"second import of the build", true, true, true, true, false, true, 0, ZV_OK, 0, 0},
      {"kept library", true, false, false, true, false, true, 0, ZV_OK, 0, 0},
      {"no target session", false, false, false, false, true, false, 0, ZV_FAIL, 0, 0},
      {"no compile session", false, false, false, false, true, true, 3, ZV_FAIL, 0, 1},
      {"compile session refused", false, false, false, false, true, true, ZV_FAIL, ZV_FAIL, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counters and entries must start at zero for each row. The message lists are not cleared
    // between rows, so nothing here checks them.
    host_ = MemoryLibraryHost();
    host_.Exists = c.exists;
    host_.AnswerOk = c.answerOk;
    host_.TargetSession = c.targetSession;
    host_.CompileSessionAnswer = c.compileSession;
    // Set for each row because an earlier run may have left it at 1.
    prepared_ = c.prepared;
    info_.ClearLibrary = c.clear;
    info_.ConfirmRemoval = c.confirm;
    sources_.RemoveAll();
    sources_.Add(u"$ZVExportHeader$calc.srx\r\nforward\r\n");
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(host_.Questions.size(), c.questions);
    EXPECT_EQ(host_.Resets, c.resets);
    EXPECT_EQ(host_.Entries.size(), c.result == ZV_OK ? 1u : 0u);
    // Holds for failed runs too: a refused session leaves both counters at 0, an opened one must
    // be closed.
    EXPECT_EQ(host_.SessionsOpened, host_.SessionsClosed);
  }
}

TEST_F(ProxyImportTest, NoSourcesOrNoLibraryFails) {
  EXPECT_EQ(importer().Run(nullptr, prepared_), ZV_FAIL);
  info_.DeploymentLibrary.clear();
  EXPECT_EQ(run(), ZV_FAIL);
  // Both failures come before the first status text is set.
  EXPECT_TRUE(host_.Status.empty());
}

TEST_F(ProxyImportTest, LockedLibraryIsNotWritten) {
  sources_.Add(u"$ZVExportHeader$calc.srx\r\nforward\r\n");
  host_.Locked = true;
  EXPECT_EQ(importer().WriteLibraryEntry(sources_, 0), ZV_FAIL);
  EXPECT_EQ(host_.Shown, std::vector<std::u16string>{u"System Error: Library 'C:\\work\\proxies.zvl' is locked."});
  // CreateEntry would have added a key at once, so an empty map shows that the lock is checked
  // before an entry is created.
  EXPECT_TRUE(host_.Entries.empty());
}

TEST_F(ProxyImportTest, FailedCompilesAreListedOnceAndTheLastDecides) {
  sources_.Add(u"$ZVExportHeader$calc.srx\r\nforward\r\n");
  sources_.Add(u"$ZVExportHeader$point.srs\r\ntype\r\n");
  sources_.Add(u"$ZVExportHeader$conv.srx\r\nforward\r\n");
  host_.FailCompile = {u"calc.SRX", u"point.SRS"};
  EXPECT_EQ(run(), ZV_OK);  // the last entry compiled
  unusable_.Add(u"point");  // as a first import of the build would have left it
  // Now all three compiles fail. The result follows conv, the last one, and only conv is new to
  // the build's list, so the second warning names it alone.
  host_.FailCompile.insert(u"conv.SRX");
  EXPECT_EQ(run(), ZV_FAIL);
  const std::vector<std::u16string> all = messages();
  ASSERT_EQ(all.size(), 2u);
  const std::u16string warning =
      u"Warning: A full or incremental rebuild should be performed.\r\n\t\tThe following object(s) may not be usable "
      u"in their present state.";
  EXPECT_EQ(all[0], warning + u"\r\n\t\t\tcalc\r\n\t\t\tpoint");
  EXPECT_EQ(all[1], warning + u"\r\n\t\t\tconv");  // calc was listed already in this build
}

TEST_F(ProxyImportTest, FatalCompileSavesSourceAndErrors) {
  const std::u16string source = u"$ZVExportHeader$calc.srx\r\nforward\r\n";
  sources_.Add(source.c_str());
  // The entry has to fail and also vanish from the library. Failing alone leads to the rebuild
  // warning of the previous test.
  host_.FailCompile = host_.DropOnFailure = {u"calc.SRX"};
  EXPECT_EQ(run(), ZV_FAIL);
  // The saved file keeps the header line, unlike the library entry.
  EXPECT_EQ(host_.Files[u"C:\\temp\\calc.srx"], source);
  // The log's name turns the dot into an underscore, calc.srx to calc_srx.log, and each error gets
  // a line end of its own.
  EXPECT_EQ(host_.Files[u"C:\\temp\\calc_srx.log"], u"line 2: unknown type\r\nline 3: syntax\r\n");
  EXPECT_EQ(messages(), std::vector<std::u16string>{
                            u"Error: The object calc had fatal compile error(s).\r\n\t\tThe source for calc has been "
                            u"saved as C:\\temp\\calc.srx.\r\n\t\tThe error(s) for calc have been saved in file "
                            u"C:\\temp\\calc_srx.log"});
}

// Entry names come from the engine's text: only plain file names become files in the temporary folder.
TEST_F(ProxyImportTest, FatalCompileOfAnOddNameSavesNothing) {
  // A backslash, a colon, a device name and a slash: each would make the path something other than
  // a plain file in the folder.
  for (const char16_t* name : {u"a\\b.srx", u"x:y.srx", u"nul.srx", u"a/b.srx"}) {
    const std::u16string source = u"$ZVExportHeader$" + std::u16string(name) + u"\r\nforward\r\n";
    sources_.RemoveAll();
    sources_.Add(source.c_str());
    host_.FailCompile = host_.DropOnFailure = {suffixCase(name, true)};
    // Each name is plain ASCII and at least three characters long, which the narrowing copy of its
    // start needs.
    EXPECT_EQ(run(), ZV_FAIL) << std::string(name, name + 3);
  }
  EXPECT_TRUE(host_.Files.empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProxyImportTest, AnInvalidTextIsBypassedWithOneWarning) {
  sources_.Add(u"<html>not a proxy</html>");
  EXPECT_EQ(run(), ZV_FAIL);
  EXPECT_EQ(messages().size(), 1u);
  // A search backwards from position 0 can match only at the start, so this tests the beginning
  // and leaves the rest of the text open.
  EXPECT_EQ(messages()[0].rfind(u"Warning: WSDL file has an invalid format", 0), 0u);
  EXPECT_TRUE(host_.Entries.empty());
}

TEST_F(ProxyImportTest, CaptureHasOneBlockPerCompile) {
  // Bare \n line ends are accepted too, and they reach the capture unchanged together with the
  // header line.
  sources_.Add(u"$ZVExportHeader$calc.srx\nforward\n");
  host_.FailCompile = {u"calc.SRX"};
  std::string capture;
  run(&capture);
  const std::string stars(37, '*');
  EXPECT_EQ(capture, "\n" + stars + "\nResults from compiling\n$ZVExportHeader$calc.srx\nforward\n: Failed\n" + stars +
                         "\n");
}

TEST_F(ProxyImportTest, OnlyTheHeaderLineWritesNothing) {
  sources_.Add(u"$ZVExportHeader$empty.srx");
  EXPECT_EQ(importer().WriteLibraryEntry(sources_, 0), ZV_OK);
  // Indexing adds a missing key with an empty text, so this holds whether or not an entry was
  // created.
  EXPECT_EQ(host_.Entries[u"empty.SRX"], u"");
  EXPECT_TRUE(host_.Shown.empty());
}

}  // namespace
