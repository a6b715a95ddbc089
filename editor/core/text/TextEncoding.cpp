/*
 * Turns the editor's UTF-16 text into file bytes in two steps: the encoding flags choose a form
 * and its byte-order mark, then text is appended in that form. Appending never writes the mark, so
 * a caller that wants it puts it in first.
 */
#include "text/TextEncoding.h"

#include <zv/utf8.h>

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"

namespace zv {

FileForm FileFormOf(int32_t encoding) noexcept {
  if (encoding & kEncodingAnsi)
    return {FileForm::Ansi, {}};
  if (encoding & kEncodingUtf8)
    return {FileForm::Utf8, "\xEF\xBB\xBF"};
  if (encoding & kEncodingUtf16Be)
    return {FileForm::Utf16Be, "\xFE\xFF"};
  // Little-endian is what remains when no other flag is set, so flags of 0 give UTF-16 LE without
  // a mark.
  return {FileForm::Utf16Le, encoding & kEncodingUtf16LeMark ? std::string_view("\xFF\xFE") : std::string_view()};
}

bool AppendEncoded(std::string& out, std::u16string_view text, FileForm::Data data, const AnsiCodePage& codePage) {
  switch (data) {
    case FileForm::Ansi: {
      if (out.empty())
        return codePage.FromWide(text, out);
      // With bytes already in out, the conversion goes through a string of its own, so a failure
      // leaves them untouched.
      std::string bytes;
      if (!codePage.FromWide(text, bytes))
        return false;
      out += bytes;
      return true;
    }
    case FileForm::Utf8:
      Utf8AppendWide(out, text);
      return true;
    case FileForm::Utf16Be:
    case FileForm::Utf16Le: {
      // Every unit is swapped for big-endian, byte-order marks inside the text included.
      size_t at = out.size();
      out.resize(at + text.size() * 2);
      char* p = out.data() + at;
      // Offset of the high byte in each pair: U+0041 becomes 00 41 with 0, 41 00 with 1.
      int high = data == FileForm::Utf16Be ? 0 : 1;
      for (size_t i = 0; i < text.size(); ++i) {
        p[2 * i + high] = static_cast<char>(text[i] >> 8);
        p[2 * i + 1 - high] = static_cast<char>(text[i] & 0xFF);
      }
      return true;
    }
  }
  return false;
}

}  // namespace zv
