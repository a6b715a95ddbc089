// Reading a whole text file for a caller that wants wide text, whatever encoding the file was
// stored in: UTF-16 after its byte-order mark, UTF-8 with or without one, else the ANSI code page
// (the form older files were written in).
#include <windows.h>

#include <cstring>
#include <string>

#include "host/hostshared.h"

namespace {

// The bytes from the file's position to its end; false when they cannot all be read.
bool readRest(HANDLE file, std::string& bytes) {
  LARGE_INTEGER size{};
  LARGE_INTEGER at{};
  if (!GetFileSizeEx(file, &size) || !SetFilePointerEx(file, LARGE_INTEGER{}, &at, FILE_CURRENT))
    return false;
  const LONGLONG left = size.QuadPart - at.QuadPart;
  // The block holds twice the size plus a terminator in 32 bits.
  if (left < 0 || left > 0x7FFFFFFELL)
    return false;
  try {
    bytes.resize(static_cast<std::size_t>(left));
  } catch (...) {
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD read = 0;
    if (!ReadFile(file, &bytes[done], static_cast<DWORD>(bytes.size() - done), &read, nullptr) || read == 0)
      return false;
    done += read;
  }
  return true;
}

bool startsWith(const std::string& bytes, const char* mark) { return bytes.rfind(mark, 0) == 0; }

// The text of `bytes` into `into` (room for twice as many characters as bytes): its length.
std::uint32_t decode(const std::string& bytes, char16_t* into) {
  if (startsWith(bytes, "\xFF\xFE")) {
    const std::size_t chars = (bytes.size() - 2) / 2;
    std::memcpy(into, bytes.data() + 2, chars * sizeof(char16_t));
    return static_cast<std::uint32_t>(chars);
  }
  const std::size_t skip = startsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  const char* text = bytes.data() + skip;
  const int count = static_cast<int>(bytes.size() - skip);
  if (count == 0)
    return 0;
  auto* wide = reinterpret_cast<wchar_t*>(into);
  // A marked file is UTF-8 whatever it holds; an unmarked one only when it is valid UTF-8.
  int chars = MultiByteToWideChar(CP_UTF8, skip ? 0 : MB_ERR_INVALID_CHARS, text, count, wide, count);
  if (chars <= 0 && !skip)
    chars = MultiByteToWideChar(CP_ACP, 0, text, count, wide, count);
  return chars > 0 ? static_cast<std::uint32_t>(chars) : 0;
}

}  // namespace

char16_t* ZVReadTextFile(void* pool, std::int32_t file, std::uint32_t* chars) {
  if (chars)
    *chars = 0;
  // ZVOpenFile's handle is one 32-bit word, as _lclose takes it.
  HANDLE handle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(file));
  std::string bytes;
  if (file == HFILE_ERROR || !readRest(handle, bytes))
    return nullptr;
  auto* text = static_cast<char16_t*>(ZVPoolAlloc(pool, static_cast<std::uint32_t>(bytes.size() * 2 + 2)));
  if (!text)
    return nullptr;
  const std::uint32_t length = decode(bytes, text);
  text[length] = 0;
  if (chars)
    *chars = length;
  return text;
}
