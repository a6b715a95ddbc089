// Test helper: cuts a whole line into elements the way the editor does, through any scanner
// entry point (the portable Scanner or a DLL's exported function).
#pragma once

#include "scanner.h"

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

struct Element {
  int32_t style;
  int32_t start;
  int32_t length;
  bool operator==(const Element& other) const {
    return style == other.style && start == other.start && length == other.length;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Element& e) {
  return out << "{style " << e.style << ", at " << e.start << ", length " << e.length << "}";
}

struct ScannedLine {
  std::vector<Element> elements;
  std::vector<int32_t> flags;  // the flag after each element
  uint32_t endState = 0;
  bool advanced = true;        // every answer stayed inside the line and moved forward
};

template <typename ScanFn>
ScannedLine scanLine(ScanFn scan, std::u16string_view line, uint32_t startState) {
  ScannedLine out;
  uint32_t state = startState;
  const int32_t length = static_cast<int32_t>(line.size());
  int32_t flag = 0;
  if (length == 0) {
    int32_t position = 0;
    scan(&state, line.data(), 0, &position, &flag);
  }
  for (int32_t position = 0; position < length; ++position) {
    const int32_t start = position;
    flag = 0;
    const int32_t style = scan(&state, line.data(), length, &position, &flag);
    if (position < start || position >= length) {
      out.advanced = false;
      break;
    }
    out.elements.push_back({style, start, position - start + 1});
    out.flags.push_back(flag);
  }
  out.endState = state;
  return out;
}

// The same through the portable scanner.
inline ScannedLine scanLine(const wedit::Scanner& scanner, std::u16string_view line, uint32_t startState) {
  return scanLine([&](uint32_t* s, const char16_t* t, int32_t n, int32_t* p, int32_t* f) {
    return scanner.scanElement(s, t, n, p, f);
  }, line, startState);
}

// (style, length) pairs, the form the tables below are written in.
struct Piece {
  int32_t style;
  int32_t length;
};

inline std::vector<Element> elementsOf(std::initializer_list<Piece> pieces) {
  std::vector<Element> out;
  int32_t at = 0;
  for (const Piece& p : pieces) {
    out.push_back({p.style, at, p.length});
    at += p.length;
  }
  return out;
}
