// Reading and writing a page's controls as wide texts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The control's text (at most `limit` characters); none when the control does not exist.
std::optional<std::u16string> ControlText(HWND dialog, int id, int limit = 1023);
std::u16string ControlTextOrEmpty(HWND dialog, int id, int limit = 1023);
void SetControlText(HWND dialog, int id, std::u16string_view text);
void SetControlText(HWND dialog, int id, const char16_t* text);  // null: empty
bool IsChecked(HWND dialog, int id);

// A path text as genshared normalises a typed path before it is stored (the blanks around it
// go). Both targets pass every stored path through this one rule: a path that was not changed
// keeps its stored form, separators and all.
std::u16string NormalizedPath(std::u16string text);
