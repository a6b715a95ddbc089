/*
 * Answers the view's right-to-left questions by asking Windows on every call, through one shared
 * object that holds no state.
 */
#include "WindowsTextDirection.h"

#include <windows.h>

namespace zv {

const WindowsTextDirection& WindowsTextDirection::Instance() {
  static const WindowsTextDirection system;
  return system;
}

bool WindowsTextDirection::MidEastEnabled() const { return GetSystemMetrics(SM_MIDEASTENABLED) != 0; }

uint16_t WindowsTextDirection::KeyboardPrimaryLanguage() const {
  return PRIMARYLANGID(LOWORD(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0))));
}

void WindowsTextDirection::MarkRightToLeft(std::u16string_view text, std::vector<char>& marks) const {
  std::vector<WORD> types(text.size(), 0);
  // Empty text or a failed call leaves marks untouched; otherwise marks must already hold at least
  // text.size() entries, since it is written by index.
  if (text.empty() || !GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE2, reinterpret_cast<const wchar_t*>(text.data()),
                                        static_cast<int>(text.size()), types.data()))
    return;
  for (size_t i = 0; i < text.size(); ++i)
    marks[i] = types[i] == C2_RIGHTTOLEFT;
}

}  // namespace zv
