/*
 * Copies one string resource out of genshared's module; an id that cannot be loaded gives an empty
 * string.
 */
#include "GenSharedText.h"

#include <windows.h>

#include "host/genshared.h"
#include "zv/wtext.h"

std::u16string GenSharedText(unsigned id) {
  const wchar_t* text = nullptr;
  // A buffer size of 0 makes LoadStringW answer a pointer to the resource itself, which need not
  // end in a null: the length bounds the copy.
  int length = LoadStringW(static_cast<HINSTANCE>(h_ZVBaseGenInstance), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::u16string(zv::u16(text), static_cast<size_t>(length)) : std::u16string();
}
