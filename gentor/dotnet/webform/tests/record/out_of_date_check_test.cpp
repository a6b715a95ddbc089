// The out-of-date comparison against a record, with the file times of a table and real library
// files written by the stand-in library store.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <fstream>
#include <map>

#include "LibraryImage.h"
#include "TextCompare.h"
#include "record/OutOfDateCheck.h"

namespace {

// The day and the minute are fixed, so at(6) is 06:05:00 on 4 March 2026 and at(6, 1) is one
// second later. unixSeconds gives the same moments for the objects inside a library.
RecordTime at(std::uint16_t h, std::uint16_t s = 0) {
  RecordTime t;
  t.Year = 2026, t.Month = 3, t.Day = 4, t.Hour = h, t.Minute = 5, t.Second = s;
  return t;
}

// Seconds since 1970 of at(h, s).
std::int32_t unixSeconds(std::uint16_t h, std::uint16_t s = 0) { return 1772582700 + h * 3600 + s; }

// Answers the comparison's questions about files from two tables, so a test can touch or delete a
// file by changing an entry. Times decides both the write time and whether a path exists; erasing
// an entry makes the file missing and unreadable at once. Folders alone decides what is a folder.
// Lookups are exact in letter case, while SamePath ignores it.
class TableFiles final : public ProjectFiles {
public:
  std::map<std::u16string, RecordTime> Times;
  std::map<std::u16string, bool> Folders;
  std::optional<RecordTime> WriteTime(const std::u16string& path) override {
    auto found = Times.find(path);
    return found == Times.end() ? std::nullopt : std::optional<RecordTime>(found->second);
  }
  bool IsFolder(const std::u16string& path) override { return Folders.count(path) != 0; }
  bool Exists(const std::u16string& path) override { return Times.count(path) != 0; }
  bool SamePath(const std::u16string& a, const std::u16string& b) override { return EqualIgnoringCase(a, b); }
};

class OutOfDateCheckTest : public ::testing::Test {
protected:
  // Builds a project, its files and a record that agree with one another, apart from differences
  // that must not count. Each test then changes one thing and looks at what the comparison makes
  // of it.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zv-outofdate-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    library_ = (folder_ / "app.zvl").u16string();
    // The library is a real file because the comparison looks at the times of the objects in it.
    // Both entries are of 01:05, well before the 06:05 recorded for the library.
    writeLibrary(library_, {{u"w_main.srw", unixSeconds(1)}, {u"w_main.win", unixSeconds(1)}});

    project_.WebAppName = u"shop";
    project_.ServerName = u"localhost";
    project_.Libraries = {library_};
    project_.ApplicationLibrary = library_;
    project_.Win32DllFiles = {u"C:\\zv\\native.dll"};
    project_.ResourceFiles = {u"C:\\zv\\a.png", u"C:\\zv\\img\\"};
    project_.AssemblyFiles = {u"C:\\zv\\bin\\"};
    project_.VersionTexts[2] = u"1.0.0.0";
    project_.Configuration = {{u"ZVWebFileProcessMode", u"share"}, {u"mine", u"1"}};
    project_.RegistryFilename = u"C:\\zv\\Registry.xml";

    files_.Times = {{u"C:\\zv\\native.dll", at(2)}, {u"C:\\zv\\a.png", at(3)}, {u"C:\\zv\\img\\", at(4)},
                    {u"C:\\zv\\Registry.xml", at(5)}, {library_, at(6)}};
    // The assembly folder has no entry in Times, so asking for its write time finds nothing. The
    // unchanged project is current only because folders are left out of the time comparison.
    files_.Folders = {{u"C:\\zv\\bin\\", true}};

    record_.WebAppName = u"SHOP";  // letter case is no change
    record_.OutputPath = u"localhost";
    record_.LibList = {{library_, at(6)}};
    record_.Win32LibraryFiles = {{u"C:\\zv\\native.dll", at(2)}};
    // The image folder is recorded with 09:05 while the table says 04:05, so its time must not
    // count either, although it is not entered in Folders.
    record_.ResourceFiles = {{u"C:\\zv\\img\\", at(9)}, {u"C:\\zv\\a.png", at(3)}};  // another order is no change
    record_.ReferenceAssemblyFiles = {{u"C:\\zv\\bin\\", at(1)}};  // a folder is not timed
    record_.AssemblyVersionString = u"1.0.0.0";
    // The first pair differs from the project's in the letter case of both key and value, which is
    // no change for this key.
    record_.Configuration = {{u"zvwebfileprocessmode", u"SHARE"}, {u"mine", u"1"}};
    record_.RegistryFileName = u"C:\\zv\\Registry.xml";
    record_.RegistryFileTime = at(5);
    record_.Valid = 1;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static void writeLibrary(const std::u16string& path, std::vector<zvlstore::LibraryEntry> entries) {
    // Replaces the whole library at the path. The stream is closed at the end of the write
    // statement, so a comparison right after it sees the complete file.
    const zvlstore::LibraryImage image = zvlstore::WriteLibrary(std::move(entries));
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
  }

