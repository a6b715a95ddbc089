// The file filter of the IDE's editor: one text (a BSTR) of zero-terminated parts ended by an
// empty part, "HTML files\0*.htm;*.html\0\0". The file dialogs take the same parts, each with
// its zero, and one further zero at the end. The text is read only within its length, so a
// filter without its closing empty part ends where the text ends.
#pragma once

#include <cstddef>
#include <string>

std::u16string DialogFilter(const char16_t* text, std::size_t length);
