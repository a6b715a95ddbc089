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
// The same for a path of this machine (not an address or an FTP folder): typed forward slashes
// become the system's backslashes, so the path is stored relative to the target folder as the
// others are. A path already in that form comes back unchanged.
std::u16string NormalizedLocalPath(std::u16string text);
