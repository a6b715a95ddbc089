// Loading and saving text files, and inserting files and strings at a cursor.
//
// A load reads the whole file and builds the new text in a separate buffer, so a failed load
// leaves the text as it was. A save goes through WriteReplacing (FileReplace.h), so a failed save
// leaves the old file whole.
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <system_error>

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/FileReplace.h"
#include "text/LineStore.h"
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

// Encodes the text (with the mark of its encoding) in runs of lines and their CR LF breaks, each
// run at once; answers kErrorNone, kErrorCharactersLost or, when the sink fails, kErrorCannotWrite.
int32_t EncodeRuns(const Buffer& buffer, const AnsiCodePage& codePage, const ByteSink& sink) {
  constexpr size_t kRunUnits = 1 << 15;
  FileForm form = FileFormOf(buffer.Encoding());
  bool finalLineEnd = buffer.FinalLineEnd() != 0;
  std::u16string run;
  std::string bytes(form.mark);
  run.reserve(kRunUnits);
  bytes.reserve(3 * kRunUnits);
  auto flush = [&]() -> int32_t {
    if (!AppendEncoded(bytes, run, form.data, codePage))
      return kErrorCharactersLost;
    run.clear();
    bool written = sink(bytes);
    bytes.clear();
    return written ? kErrorNone : kErrorCannotWrite;
  };
  bool first = true;
  for (int32_t i = 0; i < buffer.BlockCount(); ++i)
    for (auto& line : buffer.Block(i)->lines) {
      if (!first && !finalLineEnd)
        run += u"\r\n";
      first = false;
      run += line.View();
      if (finalLineEnd)
        run += u"\r\n";
      if (run.size() >= kRunUnits) {
        if (int32_t error = flush())
          return error;
      }
    }
  return flush();
}

// Builds lines into a buffer by growth rule 1, side by side in a store.
DecodedText DecodeInto(Buffer& into, std::string_view bytes, const DetectedEncoding& detected, const AnsiCodePage& codePage) {
  LineStore store;
  return DecodeLines(bytes, detected, codePage, [&into, &store](std::u16string_view line) {
    into.AppendLine(C_Line(store, line));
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
      loaded.AppendLine(C_Line());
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
  size_t units = 0;
  for (auto& block : blocks_)
    for (auto& line : block->lines)
      units += static_cast<size_t>(line.Length()) + 2;
  out.clear();
  out.reserve(units * (encoding_ & (kEncodingAnsi | kEncodingUtf8) ? 1 : 2) + 3);
  int32_t error = EncodeRuns(*this, CodePage(), [&out](std::string_view bytes) {
    out += bytes;
    return true;
  });
  if (error != kErrorNone) {
    lastError_ = error;
    return 0;
  }
  return 1;
}

// The text is encoded and written in runs: no copy of the whole file is held in memory.
int32_t Buffer::Save(const std::u16string& path) {
  try {
    lastError_ = WriteReplacing(path, [this](const ByteSink& sink) { return EncodeRuns(*this, CodePage(), sink); });
  } catch (const std::exception&) {
    lastError_ = kErrorCannotWrite;
  }
  return lastError_ == kErrorNone ? 1 : 0;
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
      inserted.AppendLine(C_Line());
    if (inserted.BlockCount() == 0)
      inserted.Clear();
    return InsertBuffer(at, inserted, end);
  } catch (const std::exception&) {
    return 0;
  }
}

void Buffer::AppendLines(std::u16string_view text) {
  LineStore store;
  size_t start = 0;
  for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos; lf = text.find(u'\n', start)) {
    size_t stop = lf > start && text[lf - 1] == u'\r' ? lf - 1 : lf;
    AppendLine(C_Line(store, text.substr(start, stop - start)));
    start = lf + 1;
  }
  AppendLine(C_Line(store, text.substr(start)));
}

int32_t Buffer::InsertString(std::u16string_view text, C_Cursor& at, C_Cursor* end) {
  try {
    Buffer inserted(owner_, NoBlocks{});
    inserted.AppendLines(text);
    return InsertBuffer(at, inserted, end);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t Buffer::InsertString(const char16_t* text, C_Cursor& at, C_Cursor* end) {
  return InsertString(text ? std::u16string_view(text) : std::u16string_view(), at, end);
}

}  // namespace zv
