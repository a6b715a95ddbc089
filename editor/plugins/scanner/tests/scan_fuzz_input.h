// The body of each scanner plug-in's fuzz target: the scanner over arbitrary text and state
// words, cut into lines and scanned as the editor does. Any answer outside the line or any
// sanitizer report is a fault.
#pragma once

#include "scanner.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace wedit {

inline void scanFuzzInput(const Scanner& scanner, const uint8_t* data, size_t size) {
  uint32_t state = 0;
  if (size >= 4) {
    std::memcpy(&state, data, 4);
    data += 4;
    size -= 4;
  }
  std::vector<char16_t> text(size / 2);
  if (!text.empty())
    std::memcpy(text.data(), data, text.size() * 2);
  size_t lineStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n')
      continue;
    // Exactly the line's characters, so that any read past its end is caught.
    std::vector<char16_t> line(text.begin() + static_cast<std::ptrdiff_t>(lineStart), text.begin() + static_cast<std::ptrdiff_t>(i));
    const int32_t length = static_cast<int32_t>(line.size());
    int32_t flag = 0, position = 0;
    if (length == 0)
      scanner.scanElement(&state, line.data(), 0, &position, &flag);
    for (position = 0; position < length; ++position) {
      const int32_t start = position;
      int32_t style = scanner.scanElement(&state, line.data(), length, &position, &flag);
      if (position < start || position >= length || style < 0 || style >= scanner.styleCount() || flag < 0 || flag > 1)
        std::abort();
    }
    scanner.rescanFile(line.data(), length);
    lineStart = i + 1;
  }
}

}  // namespace wedit
