// Reading a whole text file through the host: the encodings stored files come in, each turned into
// the same wide text in a block of the caller's pool.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host/hostshared.h"
#include "hostsharedControl.h"

namespace {

// GetTempPathW ends the folder with a backslash, so the name is appended directly. The process id
// keeps test programs running at once from sharing a file; within one process each test gets the
// same path.
std::wstring scratchFile() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"zvtextfile" + std::to_wstring(GetCurrentProcessId()) + L".zvr";
}

// CREATE_ALWAYS empties a file left from an earlier call, so repeated calls on one path never mix
// contents. A failed assertion leaves only this function; the calling test goes on.
void writeBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Low byte first: U+00F3 becomes F3 00, and no byte-order mark is added, so a case that needs one
// puts FF FE in front.
std::string utf16le(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

class TextFileTest : public ::testing::Test {
protected:
  // The count taken here must be reached again in TearDown, so a test has to free each block and
  // pool it took.
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  void TearDown() override {
    ZVStubFailAllocationsAfter(-1);
    DeleteFileW(path_.c_str());
    EXPECT_EQ(before_, ZVStubLiveBlocks()) << "blocks leaked or freed twice";
  }

  // The file's text as the host reads it, or "(none)" when it gave no block; the block is given
  // back to the pool it came from.
  std::u16string read(const std::string& bytes, std::uint32_t* chars = nullptr) {
    writeBytes(path_, bytes);
    const std::int32_t file = ZVOpenFile(reinterpret_cast<const char16_t*>(path_.c_str()));
    EXPECT_NE(HFILE_ERROR, file);
    void* pool = ZVStubNewPool();
    // A value no real text length has, so a count left unset shows up in the size check below.
    std::uint32_t count = 0xFFFFFFFF;
    char16_t* text = ZVReadTextFile(pool, file, &count);
    _lclose(static_cast<HFILE>(file));
    std::u16string result = u"(none)";
    if (text) {
      // The assignment copies up to the first zero, so the text outlives its block and its size is
      // an independent check of the count.
      result = text;
      EXPECT_EQ(result.size(), count) << "the count is the text's length, up to its terminator";
      ZVPoolFree(pool, text);
    }
    if (chars)
      *chars = count;
    ZVPoolDestroy(pool);
    return result;
  }

  std::wstring path_ = scratchFile();
  std::int32_t before_ = 0;
};

TEST_F(TextFileTest, EncodingsOfStoredFiles) {
  const std::u16string lines = u"images\\pr\u00f3j \u00e4\u00df.gif\r\nC:\\shared\\styles\\\r\napp.zvl(w_main)\r\n";
  struct Case {
    const char* Name;
    std::string Bytes;
    std::u16string Text;
  } cases[] = {
      {"UTF-8", "images\\pr\xC3\xB3j \xC3\xA4\xC3\x9F.gif\r\nC:\\shared\\styles\\\r\napp.zvl(w_main)\r\n", lines},
      {"UTF-8 with its mark", "\xEF\xBB\xBFimages\\pr\xC3\xB3j \xC3\xA4\xC3\x9F.gif\r\nC:\\shared\\styles\\\r\napp.zvl(w_main)\r\n",
       lines},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16le(lines), lines},
      {"ANSI (Windows-1252)", "images\\pr\xF3j \xE4\xDF.gif\r\nC:\\shared\\styles\\\r\napp.zvl(w_main)\r\n", lines},
      {"plain ASCII, LF only", "a.gif\nb.gif\n", u"a.gif\nb.gif\n"},
      {"empty", "", u""},
      {"UTF-16 mark alone", "\xFF\xFE", u""},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", u""},
      {"UTF-16 with an odd last byte", "\xFF\xFE" + utf16le(u"a.gif") + "x", u"a.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The ANSI bytes mean the expected letters only under code page 1252, where F3 is U+00F3.
    // Elsewhere the case is reported as failed without being read.
    if (std::string(c.Name).rfind("ANSI", 0) == 0 && GetACP() != 1252) {
      ADD_FAILURE() << "the ANSI code page here is " << GetACP() << ", not 1252";
      continue;
    }
    EXPECT_EQ(c.Text, read(c.Bytes));
  }
}

TEST_F(TextFileTest, ALargeListIsReadWhole) {
  std::string bytes;
  // The list comes to 2,488,890 bytes: 20 fixed characters in each of 100,000 lines plus 488,890
  // digits.
  for (int i = 0; i < 100000; ++i)
    bytes += "images\\picture" + std::to_string(i) + ".gif\r\n";
  std::uint32_t chars = 0;
  const std::u16string text = read(bytes, &chars);
  // Each character is ASCII, so bytes and characters are equal in number.
  EXPECT_EQ(bytes.size(), chars);
  // The last line has 25 characters: 14 for the folder and word, 5 digits, 4 for the extension and
  // 2 for the line end.
  EXPECT_EQ(u"images\\picture99999.gif\r\n", text.substr(text.size() - 25));
}

// A file that cannot be read, a pool with no room: no block, nothing left behind.
TEST_F(TextFileTest, NothingWhenItCannotBeRead) {
  void* pool = ZVStubNewPool();
  // Starts non-zero so that the 0 expected below must have been written by the call.
  std::uint32_t chars = 7;
  EXPECT_EQ(nullptr, ZVReadTextFile(pool, HFILE_ERROR, &chars));
  EXPECT_EQ(0u, chars);
  ZVPoolDestroy(pool);
  // Moves the failing allocation one step later each round. Both outcomes are accepted, but a
  // block must hold the whole text and no block must come with a count of 0.
  for (std::int32_t allowed = 0; allowed < 4; ++allowed) {
    SCOPED_TRACE(allowed);
    writeBytes(path_, "a.gif\r\n");
    const std::int32_t file = ZVOpenFile(reinterpret_cast<const char16_t*>(path_.c_str()));
    pool = ZVStubNewPool();
    // Set after the pool exists and lifted right after the read, so the limit covers the read's
    // own allocations.
    ZVStubFailAllocationsAfter(allowed);
    char16_t* text = ZVReadTextFile(pool, file, &chars);
    ZVStubFailAllocationsAfter(-1);
    _lclose(static_cast<HFILE>(file));
    if (text) {
      EXPECT_EQ(u"a.gif\r\n", std::u16string(text));
    } else {
      EXPECT_EQ(0u, chars);
    }
    ZVPoolFree(pool, text);
    ZVPoolDestroy(pool);
  }
}

}  // namespace
