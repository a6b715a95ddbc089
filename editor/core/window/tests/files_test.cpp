// Files through the window: load, edit, save, byte for byte.
#include "WeditFixture.h"

#include <fstream>
#include <iterator>
#include <string>

using namespace wedit;

namespace {

using Files = WeditTest;

// Binary mode keeps CR LF and every other byte as stored. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An ANSI file is read in the system's ANSI code page, whatever that is.
TEST_F(Files, AnsiFileIsReadInTheSystemCodePage) {
  std::wstring path = TempFile(L"wedit_ansi.txt");
  const std::string bytes = "caf\xE9 \x80 \x9F";
  WriteBytes(path, bytes);
  wchar_t expected[16] = {};
  // The expected text comes from the system's own conversion, so the test holds under any ANSI
  // code page. The explicit byte count keeps a terminator out of n.
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected, 16);
  ASSERT_EQ(Send(WEM_LOADFILE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  EXPECT_EQ(Text(), std::wstring(expected, static_cast<size_t>(n)));
  DeleteFileW(path.c_str());
}

TEST_F(Files, Utf16BigEndianLoadedEditedAndSavedByteForByte) {
  std::wstring path = TempFile(L"wedit_be.txt");
  // "Ab" CR LF "\u00e9" in UTF-16BE with its mark.
  WriteBytes(path, std::string("\xFE\xFF\x00" "A\x00" "b\x00\r\x00\n\x00\xE9", 12));
  ASSERT_EQ(Send(WEM_LOADFILE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  EXPECT_EQ(Text(), L"Ab\r\n\u00e9");
  Caret(1, 1);
  Type(L"z");
  ASSERT_EQ(Send(WEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  // The typed letter adds two bytes, 00 then z, taking 12 to 14, with mark and byte order kept.
  // The lengths are given because the data holds zero bytes, and the literals are split so that A
  // and b are not read as hex digits of the escape before them.
  EXPECT_EQ(ReadBytes(path), std::string("\xFE\xFF\x00" "A\x00" "b\x00\r\x00\n\x00\xE9\x00z", 14));
  DeleteFileW(path.c_str());
}

TEST_F(Files, SaveEncodedWritesEachEncoding) {
  std::wstring path = TempFile(L"wedit_enc.txt");
  SetText(L"h\u00e9");
  struct Case {
    int code;
    std::string bytes;
  } cases[] = {
      {2, std::string("h\xE9")},
      {4, std::string("\xEF\xBB\xBFh\xC3\xA9")},
      {8, std::string("\xFF\xFEh\x00\xE9\x00", 6)},
      {9, std::string("\xFE\xFF\x00h\x00\xE9", 6)},
      {0, std::string("h\x00\xE9\x00", 4)},
  };
  // Every case saves over the same file, so a shorter result must replace a longer one entirely:
  // the last writes 4 bytes where 6 stood.
  for (const Case& c : cases) {
    EXPECT_EQ(Send(WEM_SAVEFILEENCODED, c.code, reinterpret_cast<LPARAM>(path.c_str())), 1);
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.code;
  }
  DeleteFileW(path.c_str());
}

TEST_F(Files, FailedLoadLeavesTextAndUndo) {
  SetText(L"keep");
  Type(L"!");  // WM_SETTEXT left the caret at the start
  EXPECT_EQ(Send(WEM_LOADFILE, 0, reinterpret_cast<LPARAM>(L"Z:\\no\\such\\file.txt")), 0);
  EXPECT_EQ(Text(), L"!keep");
  // The one step is the typed character; the failed load neither adds a step nor clears the list.
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);
}

TEST_F(Files, InsertFileIsOneUndoStep) {
  std::wstring path = TempFile(L"wedit_ins.txt");
  WriteBytes(path, "one\r\ntwo");
  SetText(L"[]");
  // Places the caret between the brackets, so the result shows that the file goes in at the caret
  // and a single undo takes out both of its lines.
  Caret(0, 1);
  ASSERT_EQ(Send(WEM_INSERTFILE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  EXPECT_EQ(Text(), L"[one\r\ntwo]");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"[]");
  DeleteFileW(path.c_str());
}

}  // namespace
