/*
 * Reads a whole file of limited size and returns it as UTF-16. The encoding is taken from a byte
 * order mark, else UTF-8 if the bytes are valid as such, else the ANSI code page. A file that
 * cannot be read gives nullopt, an empty one an empty text.
 */
#include "TextFileContent.h"

#include <windows.h>

#include <string>
#include <vector>

#include "ModuleText.h"

std::optional<std::u16string> ReadTextFileContent(const std::u16string& path, unsigned long maxBytes) {
  HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::nullopt;
  LARGE_INTEGER size{};
  std::vector<char> bytes;
  // The size is checked before the buffer is made, so an oversized file costs no memory.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= static_cast<LONGLONG>(maxBytes);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                           read == bytes.size());
  }
  CloseHandle(file);
  if (!ok)
    return std::nullopt;
  // The mark is skipped and an odd last byte dropped: 7 bytes give (7 - 2) / 2 = 2 characters.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  size_t skip = 0;
  UINT codePage = CP_ACP;
  if (bytes.size() >= 3 && std::string(bytes.data(), 3) == "\xEF\xBB\xBF") {
    skip = 3;
    codePage = CP_UTF8;
  } else if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                 0) > 0) {
    codePage = CP_UTF8;
  }
  const int count = static_cast<int>(bytes.size() - skip);
  // The first call only measures. A zero count is kept away from the function, which treats it as
  // an error.
  const int chars = count ? MultiByteToWideChar(codePage, 0, bytes.data() + skip, count, nullptr, 0) : 0;
  std::u16string text(static_cast<size_t>(chars), u'\0');
  if (chars)
    MultiByteToWideChar(codePage, 0, bytes.data() + skip, count, reinterpret_cast<wchar_t*>(&text[0]), chars);
  return text;
}
