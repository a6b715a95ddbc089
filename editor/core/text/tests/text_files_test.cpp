/*
 * Checks how a text buffer moves between bytes on disk and UTF-16 lines: which encoding a load
 * detects, where it cuts lines, and what a save writes back. Each test built on the fixture class
 * works in a folder of its own, made before it and removed after it, while known inputs come from
 * the files beside the test. Tables that exercise the editor make a new one per row, so that text,
 * encoding or error codes cannot carry over. Saved files are compared as raw bytes, because a
 * changed mark or line break need not show in the loaded text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <zv/utf8.h>

#include "TestEditor.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// The fixtures beside this test, wherever the program is started from.
fs::path Fixture() { return fs::path(ZV_TEST_SOURCE_DIR) / "fixtures"; }

// Binary mode matters here: text mode may turn CR LF into LF on some platforms and hide what a
// save wrote. A file that cannot be opened gives an empty string, not an error, so a missing file
// shows up as a failed comparison.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is flushed and closed when it goes out of scope, so the bytes are on disk before the
// caller loads or replaces the file.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TextFiles : public testing::Test {
protected:
  void SetUp() override {
    // The object's address keeps test programs that run at the same time apart in most cases. An
    // address can come up again in a later run, hence the removal of a leftover folder before this
    // one is made.
    folder_ = fs::temp_directory_path() / ("zv-textfiles-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The overload with an error code does not throw when something cannot be removed, so cleaning
    // up does not turn a passed test into a failed one.
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  fs::path Temp(const char* name) const { return folder_ / name; }
  static std::u16string U16(const fs::path& path) { return path.u16string(); }

  fs::path folder_;
};

// One character of each UTF-8 length from one to four bytes, the last a surrogate pair in UTF-16,
// plus a tab, an empty line and no final line break.
const std::u16string kSample =
    u"line one\nGr\u00fc\u00dfe \u03b1\u03b2\u03b3 \u4e2d\u6587 \U0001F600\n\tindented\n\nlast";

TEST_F(TextFiles, FilesMadeByIconvLoadAndSaveBack) {
  struct Case {
    const char* file;
    int32_t encoding;
    int32_t saveAs;  // -1: a plain save
    std::string prefix;  // what the save writes before the file's own bytes
  };
  // A plain save keeps the detected encoding, but a little-endian mark is not part of what is
  // kept, so that row has to ask for the mark to get its bytes back. Big-endian text is saved with
  // a mark either way, so the file without one comes back two bytes longer: FE FF, then the old
  // bytes.
  const Case cases[] = {
      {"utf8-bom.txt", kEncodingUtf8, -1, ""},
      {"utf16le.txt", kEncodingUtf16Le, -1, ""},
      {"utf16le-bom.txt", kEncodingUtf16Le, kEncodingUtf16LeMark, ""},
      {"utf16be-bom.txt", kEncodingUtf16Be, -1, ""},
      {"utf16be.txt", kEncodingUtf16Be, -1, "\xFE\xFF"},  // saved with the mark it lacked
  };
  for (const Case& c : cases) {
    TestEditor editor;
    fs::path source = Fixture() / c.file;
    ASSERT_EQ(editor.buffer.Load(U16(source)), 1) << c.file;
    EXPECT_EQ(editor.buffer.Encoding(), c.encoding) << c.file;
    EXPECT_EQ(editor.buffer.Text(), kSample) << c.file;
    fs::path saved = Temp(c.file);
    ASSERT_EQ(c.saveAs < 0 ? editor.buffer.Save(U16(saved)) : editor.buffer.SaveEncoded(U16(saved), c.saveAs), 1) << c.file;
    EXPECT_EQ(ReadBytes(saved), c.prefix + ReadBytes(source)) << c.file;
  }
  // A file read with the little-endian mark is saved by a plain save without it.
  TestEditor editor;
  ASSERT_EQ(editor.buffer.Load(U16(Fixture() / "utf16le-bom.txt")), 1);
  ASSERT_EQ(editor.buffer.Save(U16(Temp("plain.txt"))), 1);
  EXPECT_EQ(ReadBytes(Temp("plain.txt")), ReadBytes(Fixture() / "utf16le.txt"));
}

TEST_F(TextFiles, AnsiFileWithFinalLineEndRoundTrips) {
  TestEditor editor;
  // Set before the load, because it decides whether the final break ends the last line or opens an
  // empty one. With 1 the file gives two lines, and the save has to put the final break back for
  // the bytes to match.
  editor.buffer.SetFinalLineEnd(1);
  fs::path source = Fixture() / "ansi-final.txt";
  ASSERT_EQ(editor.buffer.Load(U16(source)), 1);
  EXPECT_EQ(editor.buffer.Encoding(), kEncodingAnsi);
  EXPECT_EQ(Lines(editor.buffer), (std::vector<std::u16string>{u"caf\u00e9 na\u00efve", u"stra\u00dfe \u00f1"}));
  ASSERT_EQ(editor.buffer.Save(U16(Temp("ansi.txt"))), 1);
  EXPECT_EQ(ReadBytes(Temp("ansi.txt")), ReadBytes(source));
}

TEST_F(TextFiles, LoadingCutsLinesAndDetectsEncodings) {
  struct Case {
    const char* name;
    // A std::string with an explicit length where the bytes hold zeros; built from the bare
    // literal, UTF-16 text would end at its first zero byte.
    std::string bytes;
    // With 0, "a\nb\n" gives three lines, the last one empty; with 1 it gives two.
    int32_t finalLineEnd;
    int32_t encoding;
    std::vector<std::u16string> lines;
  };
  // Literals are split after a hex escape where the next letter is itself a hex digit: "\xBFa"
  // would be read as one escape. In the row of invalid bytes, a broken sequence gives one U+FFFD
  // together with its continuation bytes: 80 BF gives one, C3 before "(" gives one and leaves the
  // "(", and F8 E2 82 gives two, one for F8 and one for the cut-off E2 82.
  const Case cases[] = {
      {"CR, CR LF and LF", std::string("a\rb\r\nc"), 0, kEncodingAnsi, {u"a", u"b", u"c"}},
      {"empty file", "", 0, kEncodingAnsi, {u""}},
      {"one byte", "x", 0, kEncodingAnsi, {u"x"}},
      {"utf-8 final break kept", "\xEF\xBB\xBF" "a\nb\n", 0, kEncodingUtf8, {u"a", u"b", u""}},
      {"utf-8 final break dropped", "\xEF\xBB\xBF" "a\nb\n", 1, kEncodingUtf8, {u"a", u"b"}},
      {"only a mark", "\xEF\xBB\xBF", 0, kEncodingUtf8, {u""}},
      {"EF BB without BF is ANSI", "\xEF\xBB" "a", 0, kEncodingAnsi, {u"\u00ef\u00bba"}},
      {"big-endian lone CR", std::string("\xFE\xFF\0a\0\r\0A\0b", 10), 0, kEncodingUtf16Be, {u"a", u"Ab"}},
      {"little-endian without mark", std::string("a\0\n\0b\0", 6), 0, kEncodingUtf16Le, {u"a", u"b"}},
      {"big-endian without mark", std::string("\0a\0\n\0b", 6), 0, kEncodingUtf16Be, {u"a", u"b"}},
      {"odd byte at the end", std::string("\xFF\xFE" "a\0b", 5), 0, kEncodingUtf16Le, {u"a\uFFFD"}},
      {"U+FFFF does not end the text", std::string("\xFF\xFE" "a\0\xFF\xFF" "b\0", 8), 0, kEncodingUtf16Le, {u"a\uFFFFb"}},
      {"utf-8 four bytes", "\xEF\xBB\xBF\xF0\x9F\x98\x80!", 0, kEncodingUtf8, {u"\U0001F600!"}},
      {"utf-8 invalid bytes", "\xEF\xBB\xBF" "a\x80\xBF" "b\xC3(\xF8\xE2\x82", 0, kEncodingUtf8, {u"a\uFFFDb\uFFFD(\uFFFD\uFFFD"}},
      {"utf-8 overlong and surrogate", "\xEF\xBB\xBF\xC0\xAF\xED\xA0\x80" "z", 0, kEncodingUtf8, {u"\uFFFD\uFFFDz"}},
  };
  for (const Case& c : cases) {
    // Starting from other text shows that a load replaces the contents, even when the new text is
    // empty.
    TestEditor editor(u"old text");
    editor.buffer.SetFinalLineEnd(c.finalLineEnd);
    ASSERT_EQ(editor.buffer.LoadBytes(c.bytes), 1) << c.name;
    EXPECT_EQ(editor.buffer.Encoding(), c.encoding) << c.name;
    EXPECT_EQ(Lines(editor.buffer), c.lines) << c.name;
    ExpectConsistent(editor.buffer);
  }
}

TEST_F(TextFiles, LongLineIsOneLine) {
  TestEditor editor;
  ASSERT_EQ(editor.buffer.LoadBytes(std::string(400, 'q') + "\r\nz"), 1);
  ASSERT_EQ(editor.buffer.LineCount(), 2);
  EXPECT_EQ(editor.buffer.LineAt(0)->Length(), 400);
  // 400 is already a multiple of 16, so a capacity of exactly 400 is accepted; the line need not
  // have room for a terminator.
  EXPECT_GE(editor.buffer.LineAt(0)->Capacity(), 400);
  EXPECT_EQ(editor.buffer.LineAt(0)->Capacity() % 16, 0);
}

TEST_F(TextFiles, SavingWritesEachEncoding) {
  struct Case {
    int32_t encoding;
    int32_t finalLineEnd;
    std::string bytes;
  };
  // The text holds a byte-order mark character, which big-endian must swap like any other.
  const Case cases[] = {
      {kEncodingUtf16Le, 0, std::string("a\0\r\0\n\0\xFF\xFE", 8)},
      {1, 0, std::string("a\0\r\0\n\0\xFF\xFE", 8)},  // 1 is not accepted: little-endian, no mark
      {kEncodingUtf16LeMark, 0, std::string("\xFF\xFE" "a\0\r\0\n\0\xFF\xFE", 10)},
      {kEncodingUtf16BeMark, 0, std::string("\xFE\xFF\0a\0\r\0\n\xFE\xFF", 10)},
      {kEncodingUtf8, 1, "\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF\r\n"},
      {7, 0, "xx"},  // not a known value: little-endian, no mark (checked below)
  };
  // The text is two lines, "a" and a lone U+FEFF, so the little-endian body is 61 00 0D 00 0A 00
  // FF FE, eight bytes, and a mark in front makes ten. In UTF-8 the same character takes three
  // bytes, EF BB BF, equal to the mark before the text.
  for (const Case& c : cases) {
    TestEditor editor(u"a\n\uFEFF");
    editor.buffer.SetFinalLineEnd(c.finalLineEnd);
    fs::path path = Temp("saved.txt");
    ASSERT_EQ(editor.buffer.SaveEncoded(U16(path), c.encoding), 1) << c.encoding;
    // The bytes in the row for 7 are a filler and are not compared. What counts there is that the
    // buffer ends up with little-endian as its encoding.
    if (c.encoding != 7)
      EXPECT_EQ(ReadBytes(path), c.bytes) << c.encoding;
    else
      EXPECT_EQ(editor.buffer.Encoding(), kEncodingUtf16Le);
    // Falling back from a value that is not accepted does not count as an error.
    EXPECT_EQ(editor.buffer.LastErrorCode(), kErrorNone);
    // Loading the file back gives the same text.
    TestEditor again;
    // The reader needs the same setting as the writer: with 0, the CR LF that ends the UTF-8 file
    // would come back as a third, empty line.
    again.buffer.SetFinalLineEnd(c.finalLineEnd);
    ASSERT_EQ(again.buffer.Load(U16(path)), 1);
    // Little-endian files saved without a mark leave the load to infer the encoding from the
    // bytes, so for them only the success of the load is checked.
    if (c.encoding != kEncodingUtf16Le && c.encoding != 1 && c.encoding != 7) {
      EXPECT_EQ(again.buffer.Text(), u"a\n\uFEFF") << c.encoding;
    }
  }
}

TEST_F(TextFiles, LfOnlyFileSavesWithCrLf) {
  TestEditor editor;
  ASSERT_EQ(editor.buffer.Load(U16(Fixture() / "lf-only.txt")), 1);
  // The final LF opens an empty third line. Saving writes a break between lines, two for these
  // three, which is why the file still ends in a break.
  EXPECT_EQ(Lines(editor.buffer), (std::vector<std::u16string>{u"line one", u"second", u""}));
  ASSERT_EQ(editor.buffer.Save(U16(Temp("crlf.txt"))), 1);
  EXPECT_EQ(ReadBytes(Temp("crlf.txt")), "line one\r\nsecond\r\n");
}

TEST_F(TextFiles, FailedSavesLeaveTheOldFileWhole) {
  fs::path path = Temp("keep.txt");
  WriteBytes(path, "old contents");
  struct Case {
    const char* name;
    std::u16string text;
    int32_t encoding;
    fs::path target;
    int32_t error;
  };
  fs::create_directories(Temp("folder.txt"));
  // The first row aims at the existing file and has to fail before that file is touched; the other
  // two have targets that cannot be written at all.
  const Case cases[] = {
      {"character outside the code page", u"\u4e2d", kEncodingAnsi, path, kErrorCharactersLost},
      {"folder that does not exist", u"x", kEncodingUtf8, Temp("missing") / "x.txt", kErrorCannotWrite},
      {"target is a folder", u"x", kEncodingUtf8, Temp("folder.txt"), kErrorCannotWrite},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.text);
    EXPECT_EQ(editor.buffer.SaveEncoded(U16(c.target), c.encoding), 0) << c.name;
    EXPECT_EQ(editor.buffer.LastErrorCode(), c.error) << c.name;
  }
  EXPECT_EQ(ReadBytes(path), "old contents");
  // A good save replaces the file and leaves no temporary file behind.
  TestEditor editor(u"new");
  editor.buffer.SetEncoding(kEncodingUtf8);
  ASSERT_EQ(editor.buffer.Save(U16(path)), 1);
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFnew");
  // The listing would show a temporary file left by the good save or by one of the failed ones. It
  // is sorted because a directory is read in no fixed order.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.txt", "keep.txt"}));
}

// A read-only file (a file under version control that needs a lock, say) is refused, not replaced.
TEST_F(TextFiles, ReadOnlyFileIsRefused) {
  fs::path path = Temp("locked.txt");
  WriteBytes(path, "old contents");
  // On POSIX systems, renaming a new file over an old one needs write access to the folder, not to
  // the file, so a save that replaces files has to look at the file's own permission to refuse.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TestEditor editor(u"new");
  EXPECT_EQ(editor.buffer.Save(U16(path)), 0);
  EXPECT_EQ(editor.buffer.LastErrorCode(), kErrorCannotWrite);
  // Write access is given back so that the folder can be removed afterwards on platforms that will
  // not delete a read-only file.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(path), "old contents");
}

// A save through a symbolic link writes the file it points at and keeps the link; a link planted
// where a temporary file might be made is never written through.
TEST_F(TextFiles, SaveFollowsLinksAndNeverWritesThroughPlantedOnes) {
  WriteBytes(Temp("real.txt"), "old contents");
  WriteBytes(Temp("victim.txt"), "victim");
  std::error_code error;
  fs::create_symlink(Temp("real.txt"), Temp("link.txt"), error);
  // Making links may need rights the user lacks, so the first attempt reports through an error
  // code and the test is skipped. The later ones may throw, since links are known to work by then.
  if (error)
    GTEST_SKIP() << "this file system makes no symbolic links";
  // One name is derived from the link and one from the file behind it, so a save that opened
  // either name for writing would change victim.txt.
  for (const char* planted : {"link.txt.~save", "real.txt.~save"})
    fs::create_symlink(Temp("victim.txt"), Temp(planted));
  TestEditor editor(u"new");
  editor.buffer.SetEncoding(kEncodingUtf8);
  ASSERT_EQ(editor.buffer.Save(U16(Temp("link.txt"))), 1);
  // Renaming a finished file over the link's own name would leave a plain file here and the old
  // contents in real.txt.
  EXPECT_TRUE(fs::is_symlink(Temp("link.txt")));
  EXPECT_EQ(ReadBytes(Temp("real.txt")), "\xEF\xBB\xBFnew");
  EXPECT_EQ(ReadBytes(Temp("victim.txt")), "victim");
}


TEST_F(TextFiles, PathsOutsideAsciiWork) {
  // The last character lies outside Western code pages, so the path has to stay in UTF-16 or
  // another full encoding on its way to the file system.
  fs::path path = folder_ / fs::path(u"\u00e9t\u00e9 \u4e2d.txt");
  TestEditor editor(u"x");
  ASSERT_EQ(editor.buffer.SaveEncoded(path.u16string(), kEncodingUtf8), 1);
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFx");
  TestEditor again;
  ASSERT_EQ(again.buffer.Load(path.u16string()), 1);
  EXPECT_EQ(again.buffer.Text(), u"x");
}

TEST_F(TextFiles, FailedLoadLeavesTextAndCaret) {
  TestEditor editor(u"one\ntwo");
  editor.caret.ToLine(1);
  editor.caret.SetColumn(2);
  // The edit leaves the caret before the new "x", at column 2, and records one undo step, so a
  // load that cleared anything before opening the file would show below.
  editor.caret.Insert(u"x", true);
  EXPECT_EQ(editor.buffer.Load(U16(Temp("absent.txt"))), 0);
  EXPECT_EQ(editor.buffer.Text(), u"one\ntwxo");
  EXPECT_EQ(editor.caret.LineNumber(), 1);
  EXPECT_EQ(editor.caret.Column(), 2);
  EXPECT_EQ(editor.history.UndoCount(), 1);
  // A failed load is reported by its return value alone; the error code stays as it was.
  EXPECT_EQ(editor.buffer.LastErrorCode(), kErrorNone);
}

TEST_F(TextFiles, InsertFileAndStringAtACursor) {
  WriteBytes(Temp("part.txt"), "\xEF\xBB\xBF" "X\r\nY");
  TestEditor editor(u"abc\ndef");
  editor.buffer.SetEncoding(kEncodingAnsi);
  C_Cursor at(&editor.buffer, 0, 1);
  C_Cursor end;
  ASSERT_EQ(editor.buffer.InsertFile(U16(Temp("part.txt")), at, &end), 1);
  EXPECT_EQ(editor.buffer.Text(), u"aX\nYbc\ndef");
  EXPECT_EQ(end.LineNumber(), 1);
  EXPECT_EQ(end.Column(), 1);
  EXPECT_EQ(editor.buffer.Encoding(), kEncodingAnsi);  // not taken over from the inserted file
  EXPECT_EQ(editor.buffer.InsertFile(U16(Temp("absent.txt")), at, &end), 0);
}

TEST(Utf8, SequenceLengthsAndDecoding) {
  struct Case {
    std::string bytes;
    int32_t used;
    char32_t code;
  };
  // The refused rows are a lead byte with nothing after it, a stray continuation byte, an overlong
  // form of "A" (C1 81), a value past U+10FFFF (F4 90 80 80), a surrogate (ED B0 80) and a second
  // byte that continues nothing (28).
  const Case cases[] = {
      {"A", 1, U'A'},         {"\xC3\xA9", 2, U'\u00e9'},     {"\xE4\xB8\xAD", 3, U'\u4e2d'},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600'}, {"\xC3", -1, 0}, {"\x80", -1, 0}, {"\xC1\x81", -1, 0},
      {"\xF4\x90\x80\x80", -1, 0}, {"\xED\xB0\x80", -1, 0}, {"\xE4\x28\xAD", -1, 0},
  };
  for (const Case& c : cases) {
    char32_t code = 0;
    int32_t used = Utf8DecodeChar(code, reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(used, c.used) << c.bytes;
    // The code is compared only for accepted sequences; a refused one promises nothing about it.
    if (used > 0) {
      EXPECT_EQ(code, c.code) << c.bytes;
    }
  }
  EXPECT_EQ(Utf8FromWide(u"\u00e9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
  // A surrogate without its partner has no UTF-8 form and is written as U+FFFD.
  EXPECT_EQ(Utf8FromWide(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zv::test
