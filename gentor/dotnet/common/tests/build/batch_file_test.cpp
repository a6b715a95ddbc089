// Batches as cmd reads them: the bytes in the OEM code page, the texts the page cannot hold, and
// the real cmd.exe making folders whose names hold every character it treats specially.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/build/BatchFile.h"
#include "common/build/BatchQuoting.h"
#include "zv/wtext.h"

namespace {

// Only builds the path; each test creates and removes the folder itself. The process id keeps two
// test processes running at once apart, and the closing backslash lets callers append a name
// directly.
std::u16string tempFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return zv::u16string(temp) + u"zvbatch" + zv::u16string(std::to_wstring(GetCurrentProcessId())) + u"\\";
}

// True for files and folders alike, so a test that cares about the kind has to look at the
// attributes itself.
bool exists(const std::u16string& path) { return GetFileAttributesW(zv::wide(path.c_str())) != INVALID_FILE_ATTRIBUTES; }

// Runs the batch with the real cmd.exe in `folder`, as the targets start theirs; false when it
// does not start or end.
bool runBatch(const std::u16string& batch, const std::u16string& folder) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // The interpreter's path is quoted on its own and the batch is handed to "call" in its own
  // quotes, so blanks in either folder do not split the command line.
  std::wstring command = L"\"" + std::wstring(system) + L"\\cmd.exe\" " + zv::wstring(kBatchInterpreterSwitches) +
                         L" call \"" + zv::wstring(batch) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line it is given, hence the buffer of a local
  // std::wstring and not a constant text. The batch starts with `folder` as its current directory.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      zv::wide(folder.c_str()), &startup, &process))
    return false;
  // Waits at most 60 seconds. The result says only that cmd ended; its exit code is not read, so
  // the tests judge the batch by the folders and files found afterwards.
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended;
}

TEST(BatchFile, BytesInTheOemCodePage) {
  if (GetOEMCP() != 437)
    GTEST_SKIP() << "the cases are those of code page 437";
  struct Case {
    const char* name;
    std::u16string text;
    bool sayable;
    std::string bytes;
  } cases[] = {
      {"ASCII", u"C:\\a b^x&y %PATH% !z! (1)", true, "C:\\a b^x&y %PATH% !z! (1)"},
      {"western letters", u"C:\\web pr\u00f3j \u00e4\u00df", true, "C:\\web pr\xa2j \x84\xe1"},
      {"web root", u"www r\u00f6ot", true, "www r\x94ot"},
      {"Cyrillic", u"\u041f\u0440\u043e\u0435\u043a\u0442", false, ""},
      {"a best fit would change the letter", u"\u0101", false, ""},
      {"euro sign", u"\u20ac", false, ""},
  };
  // Bytes are compared only where the text can be written; for the others the refusal alone
  // counts. SayableInBatch must give the same verdict as BatchFileBytes for each of these texts.
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(c.sayable, BatchFileBytes(c.text, bytes)) << c.name;
    if (c.sayable) {
      EXPECT_EQ(c.bytes, bytes) << c.name;
    }
    EXPECT_EQ(c.sayable, SayableInBatch(c.text)) << c.name;
  }
  // Code page 437 does hold the double quote, so this refusal is about quoting: the quote would
  // close the quoted text early.
  EXPECT_FALSE(SayableInBatch(u"a\"b")) << "no double quote in a quoted text";
}

// Each folder is made by a line of a batch that the real cmd.exe runs: it exists afterwards under
// exactly its name, and nothing else was made.
TEST(BatchFile, CmdMakesExactlyTheFoldersWritten) {
  const std::u16string root = tempFolder();
  CreateDirectoryW(zv::wide(root.c_str()), nullptr);
  // "%TEMP%" would turn into the temp folder's path if its percent signs were not escaped, and
  // "100%" has a single sign with no partner. The accented letters need an OEM page that holds
  // them.
  const std::u16string names[] = {u"a b^x&y %PATH% !z! (1)", u"web pr\u00f3j \u00e4\u00df", u"www r\u00f6ot",
                                  u"%TEMP%", u"100%"};
  std::vector<std::u16string> lines;
  for (const std::u16string& name : names)
    if (SayableInBatch(root + name))
      lines.push_back(u"mkdir \"" + BatchQuoted(root + name) + u"\"");
  // A name that is not sayable gets no line above, so a shorter list stops the test here, before
  // cmd runs.
  ASSERT_EQ(std::size(names), lines.size());
  const std::u16string batch = root + u"make.bat";
  ASSERT_TRUE(WriteBatchFile(batch, BatchText(lines)));
  ASSERT_TRUE(runBatch(batch, root));
  // Counts what is really on disk: a name split at its blank would leave two folders where one was
  // meant. make.bat lacks the directory attribute, and "." and ".." are passed over by their first
  // character.
  int folders = 0;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(zv::wide((root + u"*").c_str()), &found);
  // FindFirstFileW has already filled `found` with the first entry, so the body runs before
  // FindNextFileW is asked for more.
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != L'.')
      ++folders;
  if (search != INVALID_HANDLE_VALUE)
    FindClose(search);
  for (const std::u16string& name : names) {
    EXPECT_TRUE(exists(root + name)) << std::string(name.begin(), name.end());
    // RemoveDirectoryW removes empty folders only, so the named folders and the batch have to go
    // before the root.
    RemoveDirectoryW(zv::wide((root + name).c_str()));
  }
  EXPECT_EQ(static_cast<int>(std::size(names)), folders) << "no folder under another name";
  DeleteFileW(zv::wide(batch.c_str()));
  RemoveDirectoryW(zv::wide(root.c_str()));
}

