// Loading and saving text files, and inserting files and strings at a cursor.
//
// A load reads the whole file and builds the new text in a separate buffer, so a failed load
// leaves the text as it was. A save writes a temporary file beside the target and moves it into
// place, so a failed save leaves the old file whole.
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/TextDecoding.h"
#include "text/TextEncoding.h"

namespace zv {

namespace {

bool ReadWholeFile(const std::u16string& path, std::string& bytes) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in)
    return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0)
    return false;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

bool WriteReplacing(const std::u16string& path, const std::string& bytes) {
  std::filesystem::path target(path);
  std::filesystem::path temp = target;
  temp += ".~save";
  std::error_code error;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) {
      std::filesystem::remove(temp, error);
      return false;
    }
  }
  std::filesystem::rename(temp, target, error);
  if (error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

// Builds lines into a buffer by growth rule 1.
DecodedText DecodeInto(Buffer& into, std::string_view bytes, const DetectedEncoding& detected, const AnsiCodePage& codePage) {
  return DecodeLines(bytes, detected, codePage, [&into](std::u16string_view line) {
    into.AppendLine(std::make_unique<C_Line>(line));
  });
}

}  // namespace

int32_t Buffer::LoadBytes(std::string_view bytes) {
  try {
    DetectedEncoding detected = DetectEncoding(bytes);
    Buffer loaded(owner_, NoBlocks{});
    DecodedText decoded = DecodeInto(loaded, bytes, detected, CodePage());
    if (!decoded.anyCharacter)
      loaded.Clear();
    else if (!finalLineEnd_ && decoded.endsWithBreak)
      loaded.AppendLine(std::make_unique<C_Line>(u""));
    AdoptBlocks(loaded);
    encoding_ = detected.encoding;
    widest_ = loaded.widest_;
    WidthChanged();
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t Buffer::Load(const std::u16string& path) {
  std::string bytes;
  try {
    if (!ReadWholeFile(path, bytes))
      return 0;
  } catch (const std::exception&) {
    return 0;
  }
  return LoadBytes(bytes);
}

int32_t Buffer::EncodeText(std::string& out) {
  FileForm form = FileFormOf(encoding_);
  const AnsiCodePage& codePage = CodePage();
  std::u16string_view lineEnd = u"\r\n";
  out.assign(form.mark);
  bool first = true;
  for (auto& block : blocks_)
    for (auto& line : block->lines) {
      if (!first && !finalLineEnd_)
        AppendEncoded(out, lineEnd, form.data, codePage);
      first = false;
      if (!AppendEncoded(out, line->View(), form.data, codePage)) {
        lastError_ = kErrorCharactersLost;
        return 0;
      }
      if (finalLineEnd_)
        AppendEncoded(out, lineEnd, form.data, codePage);
    }
  return 1;
}

int32_t Buffer::Save(const std::u16string& path) {
  try {
    std::string bytes;
    if (!EncodeText(bytes))
      return 0;
    if (!WriteReplacing(path, bytes)) {
      lastError_ = kErrorCannotWrite;
      return 0;
    }
    lastError_ = kErrorNone;
    return 1;
  } catch (const std::exception&) {
    lastError_ = kErrorCannotWrite;
    return 0;
  }
}

void Buffer::SetEncoding(int32_t encoding) noexcept {
  bool known = encoding == kEncodingAnsi || encoding == kEncodingUtf8 || encoding == kEncodingUtf16LeMark ||
               encoding == kEncodingUtf16BeMark;
  encoding_ = known ? encoding : kEncodingUtf16Le;
}

int32_t Buffer::SaveEncoded(const std::u16string& path, int32_t encoding) {
  SetEncoding(encoding);
  return Save(path);
}

int32_t Buffer::InsertFile(const std::u16string& path, C_Cursor& at, C_Cursor* end) {
  try {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
      return 0;
    Buffer inserted(owner_, NoBlocks{});
    DecodedText decoded = DecodeInto(inserted, bytes, DetectEncoding(bytes), CodePage());
    if (decoded.endsWithBreak)
      inserted.AppendLine(std::make_unique<C_Line>(u""));
    if (inserted.BlockCount() == 0)
      inserted.Clear();
    return InsertBuffer(at, inserted, end);
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t Buffer::InsertString(std::u16string_view text, C_Cursor& at, C_Cursor* end) {
  try {
    Buffer inserted(owner_, NoBlocks{});
    size_t start = 0;
    for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos; lf = text.find(u'\n', start)) {
      size_t stop = lf > start && text[lf - 1] == u'\r' ? lf - 1 : lf;
      inserted.AppendLine(std::make_unique<C_Line>(text.substr(start, stop - start)));
      start = lf + 1;
    }
    inserted.AppendLine(std::make_unique<C_Line>(text.substr(start)));
    return InsertBuffer(at, inserted, end);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t Buffer::InsertString(const char16_t* text, C_Cursor& at, C_Cursor* end) {
  return InsertString(text ? std::u16string_view(text) : std::u16string_view(), at, end);
}

}  // namespace zv
