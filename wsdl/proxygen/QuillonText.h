// Small text rules of generated Quillon source.
#pragma once

#include <string>

// A document text made safe between double quotes of a Quillon string literal: Quillon's tilde
// escape for "~", '"' and control characters ("~~", "~\"", "~n", "~t", ...). With
// escapeSingleQuote, "'" becomes "~'" as well (values that the run time reads between single
// quotes). Text without those characters comes back unchanged.
std::u16string QuillonLiteralText(const std::u16string& text, bool escapeSingleQuote = false);

// Every character outside the identifier alphabet replaced by "_": what a name taken from a
// document needs to be an identifier, and all it can be. The alphabet: letters and digits,
// "_", "$", "#", "%", "-", and characters beyond ASCII other than controls; "." with keepDots.
// Ordinary names (letters, digits, "_", "-") come back unchanged.
std::u16string IdentifierText(std::u16string text, bool keepDots = false);

// Whether the character belongs to that alphabet (without ".").
bool IsIdentifierCharacter(char16_t c);

// A whole identifier from IdentifierText that can begin a declaration: one that begins with a
// digit or with "$", "#", "%" or "-" gets "ws_" in front, as a reserved word does. Others come
// back unchanged.
std::u16string IdentifierStart(std::u16string identifier);

// Every "/", "\" and "." replaced by "_", only outside double-quoted stretches of the text (a
// tilde-escaped quote inside one does not end it).
std::u16string IdentifierTextOutsideQuotes(std::u16string text);
