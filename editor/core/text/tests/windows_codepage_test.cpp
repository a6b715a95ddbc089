/*
 * Runs the text buffer's ANSI loading and saving against the real Windows code page, by way of an
 * editor that overrides CodePage(), and checks that bytes survive the round trip and that an
 * unmappable character is reported.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "TestEditor.h"
#include "WindowsAnsiCodePage.h"

namespace zv::test {
namespace {

struct WindowsEditor : TestEditor {
  const AnsiCodePage& CodePage() const override { return WindowsAnsiCodePage::Instance(); }
};

TEST(WindowsCodePage, ConvertsThroughTheSystemCodePage) {
  if (GetACP() != 1252)
    GTEST_SKIP() << "the table below is for code page 1252; this system has " << GetACP();
  WindowsEditor editor;
  // In code page 1252 byte 80 is U+20AC, E9 is U+00E9 and 9F is U+0178; the CR LF pair splits the
  // text into two lines and must return on encoding.
  ASSERT_EQ(editor.buffer.LoadBytes("\x80 caf\xE9\r\n\x9F"), 1);
  EXPECT_EQ(editor.buffer.Encoding(), kEncodingAnsi);
  EXPECT_EQ(Lines(editor.buffer), (std::vector<std::u16string>{u"\u20ac caf\u00e9", u"\u0178"}));
  std::string bytes;
  ASSERT_EQ(editor.buffer.EncodeText(bytes), 1);
  EXPECT_EQ(bytes, "\x80 caf\xE9\r\n\x9F");
  // No best fit: a character outside the code page fails the save instead of becoming '?'.
  editor.SetText(u"\u0101");
  editor.buffer.SetEncoding(kEncodingAnsi);
  EXPECT_EQ(editor.buffer.EncodeText(bytes), 0);
  EXPECT_EQ(editor.buffer.LastErrorCode(), kErrorCharactersLost);
}

}  // namespace
}  // namespace zv::test
