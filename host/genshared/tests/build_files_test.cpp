// The verdict on Win32 DLL entries and the readying of a build folder, as a generator calls them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

// Takes over the caller's reference: the text is copied before Release, and the string must not be
// used afterwards. Null gives the empty text, so a call that set no message can be passed straight
// in.
std::u16string textOf(ZVIString* string) {
  if (!string)
    return {};
  const char16_t* text = nullptr;
  string->GetText(&text);
  std::u16string out = text ? text : u"";
  string->Release();
  return out;
}

// An entry is expected to be refused when its last part is the program's own file name, whatever
// the case or the kind of slash, or when it names no file. Without an own name there is nothing to
// clash with.
TEST(FindLibraryFile, Verdicts) {
  struct Case {
    const char16_t* Entry;
    const char16_t* Own;
    bool Refused;
  } cases[] = {
      {u"C:\\libs\\helper.dll", u"my.exe", false},
      {u"C:\\libs\\MY.EXE", u"my.exe", true},
      {u"C:\\libs\\app.dll", u"app.dll", true},
      {u"C:/libs/App.Dll", u"app.dll", true},
      {u"C:\\libs\\", u"my.exe", true},
      {u"", u"my.exe", true},
      {u"helper.dll", nullptr, false},
  };
  for (const Case& c : cases) {
    ZVIString* message = nullptr;
    const bool refused = ZVGenFindLibraryFile(c.Entry, c.Own, &message) != 0;
    std::u16string text = textOf(message);
    SCOPED_TRACE(std::string(c.Entry, c.Entry + std::char_traits<char16_t>::length(c.Entry)));
    EXPECT_EQ(refused, c.Refused);
    // Verdict and message have to agree: a refusal carries a text, an accepted entry none.
    EXPECT_EQ(text.empty(), !c.Refused);
  }
}