  // Compares the fixture's members as they are at the time of the call, so a test can change them
  // between calls and ask again.
  std::pair<OutOfDate, std::u16string> check() {
    std::u16string text;
    OutOfDate result = CompareWithRecord(record_, project_, files_, text);
    return {result, text};
  }

  std::filesystem::path folder_;
  std::u16string library_;
  ProjectState project_;
  WebFormDeployedInfo record_;
  TableFiles files_;
};

TEST_F(OutOfDateCheckTest, AnUnchangedProjectIsCurrent) {
  // The heading is written even when nothing has changed, so an empty text is not the sign of a
  // current project; the result is.
  EXPECT_EQ(std::make_pair(OutOfDate::Current, std::u16string(u"Project Changes: ")), check());
}

// The comparison goes group by group and stops after the first group with a difference. Within
// that group it names each difference on a line of its own: the first case lists debug symbols and
// build type, but not the changed application name, which belongs to a later group.
TEST_F(OutOfDateCheckTest, EachChangeNamesItsGroup) {
  struct Case {
    const char* what;
    void (*change)(ProjectState&, WebFormDeployedInfo&, TableFiles&);
    OutOfDate result;
    const char16_t* text;
  } cases[] = {
      {"debug symbols and build type", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) {
         p.EnableDebugSymbol = 0;
         p.DebugBuild = 0;
         p.WebAppName = u"other";  // a later group is not named
       }, OutOfDate::BuildMode, u"DebugSymbol state\nDebug/Release build type\n"},
      {"full build", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.FullBuild = 1; }, OutOfDate::BuildMode,
       u"Incremental/Full rebuild mode\n"},
      {"name and server", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) {
         p.WebAppName = u"store";
         p.ServerName = u"web01";
       }, OutOfDate::Address, u"Web application name\nDeploy output path\n"},
      {"library count", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.Libraries.push_back(u"x.zvl"); },
       OutOfDate::Libraries, u"Target LibList count\n"},
      {"ZVD list", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.ZVLibraryFiles = {u"a.zvl"}; },
       OutOfDate::Files, u"Project ZVD file list\n"},
      {"DLL touched", [](ProjectState&, WebFormDeployedInfo&, TableFiles& f) { f.Times[u"C:\\zv\\native.dll"] = at(2, 1); },
       OutOfDate::Files, u"Win32 DLLs\n"},
      {"DLL unreadable", [](ProjectState&, WebFormDeployedInfo&, TableFiles& f) { f.Times.erase(u"C:\\zv\\native.dll"); },
       OutOfDate::Files, u"Win32 DLLs\n"},
      {"assembly added", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.AssemblyFiles.push_back(u"y.dll"); },
       OutOfDate::Files, u".NET assemblies\n"},
      {"resource touched", [](ProjectState&, WebFormDeployedInfo&, TableFiles& f) { f.Times[u"C:\\zv\\a.png"] = at(8); },
       OutOfDate::Files, u"Resource files\n"},
      {"resource replaced", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.ResourceFiles[0] = u"b.png"; },
       OutOfDate::Files, u"Resource files\n"},
      {"copyright", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.VersionTexts[4] = u"(c)"; },
       OutOfDate::Content, u"Version information\n"},
      {"registry touched", [](ProjectState&, WebFormDeployedInfo&, TableFiles& f) { f.Times[u"C:\\zv\\Registry.xml"] = at(7); },
       OutOfDate::Content, u"Registry file\n"},
      {"configuration value", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.Configuration[1].Value = u"2"; },
       OutOfDate::Content, u"Configuration\n"},
      {"user key renamed", [](ProjectState& p, WebFormDeployedInfo&, TableFiles&) { p.Configuration[1].Key = u"yours"; },
       OutOfDate::Content, u"Configuration\n"},
      {"library renamed", [](ProjectState& p, WebFormDeployedInfo&, TableFiles& f) {
         // The renamed library gets the recorded time of 06:05 under its new name, so the name is
         // the only difference.
         p.Libraries[0] += u"x";
         f.Times[p.Libraries[0]] = at(6);
       }, OutOfDate::Libraries, u"Target Library List\n"},
      {"library unreadable", [](ProjectState& p, WebFormDeployedInfo&, TableFiles& f) { f.Times.erase(p.Libraries[0]); },
       OutOfDate::Libraries, u"Target Library List\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works on copies, so its change cannot reach the next one. The library file on disk
    // is shared, but none of the cases writes to it.
    ProjectState project = project_;
    WebFormDeployedInfo record = record_;
    TableFiles files = files_;
    c.change(project, record, files);
    std::u16string text;
    EXPECT_EQ(c.result, CompareWithRecord(record, project, files, text));
    EXPECT_EQ(std::u16string(u"Project Changes: ") + c.text, text);
  }
}

