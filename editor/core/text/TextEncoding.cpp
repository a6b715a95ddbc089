#include "text/TextEncoding.h"

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"
#include "text/Utf8.h"

namespace zv {

FileForm FileFormOf(int32_t encoding) noexcept {
  if (encoding & kEncodingAnsi)
    return {FileForm::Ansi, {}};
  if (encoding & kEncodingUtf8)
    return {FileForm::Utf8, "\xEF\xBB\xBF"};
  if (encoding & kEncodingUtf16Be)
    return {FileForm::Utf16Be, "\xFE\xFF"};
  return {FileForm::Utf16Le, encoding & kEncodingUtf16LeMark ? std::string_view("\xFF\xFE") : std::string_view()};
}

bool AppendEncoded(std::string& out, std::u16string_view text, FileForm::Data data, const AnsiCodePage& codePage) {
  switch (data) {
    case FileForm::Ansi: {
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
      bool big = data == FileForm::Utf16Be;
      size_t at = out.size();
      out.resize(at + text.size() * 2);
      for (char16_t c : text) {
        out[at++] = static_cast<char>(big ? c >> 8 : c & 0xFF);
        out[at++] = static_cast<char>(big ? c & 0xFF : c >> 8);
      }
      return true;
    }
  }
  return false;
}

}  // namespace zv