// A setup file name is usable when it names a file that the package can be copied to; the
// out text says what is wrong with any other.
TEST(SplitPath, SetupFileNames) {
  // The refused names end in a separator, are dot folders or blanks, or hold a colon, wildcard or
  // quote that a file name cannot have. The accepted ones include a relative path, a share and
  // characters special to a batch.
  struct Case {
    const char16_t* Name;
    bool Usable;
  } cases[] = {
      {u"C:\\out\\shop.msi", true},
      {u"setup\\store.msi", true},
      {u"\\\\server\\share\\shop.msi", true},
      {u"C:\\web pr\u00f3j ^&%!()\\shop.msi", true},
      {u"", false},
      {u"C:\\out\\", false},
      {u"C:/out/", false},
      {u"C:\\out\\..", false},
      {u"C:\\out\\.", false},
      {u"C:\\out\\shop.msi:stream", false},
      {u":shop.msi", false},
      {u"C:\\out\\sh*p.msi", false},
      {u"C:\\out\\shop.msi\"", false},
      {u"C:\\x\\out\\  ", false},
      {u"C:\\x\\out\\ \t", false},
      {u"   ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name, c.Name + std::char_traits<char16_t>::length(c.Name)));
    ZVIString* message = nullptr;
    const bool usable = ZVGenSplitPath(c.Name, &message) != 0;
    const std::u16string text = textOf(message);
    EXPECT_EQ(c.Usable, usable);
    EXPECT_EQ(c.Usable, text.empty()) << "a refusal comes with its text, a usable name with none";
    // The empty name is left out because searching for an empty text succeeds at position 0 in any
    // message and would prove nothing.
    if (!c.Usable && c.Name[0]) {
      EXPECT_NE(std::u16string::npos, text.find(c.Name)) << "the text names the setup file";
    }
  }
  EXPECT_EQ(0, ZVGenSplitPath(nullptr, nullptr));
}

// Only builds the name; the folder is not created. The process id keeps test runs going on at the
// same time out of each other's folders.
std::wstring scratchFolder(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
  return folder;
}

// The handle is closed at once, as an open one with share mode 0 would keep the code under test
// from deleting the file. A failed ASSERT_NE leaves only this function, and the calling test goes
// on.
void touch(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(PrepareBuildFolder, CreatesTheFolderAndRemovesOnlyTemporaryFiles) {
  const std::wstring folder = scratchFolder(L"zvprep");
  // The first call gets a folder that does not exist yet, with a trailing backslash; the second,
  // further down, gets the existing folder without one.
  ZVGenPrepareBuildFolder(reinterpret_cast<const char16_t*>((folder + L"\\").c_str()));
  ASSERT_TRUE(exists(folder));
  touch(folder + L"\\csc1.tmp");
  touch(folder + L"\\app.exe");
  touch(folder + L"\\app.cs");
  // A folder whose name matches the temporary files' pattern, to show that only files are removed.
  CreateDirectoryW((folder + L"\\keep.tmp").c_str(), nullptr);
  ZVGenPrepareBuildFolder(reinterpret_cast<const char16_t*>(folder.c_str()));
  EXPECT_FALSE(exists(folder + L"\\csc1.tmp"));
  EXPECT_TRUE(exists(folder + L"\\app.exe"));
  EXPECT_TRUE(exists(folder + L"\\app.cs"));
  EXPECT_TRUE(exists(folder + L"\\keep.tmp"));
  // These two calls have no expectation of their own; they only have to return without a crash.
  ZVGenPrepareBuildFolder(nullptr);
  ZVGenPrepareBuildFolder(u"");
  // RemoveDirectoryW takes only an empty folder, so what was kept goes first.
  RemoveDirectoryW((folder + L"\\keep.tmp").c_str());
  DeleteFileW((folder + L"\\app.exe").c_str());
  DeleteFileW((folder + L"\\app.cs").c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(DeleteFiles, RemovesOnlyMatchingFilesOfTheFolder) {
  // Blanks, batch characters and a non-ASCII letter in the name show that the path is taken
  // literally.
  const std::wstring folder = scratchFolder(L"zvdel ^&%!() \u00e4");
  CreateDirectoryW(folder.c_str(), nullptr);
  // This folder matches *.cs itself and holds a matching file, so the test would notice both a
  // deleted folder and a descent into it.
  CreateDirectoryW((folder + L"\\sub.cs").c_str(), nullptr);
  touch(folder + L"\\a.cs");
  touch(folder + L"\\b \u00e9.cs");
  // The extension merely begins with .cs, so the pattern must not take it.
  touch(folder + L"\\keep.csproj");
  touch(folder + L"\\keep.txt");
  touch(folder + L"\\sub.cs\\inner.cs");
  ZVGenDeleteFiles(reinterpret_cast<const char16_t*>(folder.c_str()), u"*.cs");
  EXPECT_FALSE(exists(folder + L"\\a.cs"));
  EXPECT_FALSE(exists(folder + L"\\b \u00e9.cs"));
  EXPECT_TRUE(exists(folder + L"\\keep.csproj"));
  EXPECT_TRUE(exists(folder + L"\\keep.txt"));
  EXPECT_TRUE(exists(folder + L"\\sub.cs\\inner.cs"));
  ZVGenDeleteFiles(reinterpret_cast<const char16_t*>((folder + L"\\").c_str()), u"*.txt");
  EXPECT_FALSE(exists(folder + L"\\keep.txt"));
  ZVGenDeleteFiles(nullptr, u"*.cs");
  ZVGenDeleteFiles(u"", u"*.cs");
  ZVGenDeleteFiles(reinterpret_cast<const char16_t*>(folder.c_str()), nullptr);
  EXPECT_TRUE(exists(folder + L"\\keep.csproj"));
  // The subfolder still holds inner.cs, so the clean-up needs a delete that takes the contents
  // too.
  ZVGenReleaseText(reinterpret_cast<const char16_t*>(folder.c_str()));
}

TEST(FindRegistryFile, RelativeNamesAreTakenAgainstTheTargetFolder) {
  struct Case {
    const char16_t* Name;
    const char16_t* Path;
  } cases[] = {
      {u"reg\\r.xml", u"C:\\p ^&%!()\\reg\\r.xml"},
      {u"r\u00e4.xml", u"C:\\p ^&%!()\\r\u00e4.xml"},
      {u"D:\\other\\r.xml", u"D:\\other\\r.xml"},
  };
  for (const Case& c : cases) {
    ZVIString* path = nullptr;
    EXPECT_EQ(ZVGenFindRegistryFile(u"C:\\p ^&%!()\\", c.Name, &path), 1);
    EXPECT_EQ(textOf(path), c.Path);
  }
  // Starts from a value that is not null, so the check below proves that a refusal clears the
  // pointer. The value is never dereferenced.
  ZVIString* path = reinterpret_cast<ZVIString*>(1);
  EXPECT_EQ(ZVGenFindRegistryFile(u"C:\\p\\", u"", &path), 0);
  EXPECT_EQ(path, nullptr);
  EXPECT_EQ(ZVGenFindRegistryFile(u"C:\\p\\", nullptr, &path), 0);
  EXPECT_EQ(path, nullptr);
}

TEST(IsDirectory, AnswersThePathInTheBatchCodePage) {
  const std::u16string path = u"C:\\res ^&%!()\\\u00e4\u00df\\";
  char* text = nullptr;
  const std::int32_t count = ZVGenIsDirectory(path.c_str(), &text);
  ASSERT_NE(text, nullptr);
  char expected[64] = {};
  // The expected bytes are made with the machine's own OEM code page, so the test does not depend
  // on which one is set. A length of -1 converts the terminator too, hence the bytes - 1 below.
  const int bytes = WideCharToMultiByte(CP_OEMCP, 0, reinterpret_cast<const wchar_t*>(path.c_str()), -1, expected,
                                        sizeof expected, nullptr, nullptr);
  EXPECT_EQ(count, bytes - 1);
  EXPECT_STREQ(text, expected);
  ZVMemFree(text);
  // The third path holds Chinese characters, which Western OEM code pages such as 850 cannot
  // express; it is to be refused rather than altered.
  for (const char16_t* refused : {static_cast<const char16_t*>(nullptr), u"", u"C:\\\u4e2d\u6587\\"}) {
    text = reinterpret_cast<char*>(1);
    EXPECT_EQ(ZVGenIsDirectory(refused, &text), 0);
    EXPECT_EQ(text, nullptr);
  }
}

}  // namespace

namespace {

TEST(PublishHelpers, LocationSyntax) {
  struct Row {
    const char16_t* text;
    bool http, ftp;
  } rows[] = {{u"http://localhost/shop", true, false}, {u"https://a", true, false},   {u"http://", false, false},
              {u"http://a b/", false, false},          {u"ftp://server/x", false, true}, {u"ftp:///x", false, false},
              {u"\\\\server\\share", false, false},    {nullptr, false, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.http, ZVGenIsValidHttpUrl(r.text) != 0);
    EXPECT_EQ(r.ftp, ZVGenIsValidUncPath(r.text) != 0);
  }
}

TEST(PublishHelpers, ReleaseRemovesTheFolderWithItsContents) {
  const std::wstring folder = scratchFolder(L"zvrelease");
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((folder + L"\\sub").c_str(), nullptr);
  touch(folder + L"\\sub\\a.application");
  // Copied build output keeps the read-only mark of its source.
  touch(folder + L"\\sub\\locked.dll");
  // A read-only file would make a plain DeleteFileW fail; the shell's delete has to take it
  // without asking.
  SetFileAttributesW((folder + L"\\sub\\locked.dll").c_str(), FILE_ATTRIBUTE_READONLY);
  ZVGenReleaseText(reinterpret_cast<const char16_t*>((folder + L"\\").c_str()));
  EXPECT_FALSE(exists(folder));
  ZVGenReleaseText(reinterpret_cast<const char16_t*>(folder.c_str()));  // missing: nothing happens
}

}  // namespace

namespace {

// A single blank counts as text, since nothing is trimmed before the check.
TEST(IsEmptyString, NoneAndTheEmptyTextAreEmpty) {
  EXPECT_NE(0, ZVGenIsEmptyString(nullptr));
  for (const auto& [text, empty] : {std::pair<const char16_t*, bool>{u"", true}, {u"app.exe", false}, {u" ", false}}) {
    ZVIString* string = nullptr;
    ASSERT_GE(ZVCreateString(text, &string), 0);
    EXPECT_EQ(empty, ZVGenIsEmptyString(string) != 0) << textOf(string).size() << " characters";
  }
}

}  // namespace
