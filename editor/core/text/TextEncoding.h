// Writing the editor's text in the encodings a file may be saved in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

class AnsiCodePage;

// How a set of encoding flags is written: ANSI wins, then UTF-8, then big-endian; the mark
// follows the same order, with flag 8 adding the little-endian mark.
struct FileForm {
  enum Data { Ansi, Utf8, Utf16Be, Utf16Le } data;
  std::string_view mark;
};
FileForm FileFormOf(int32_t encoding) noexcept;

// Appends the text in the form; false (with out partly written) when an ANSI conversion fails.
bool AppendEncoded(std::string& out, std::u16string_view text, FileForm::Data data, const AnsiCodePage& codePage);

}  // namespace zv
