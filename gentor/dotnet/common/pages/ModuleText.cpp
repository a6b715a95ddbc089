/*
 * Loads texts from the module's string table and shows message boxes captioned from it.
 */
#include "ModuleText.h"

#include <vector>

#include "ModuleInstance.h"

std::u16string ModuleText(int id, int limit) {
  std::vector<wchar_t> buffer(static_cast<size_t>(limit) + 1, L'\0');
  // The size passed counts the terminating null, hence limit + 1.
  const int n = LoadStringW(static_cast<HINSTANCE>(ModuleInstance), static_cast<UINT>(id), buffer.data(), limit + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<size_t>(n > 0 ? n : 0));
}

int ShowMessage(HWND owner, const std::u16string& text, int captionId, UINT flags) {
  return MessageBoxW(owner, Wide(text), Wide(ModuleText(captionId)), flags);
}