// A path the code page cannot hold is named by the short names of its existing folders and file,
// the part still to be made kept as written; cmd makes and finds exactly the folders meant.
TEST(BatchFile, ShortNamesStandForFoldersTheCodePageLacks) {
  const std::u16string root = tempFolder();
  // The parent's name is plain ASCII and only the last folder is Cyrillic, so a page such as 437
  // lacks just that last part.
  const std::u16string project = root + u"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442";
  CreateDirectoryW(zv::wide(root.c_str()), nullptr);
  // CreateDirectoryW makes one level at a time; the parent must exist before the project folder
  // can be made.
  CreateDirectoryW(zv::wide((root + u"a b^x&y %PATH% (1)").c_str()), nullptr);
  ASSERT_TRUE(CreateDirectoryW(zv::wide(project.c_str()), nullptr));
  // No folder "a b" exists here, which shows that a path the page holds comes back unchanged even
  // when it is not on disk.
  EXPECT_EQ(root + u"a b", BatchPathText(root + u"a b")) << "a path the code page holds stays as it is";
  // Needs a volume that keeps short names for its folders; where it does not, the empty answer
  // ends the test at the next line.
  const std::u16string shortProject = BatchPathText(project);
  ASSERT_FALSE(shortProject.empty()) << "the volume keeps short names";
  EXPECT_TRUE(SayableInBatch(shortProject)) << std::string(shortProject.begin(), shortProject.end());
  const std::u16string made = BatchPathText(project + u"\\new r\u00f6ot");
  EXPECT_EQ(shortProject + u"\\new r\u00f6ot", made) << "a part still to be made is kept";
  // A folder that does not exist yet has no short name to fall back on, so the whole path is
  // refused with an empty text.
  EXPECT_EQ(u"", BatchPathText(project + u"\\\u0436")) << "a part still to be made that the code page lacks";

  const std::u16string batch = root + u"make.bat";
  ASSERT_TRUE(WriteBatchFile(batch, BatchText({u"mkdir \"" + BatchQuoted(made) + u"\"",
                                               u"echo x> \"" + BatchQuoted(shortProject) + u"\\found.txt\""})));
  ASSERT_TRUE(runBatch(batch, root));
  // The batch wrote through the short path, the checks use the long one: both must lead to the
  // same folder.
  EXPECT_TRUE(exists(project + u"\\new r\u00f6ot"));
  EXPECT_TRUE(exists(project + u"\\found.txt"));
  DeleteFileW(zv::wide((project + u"\\found.txt").c_str()));
  DeleteFileW(zv::wide(batch.c_str()));
  // Innermost folder first, since each one must be empty before it can be removed.
  for (const std::u16string& folder : {project + u"\\new r\u00f6ot", project, root + u"a b^x&y %PATH% (1)", root})
    RemoveDirectoryW(zv::wide(folder.c_str()));
}

TEST(BatchFile, OutputsMustBeNewerThanTheRun) {
  const std::u16string root = tempFolder();
  CreateDirectoryW(zv::wide(root.c_str()), nullptr);
  // Taken before the files are made, so that fresh.exe cannot be older than the start.
  const FILETIME start = RunStartTime();
  const std::u16string fresh = root + u"fresh.exe";
  const std::u16string old = root + u"old.exe";
  for (const std::u16string* path : {&fresh, &old}) {
    HANDLE file = CreateFileW(zv::wide(path->c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    if (path == &old) {
      // The fields run year, month, day of week, day: this is 1 January 2001 at midnight.
      // SystemTimeToFileTime ignores the day of week.
      SYSTEMTIME then{2001, 1, 1, 1, 0, 0, 0, 0};
      FILETIME time{};
      SystemTimeToFileTime(&then, &time);
      // Sets the last write time alone. The creation time stays that of this run, so a check based
      // on creation would wrongly accept old.exe.
      SetFileTime(file, nullptr, nullptr, &time);
    }
    CloseHandle(file);
  }
  EXPECT_TRUE(FileWrittenSince(fresh, start));
  EXPECT_FALSE(FileWrittenSince(old, start)) << "an earlier run's output";
  EXPECT_FALSE(FileWrittenSince(root + u"missing.exe", start));
  // The folder was itself changed a moment ago by the files made in it, so its age is no ground to
  // count on; its kind is.
  EXPECT_FALSE(FileWrittenSince(root, start)) << "a folder is no output file";
  DeleteFileW(zv::wide(fresh.c_str()));
  DeleteFileW(zv::wide(old.c_str()));
  RemoveDirectoryW(zv::wide(root.c_str()));
}

}  // namespace
