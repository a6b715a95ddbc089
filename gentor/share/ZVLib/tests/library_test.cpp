// Libraries written by the stand-in store, plain and inside executables, read through ZVLib.
#include "ZVLib.h"

#include "ExecutableImage.h"
#include "LibraryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using zvlib::FileTimeFromUnixSeconds;
using zvlstore::LibraryEntry;
using zvlstore::LibraryOptions;

// Numbers go up in steps of 7 without padding, so the names' sort order differs from the order
// made here: obj_14 sorts before obj_7. The gaps leave room for absent names such as obj_71, and
// each entry has a save time of its own, so an answer taken from the wrong entry shows.
std::vector<LibraryEntry> NumberedEntries(int count) {
  std::vector<LibraryEntry> entries;
  for (int i = 0; i < count; ++i) {
    std::u16string number;
    for (char c : std::to_string(i * 7)) number += static_cast<char16_t>(c);
    entries.push_back({u"obj_" + number + u".srw", kSomeTime + i});
  }
  return entries;
}

// A set drops order and repeats, so a test that cares about names listed twice must compare the
// sizes as well.
std::set<std::u16string> AsSet(const std::vector<std::u16string>& names) { return {names.begin(), names.end()}; }

// The tag must match whole and in its exact case, while the version may carry text after its four
// digits: "0600 build 2" is accepted, "06" and "0650" are not.
TEST(ZVLibHeader, TagAndVersionDecide) {
  struct Case {
    std::u16string tag, version;
    bool accepted;
  } cases[] = {
      {u"Zolvar", u"0200", true},  {u"Zolvar", u"0300", true},     {u"Zolvar", u"0400", true},
      {u"Zolvar", u"0500", true},  {u"Zolvar", u"0600", true},     {u"Zolvar", u"0700", true},
      {u"Zolvar", u"0600 build 2", true},
      {u"Zolvar", u"0650", false}, {u"Zolvar", u"0800", false},    {u"Zolvar", u"06", false},
      {u"Zolvar", u"", false},     {u"zolvar", u"0600", false},    {u"Zolvarx", u"0600", false},
      {u"Zolva", u"0600", false},  {u"ZolvarZolvarZo", u"0600", false},
  };
  LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag.begin(), c.tag.end()) + "/" + std::string(c.version.begin(), c.version.end()));
    LibraryOptions options;
    options.tag = c.tag;
    options.version = c.version;
    ZVLib library(folder.Save(u"lib.zvl", zvlstore::WriteLibrary({{u"w_main.srw", 1234}}, options)));
    EXPECT_EQ(library.IsEmpty(), !c.accepted);
    // A refused library must answer 0 just as one that lacks the name; 1234 shows that the
    // accepted one was really read.
    EXPECT_EQ(library.GetEntryTime(u"w_main.srw"), c.accepted ? 1234 : 0);
  }
}

TEST(ZVLibHeader, MissingOrShortFilesLeaveTheReaderEmpty) {
  LibraryFolder folder;
  std::vector<std::uint8_t> bytes = zvlstore::WriteLibrary({{u"w_main.srw", 1}}).bytes;
  // At 4607 bytes the file is too short to hold the header and the root node whole, so it must
  // behave like the second path, where no file exists.
  bytes.resize(4607);
  for (const std::u16string& path : {folder.Save(u"short.zvl", bytes), (folder.Path() / "none.zvl").u16string()}) {
    ZVLib library(path);
    EXPECT_TRUE(library.IsEmpty());
    EXPECT_EQ(library.GetEntryTime(u"w_main.srw"), 0);
    EXPECT_TRUE(library.GetCompiledSourceEntries().empty());
    EXPECT_FALSE(library.IsChangedSince(0));
    EXPECT_FALSE(library.ListEntries(0, true));
  }
}

// With one entry a node the 300 names need 300 nodes, with four at least 75, so most lookups have
// to leave the root. The reversed cases store a node's entries against the sort order, on which a
// lookup must not rely.
TEST(ZVLibLookup, FindsEveryNameAcrossNodes) {
  struct Case {
    std::size_t perNode;
    bool reverse;
  } cases[] = {{0, false}, {4, true}, {1, false}, {2, true}};
  std::vector<LibraryEntry> entries = NumberedEntries(300);
  LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perNode);
    LibraryOptions options;
    options.entriesPerNode = c.perNode;
    options.reverseStoredOrder = c.reverse;
    ZVLib library(folder.Save(u"lib.zvl", zvlstore::WriteLibrary(entries, options)));
    for (const LibraryEntry& entry : entries) EXPECT_EQ(library.GetEntryTime(entry.name), entry.saved);
    // The empty name and "a" sort before all stored names, "zzz" after them. The others fall
    // between or differ slightly from a stored one: a character short, a character too many, a
    // number that is no multiple of 7, or capital letters. As stored times start at kSomeTime, 0
    // can only mean not found.
    for (std::u16string_view absent : {u"", u"a", u"zzz", u"obj_", u"obj_7.sr", u"obj_7.srwx", u"obj_71.srw",
                                        u"obj_1.srw", u"OBJ_7.srw"})
      EXPECT_EQ(library.GetEntryTime(absent), 0) << std::string(absent.begin(), absent.end());
  }
}

