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
      out += zv::format(u"~h%02X", static_cast<unsigned>(c));
    }
  }
  return out;
}

std::u16string IdentifierText(std::u16string text) {
  for (char16_t& c : text)
    if (IsPathCharacter(c))
      c = u'_';
  return text;
}

std::u16string IdentifierTextOutsideQuotes(std::u16string text) {
  bool outside = true;
  for (char16_t& c : text) {
    if (c == u'"')
      outside = !outside;
    else if (outside && IsPathCharacter(c))
      c = u'_';
  }
  return text;
}
