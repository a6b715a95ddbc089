/*
 * Moves texts between dialog controls and UTF-16 strings, and brings typed paths into their stored
 * form.
 */
#include "PageControls.h"

#include <algorithm>
#include <vector>

#include "host/genshared.h"

// A missing control gives none and an empty one gives an empty text; ControlTextOrEmpty drops that
// difference.
std::optional<std::u16string> ControlText(HWND dialog, int id, int limit) {
  HWND control = dialog ? GetDlgItem(dialog, id) : nullptr;
  if (!control)
    return std::nullopt;
  std::vector<wchar_t> buffer(static_cast<size_t>(limit) + 1, L'\0');
  const int length = GetWindowTextW(control, buffer.data(), limit + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<size_t>(length > 0 ? length : 0));
}

std::u16string ControlTextOrEmpty(HWND dialog, int id, int limit) {
  return ControlText(dialog, id, limit).value_or(std::u16string());
}

void SetControlText(HWND dialog, int id, std::u16string_view text) {
  // A view need not end in a null, which SetDlgItemTextW requires.
  const std::u16string copy(text);
  SetDlgItemTextW(dialog, id, reinterpret_cast<const wchar_t*>(copy.c_str()));
}

void SetControlText(HWND dialog, int id, const char16_t* text) {
  SetControlText(dialog, id, std::u16string_view(text ? text : u""));
}

// The third state of a three-state box counts as not checked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::u16string NormalizedPath(std::u16string text) {
  ZVGenNormalizePath(text.data());  // in place; the text never grows
  // The normaliser may shorten the text in place; without the cut, the null and the old tail would
  // stay in the string.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

std::u16string NormalizedLocalPath(std::u16string text) {
  text = NormalizedPath(std::move(text));
  std::replace(text.begin(), text.end(), u'/', u'\\');
  return text;
}
