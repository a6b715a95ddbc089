// Texts of the deliverable's string table, and message boxes made of them.
#pragma once

#include <windows.h>

#include <string>

// String `id` (at most `limit` characters); empty when it is missing.
std::u16string ModuleText(int id, int limit = 1023);
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// A message box with the text and the caption of string `captionId`.
int ShowMessage(HWND owner, const std::u16string& text, int captionId, UINT flags);
