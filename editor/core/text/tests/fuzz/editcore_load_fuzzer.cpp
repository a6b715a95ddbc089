// Loads arbitrary bytes as a text file, checks the store, and saves the text in every encoding.
// Where the encoding can hold any text (UTF-8 and UTF-16 with a mark) the saved bytes must load
// back to the same text, lone surrogates aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/Buffer.h"

namespace {

bool HasLoneSurrogate(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i;
    else if (c >= 0xD800 && c <= 0xDFFF)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zv::Buffer buffer;
  buffer.SetFinalLineEnd(size % 2);
  if (buffer.LoadBytes(bytes) != 1 || buffer.LineCount() < 1)
    std::abort();
  int32_t next = 0;
  for (int32_t i = 0; i < buffer.BlockCount(); ++i) {
    const zv::Fcb& block = *buffer.Block(i);
    if (block.FirstLine() != next || block.Count() < 1)
      std::abort();
    next += block.Count();
  }
  std::u16string text = buffer.Text();
  bool lone = HasLoneSurrogate(text);
  for (int32_t encoding : {zv::kEncodingAnsi, zv::kEncodingUtf8, zv::kEncodingUtf16LeMark, zv::kEncodingUtf16BeMark, zv::kEncodingUtf16Le}) {
    buffer.SetEncoding(encoding);
    std::string saved;
    int32_t done = buffer.EncodeText(saved);
    if (encoding == zv::kEncodingAnsi || lone || !done)
      continue;
    if (encoding == zv::kEncodingUtf8 || encoding == zv::kEncodingUtf16BeMark || encoding == zv::kEncodingUtf16LeMark) {
      zv::Buffer again;
      again.SetFinalLineEnd(buffer.FinalLineEnd());
      again.LoadBytes(saved);
      if (again.Text() != text)
        std::abort();
    }
  }
  return 0;
}