// A source entry is listed when the same object name also stands with the word that belongs to its
// kind. The name before the dot may be empty, as ".srw" with ".win" shows.
TEST(ZVLibLists, CompiledSourceEntriesNeedTheirCompiledEntry) {
  // Each kind letter with the word of its compiled entry; other letters compile to "grp".
  std::vector<LibraryEntry> entries = {
      {u"app.sra", 1},  {u"app.apl", 1},  {u"d_x.srd", 1},  {u"d_x.ltco", 1}, {u"f_x.srf", 1}, {u"f_x.fun", 1},
      {u"m_x.srm", 1},  {u"m_x.men", 1},  {u"s_x.srs", 1},  {u"s_x.str", 1},  {u"u_x.sru", 1}, {u"u_x.udo", 1},
      {u"w_x.srw", 1},  {u"w_x.win", 1},  {u"x_x.srx", 1},  {u"x_x.xxy", 1},  {u"p_x.srp", 1}, {u"p_x.grp", 1},
      {u"q_x.srq", 1},  {u"q_x.grp", 1},  {u"j_x.srj", 1},  {u"j_x.grp", 1},  {u".srw", 1},    {u".win", 1},
      // Not listed: no compiled entry, the wrong word, a blank, a suffix in other case.
      {u"w_lone.srw", 1}, {u"k_x.srk", 1}, {u"k_x.win", 1}, {u"n x.srw", 1}, {u"n x.win", 1},
      {u"W_X.SRW", 1},  {u"W_X.win", 1},  {u"srw", 1},
  };
  // Kinds d, p, q and j are in this list although ListEntries passes over them; that choice
  // belongs to the query, not to the list.
  std::set<std::u16string> expected = {u"app.sra", u"d_x.srd", u"f_x.srf", u"m_x.srm", u"s_x.srs", u"u_x.sru",
                                       u"w_x.srw", u"x_x.srx", u"p_x.srp", u"q_x.srq", u"j_x.srj", u".srw"};
  LibraryFolder folder;
  // At three entries a node, a source entry and its compiled entry can land in different nodes, so
  // pairs must be matched across the whole walk.
  for (std::size_t perNode : {0, 3}) {
    LibraryOptions options;
    options.entriesPerNode = perNode;
    ZVLib library(folder.Save(u"lib.zvl", zvlstore::WriteLibrary(entries, options)));
    EXPECT_EQ(AsSet(library.GetCompiledSourceEntries()), expected);
    // A name listed twice would vanish in the set above; the size shows it.
    EXPECT_EQ(library.GetCompiledSourceEntries().size(), expected.size());
  }
}

// None of these has a compiled entry, and the data objects are listed all the same. The suffix
// must match in case and end the name, which rules out "d_b.SRD" and "d_a.srdx"; a blank rules out
// "d b.srd".
TEST(ZVLibLists, DataSourceEntriesAndListOrder) {
  std::vector<LibraryEntry> entries = {{u"d_a.srd", 1}, {u"p_a.srp", 1}, {u"q_a.srq", 1},  {u".srd", 1},
                                       {u"d_b.SRD", 1}, {u"d b.srd", 1}, {u"w_a.srw", 1},  {u"d_a.srdx", 1}};
  LibraryOptions options;
  options.reverseStoredOrder = true;  // one node, stored against the sort order
  LibraryFolder folder;
  ZVLib library(folder.Save(u"lib.zvl", zvlstore::WriteLibrary(entries, options)));
  // The list keeps the order in which the node stores its entries.
  EXPECT_EQ(library.GetDataSourceEntries(), (std::vector<std::u16string>{u"q_a.srq", u"p_a.srp", u"d_a.srd", u".srd"}));
}