// Differences that must leave the project current. A deleted registry file does not count,
// although a touched one does, and although a DLL that can no longer be read counts as changed.
TEST_F(OutOfDateCheckTest, NoChangesWhereNoneCount) {
  struct Case {
    const char* what;
    void (*change)(ProjectState&, TableFiles&);
  } cases[] = {
      {"registry deleted since", [](ProjectState&, TableFiles& f) { f.Times.erase(u"C:\\zv\\Registry.xml"); }},
      {"assembly folder touched", [](ProjectState&, TableFiles& f) { f.Times[u"C:\\zv\\bin\\"] = at(9); }},
      {"resource folder touched", [](ProjectState&, TableFiles& f) { f.Times[u"C:\\zv\\img\\"] = at(9); }},
      {"system key in another case", [](ProjectState& p, TableFiles&) { p.Configuration[0].Key = u"ZVWEBFILEPROCESSMODE"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectState project = project_;
    TableFiles files = files_;
    c.change(project, files);
    std::u16string text;
    EXPECT_EQ(OutOfDate::Current, CompareWithRecord(record_, project, files, text));
  }
}

TEST_F(OutOfDateCheckTest, ALibraryChangesByItsObjects) {
  // A newer file whose objects were all saved before the deployment: no change.
  files_.Times[library_] = at(9);
  // The file is of 09:05 and the record says 06:05, but both objects were saved at 01:05, so the
  // newer file time alone proves nothing.
  EXPECT_EQ(OutOfDate::Current, check().first);

  // A window saved after the recorded time.
  writeLibrary(library_, {{u"w_main.srw", unixSeconds(1)}, {u"w_main.win", unixSeconds(1)},
                          {u"w_new.srw", unixSeconds(6, 1)}, {u"w_new.win", unixSeconds(6, 1)}});
  // The new window was saved at 06:05:01, one second after the recorded 06:05:00, and already
  // counts.
  EXPECT_EQ(std::make_pair(OutOfDate::Libraries, std::u16string(u"Project Changes: Target Library List\n")), check());

  // A data object counts only in a library also deployed as a ZVD file.
  writeLibrary(library_, {{u"d_data.srd", unixSeconds(7)}});
  EXPECT_EQ(OutOfDate::Current, check().first);
  project_.ZVLibraryFiles = {library_};
  // The record gets the same entry as the project, so the list of ZVD files itself agrees and the
  // data object of 07:05 is what makes the library count as changed.
  record_.ZVLibraryFiles = {{library_, at(6)}};
  EXPECT_EQ(OutOfDate::Libraries, check().first);

  // The application object counts only in the application's library.
  project_.ZVLibraryFiles.clear();
  record_.ZVLibraryFiles.clear();
  writeLibrary(library_, {{u"shop.sra", unixSeconds(7)}, {u"shop.apl", unixSeconds(7)}});
  EXPECT_EQ(OutOfDate::Libraries, check().first);
  // The same library with the same newer application object is now only one of the project's
  // libraries, and the object no longer counts.
  project_.ApplicationLibrary = u"other.zvl";
  EXPECT_EQ(OutOfDate::Current, check().first);
}


// A library whose time could not be read at the deployment (recorded as no time) and cannot be
// read now has not changed; one readable on either side only has.
TEST_F(OutOfDateCheckTest, UnreadableLibraryTimeOnBothSidesIsNoChange) {
  WebFormDeployedInfo record = record_;
  // A time of all zeros stands for one that could not be read at the deployment.
  record.LibList[0].ModifyTime = RecordTime{};
  TableFiles files = files_;
  files.Times.erase(library_);
  std::u16string text;
  EXPECT_EQ(OutOfDate::Current, CompareWithRecord(record, project_, files, text)) << std::string(text.begin(), text.end());

  // files_ still has a time for the library while the record has none, so only one side is
  // readable and that is a change.
  EXPECT_EQ(OutOfDate::Libraries, CompareWithRecord(record, project_, files_, text)) << "readable again";
  // The text holds one heading only, so the second call replaced what the first had left in it.
  EXPECT_EQ(u"Project Changes: Target Library List\n", text);
}
}  // namespace
