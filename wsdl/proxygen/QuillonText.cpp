/*
 * Rewrites text one UTF-16 unit at a time for generated source: tilde escapes for literals,
 * underscores for identifiers. IdentifierText keeps the length, so distinct names can come out
 * equal. IdentifierTextOutsideQuotes works on text that already holds literals and relies on the
 * tilde escapes QuillonLiteralText writes to find where they end.
 */
#include "QuillonText.h"

#include <zv/format.h>

namespace {

struct ControlEscape {
  char16_t unit;
  char16_t letter;
};

constexpr ControlEscape kControlEscapes[] = {
    {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}, {u'\v', u'v'}, {u'\f', u'f'}, {u'\b', u'b'},
};

bool IsPathCharacter(char16_t c) { return c == u'/' || c == u'\\' || c == u'.'; }

}  // namespace

std::u16string QuillonLiteralText(const std::u16string& text, bool escapeSingleQuote) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'~' || c == u'"' || (escapeSingleQuote && c == u'\'')) {
      out += u'~';
      out += c;
      continue;
    }
    if (c >= 0x20 && c != 0x7F) {
      out += c;
      continue;
    }
    char16_t letter = 0;
    for (const ControlEscape& escape : kControlEscapes)
      if (escape.unit == c)
        letter = escape.letter;
    if (letter) {
      out += u'~';
      out += letter;
    } else {
      // Two hex digits are enough, since only units below 0x20 and 0x7F get here: 0x01 becomes
      // ~h01.
      out += zv::format(u"~h%02X", static_cast<unsigned>(c));
    }
  }
  return out;
}

bool IsIdentifierCharacter(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
    return true;
  // Units 0x80 to 0x9F miss this branch and fail the last test, so they become underscores.
  if (c >= 0xA0)
    return c != 0x2028 && c != 0x2029;  // line and paragraph separators end lines in some readers
  return c == u'_' || c == u'$' || c == u'#' || c == u'%' || c == u'-';
}

std::u16string IdentifierText(std::u16string text, bool keepDots) {
  for (char16_t& c : text)
    if (!IsIdentifierCharacter(c) && !(keepDots && c == u'.'))
      c = u'_';
  return text;
}

std::u16string IdentifierStart(std::u16string identifier) {
  const char16_t first = identifier.empty() ? u'\0' : identifier[0];
  const bool begins = first == u'_' || (IsIdentifierCharacter(first) && !(first >= u'0' && first <= u'9') &&
                                        first != u'$' && first != u'#' && first != u'%' && first != u'-');
  // "2nd" becomes "ws_2nd", while an empty identifier stays empty rather than turning into a bare
  // prefix.
  return begins || identifier.empty() ? identifier : u"ws_" + identifier;
}

std::u16string IdentifierTextOutsideQuotes(std::u16string text) {
  bool outside = true, escaped = false;
  for (char16_t& c : text) {
    // The unit after a tilde inside quotes is skipped, so in "a~"b.c" the middle quote leaves the
    // literal open and the dot stays.
    if (escaped)
      escaped = false;
    else if (!outside && c == u'~')
      escaped = true;
    else if (c == u'"')
      outside = !outside;
    else if (outside && IsPathCharacter(c))
      c = u'_';
  }
  return text;
}