// The two queries divide the kinds between them: a newer d, p or q entry changes only
// IsChangedSince, a newer window only ListEntries, and kind j neither. The time of a compiled
// entry has no say, even at t + 9.
TEST(ZVLibQueries, ListEntriesAndIsChangedSince) {
  const std::int32_t t = kSomeTime;
  struct Case {
    const char* what;
    std::vector<LibraryEntry> entries;
    bool listed, listedWithApplication, changed;
  } cases[] = {
      {"empty library", {}, false, false, false},
      {"window saved after", {{u"w_main.srw", t + 1}, {u"w_main.win", t}}, true, true, false},
      {"window saved in the same second", {{u"w_main.srw", t}, {u"w_main.win", t}}, false, false, false},
      {"window without compiled entry", {{u"w_main.srw", t + 1}}, false, false, false},
      {"only the compiled entry is newer", {{u"w_main.srw", t - 1}, {u"w_main.win", t + 9}}, false, false, false},
      {"data object", {{u"d_data.srd", t + 1}, {u"d_data.ltco", t + 1}}, false, false, true},
      {"data object without compiled entry", {{u"d_data.srd", t + 1}}, false, false, true},
      {"pipeline", {{u"p_x.srp", t + 1}, {u"p_x.grp", t}}, false, false, true},
      {"query", {{u"q_x.srq", t + 1}, {u"q_x.grp", t}}, false, false, true},
      {"kind j", {{u"j_x.srj", t + 1}, {u"j_x.grp", t}}, false, false, false},
      {"application", {{u"app.sra", t + 1}, {u"app.apl", t}}, false, true, false},
      {"other kind", {{u"z_x.srz", t + 1}, {u"z_x.grp", t}}, true, true, false},
      {"all older", {{u"w_main.srw", t - 1}, {u"w_main.win", t}, {u"d_data.srd", t - 1}}, false, false, false},
      {"data object with a blank", {{u"d data.srd", t + 1}}, false, false, false},
  };
  LibraryFolder folder;
  // Half a second after t: a save at t is before it, one at t + 1 after.
  const zvlib::FileTime since = FileTimeFromUnixSeconds(t) + 5000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string path = folder.Save(u"lib.zvl", zvlstore::WriteLibrary(c.entries));
    // Each query gets a fresh reader, so no list or node kept by one can help the next. The reader
    // is gone at the end of its statement, which closes the file before the next round writes it
    // again.
    EXPECT_EQ(ZVLib(path).ListEntries(since, false), c.listed);
    EXPECT_EQ(ZVLib(path).ListEntries(since, true), c.listedWithApplication);
    EXPECT_EQ(ZVLib(path).IsChangedSince(since), c.changed);
  }
}

// The same bytes are saved under several names, because the suffix decides whether a trailer is
// looked for: .exe, .dll and .ocx in small letters do, while .EXE, .zvl and .exe.bak do not.
TEST(ZVLibCarrier, LibraryInsideAnExecutable) {
  std::vector<LibraryEntry> entries = NumberedEntries(40);
  LibraryOptions tree;
  // Forty entries at three a node need nodes beyond the root, so the node offsets must also come
  // out right when the library starts behind the stub and not at the start of the file.
  tree.entriesPerNode = 3;
  std::vector<std::uint8_t> stub = zvlstore::StubExecutable(3000);
  zvlstore::LibraryImage carried = zvlstore::AppendToExecutable(stub, entries, tree);
  zvlstore::LibraryImage notCarried = zvlstore::AppendToExecutable(stub, entries, tree, false);
  struct Case {
    std::u16string name;
    const zvlstore::LibraryImage* image;
    bool found;
  } cases[] = {
      {u"app.exe", &carried, true},       {u"app.dll", &carried, true},  {u"app.ocx", &carried, true},
      {u"app.EXE", &carried, false},      {u"app.zvl", &carried, false}, {u"app.exe.bak", &carried, false},
      {u"app.exe", &notCarried, false},
  };
  LibraryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    ZVLib library(folder.Save(c.name, *c.image));
    EXPECT_EQ(library.IsEmpty(), !c.found);
    for (const LibraryEntry& entry : entries) EXPECT_EQ(library.GetEntryTime(entry.name), c.found ? entry.saved : 0);
  }
  // An executable without a trailer is read from its start, where a library may stand.
  ZVLib plain(folder.Save(u"plain.exe", zvlstore::WriteLibrary(entries, tree)));
  EXPECT_EQ(plain.GetEntryTime(entries[5].name), entries[5].saved);
}

// One reader is opened, closed and opened again on another file, and nothing of the first may show
// through.
TEST(ZVLibOpen, BareNamesUnicodePathsAndReopening) {
  LibraryFolder folder;
  std::vector<std::uint8_t> bytes = zvlstore::WriteLibrary({{u"w_main.srw", 77}, {u"w_main.win", 1}}).bytes;
  std::u16string unicode = folder.Save(u"biblioth\u00e8que-\u4e2d.zvl", bytes);
  folder.Save(u"bare.zvl", bytes);

  ZVLib library(unicode);
  EXPECT_EQ(library.Name(), unicode);
  EXPECT_EQ(library.GetEntryTime(u"w_main.srw"), 77);
  library.Close();
  EXPECT_TRUE(library.IsEmpty());
  EXPECT_EQ(library.GetEntryTime(u"w_main.srw"), 0);
  // Asking for the list while closed matters for the check after reopening: an empty list kept
  // from here would be wrong there.
  EXPECT_TRUE(library.GetCompiledSourceEntries().empty());

  // A name without a folder is looked up by the system's file search (the current folder here).
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  library.Open(u"bare.zvl");
  // The current folder is set back before the queries, so they must work from the file already
  // opened and not look up the bare name again. It also keeps the test from ending inside a folder
  // about to be removed.
  std::filesystem::current_path(before);
  EXPECT_EQ(library.GetEntryTime(u"w_main.srw"), 77);
  EXPECT_EQ(library.GetCompiledSourceEntries(), std::vector<std::u16string>{u"w_main.srw"});

  // The length of 10 counts the eight characters of the name, the zero and the x; without it the
  // string would end at the zero and be a plain "bare.zvl".
  EXPECT_TRUE(ZVLib(std::u16string(u"bare.zvl\0x", 10)).IsEmpty());
}

}  // namespace
