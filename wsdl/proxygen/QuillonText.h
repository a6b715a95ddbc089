// Small text rules of generated Quillon source.
#pragma once

#include <string>

// A document text made safe between double quotes of a Quillon string literal: Quillon's tilde
// escape for "~", '"' and control characters ("~~", "~\"", "~n", "~t", ...). With
// escapeSingleQuote, "'" becomes "~'" as well (values that the run time reads between single
// quotes). Text without those characters comes back unchanged.
std::u16string QuillonLiteralText(const std::u16string& text, bool escapeSingleQuote = false);

// Every "/", "\" and "." replaced by "_": what a name taken from a document needs to be an
// identifier.
std::u16string IdentifierText(std::u16string text);

// The same, but only outside double-quoted stretches of the text.
std::u16string IdentifierTextOutsideQuotes(std::u16string text);
