// A 1,000,000-character line scanned whole, as a window holds it before a keystroke: the tests
// and benchmarks of long-line editing start from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "LineScan.h"
#include "text/C_Line.h"

namespace zv::test {

struct ScannedLine {
  std::unique_ptr<C_Line> line;
  ElementList elements;
};

// `head`, then `unit` repeated until the line holds at least 1,000,000 characters.
inline ScannedLine LongScannedLine(wedit::ScanElementFn scan, std::u16string_view head, std::u16string_view unit) {
  std::u16string text(head);
  while (text.size() < 1'000'000)
    text += unit;
  ScannedLine scanned{C_Line::Make(text), {}};
  ScanLineElements(scan, scanned.line->View(), 0, scanned.elements);
  scanned.line->SetUnchangedBefore(scanned.line->Length());
  return scanned;
}

}  // namespace zv::test
