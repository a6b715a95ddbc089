// Test helper: while it lives, the C library classifies wide characters by Unicode, as the
// Windows C runtime always does.
#pragma once

#include <clocale>
#include <string>

class UnicodeLetters {
  std::string previous_;

public:
  UnicodeLetters() {
#ifndef _WIN32
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
  }
  ~UnicodeLetters() {
#ifndef _WIN32
    std::setlocale(LC_CTYPE, previous_.c_str());
#endif
  }
  UnicodeLetters(const UnicodeLetters&) = delete;
  UnicodeLetters& operator=(const UnicodeLetters&) = delete;
};
