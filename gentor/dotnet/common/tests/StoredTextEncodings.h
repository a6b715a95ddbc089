// A text as the files the targets read were stored over the years: UTF-8 with and without its
// byte-order mark, UTF-16LE after its mark, and ANSI (Windows-1252). The text holds letters of
// Latin-1 only, so every form can hold it.
#pragma once

#include <string>
#include <vector>

struct StoredText {
  const char* Encoding;
  std::string Bytes;
};

inline std::vector<StoredText> StoredTextEncodings(const std::u16string& text) {
  std::string utf8, utf16 = "\xFF\xFE", ansi;
  for (char16_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
    ansi += static_cast<char>(c);
  }
  return {{"UTF-8", utf8}, {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8}, {"UTF-16LE with its mark", utf16},
          {"ANSI", ansi}};
}
