// One change to the text, reported once to the window that watches the store.
//
// An edit at the store's surface (a typed character, a line break, a deletion, a region edit, one
// undo or redo step) may be made of several smaller steps. The store collects what they did into
// one record and hands it over when the outermost step ends, so the window sets its modified flag
// and recolours from one place, after the text is final and before any changed line is scanned
// again (a line's old colouring is still there to compare with).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class C_Line;

struct TextChange {
  struct Line {
    C_Line* line = nullptr;
    // Made by a line break: its start state is the end state of the entry before it.
    bool added = false;
  };
  // The changed lines still in the text, each once, in the order they first changed.
  std::vector<Line> lines;
  // Old copies of lines that lost characters before they had ever been scanned.
  std::vector<std::unique_ptr<C_Line>> unscannedBefore;
  int32_t inserted = 0;   // characters put into lines
  int32_t deleted = 0;    // characters taken out of lines
  int32_t lineDelta = 0;  // lines gained (or lost, negative)
  bool modified = false;  // an undo record went in: the text differs from what was saved
  bool recolour = false;  // a region edit: colouring starts its pass again

  bool Empty() const noexcept {
    return lines.empty() && unscannedBefore.empty() && !modified && !recolour && lineDelta == 0;
  }
};

// What watches the store: one call per change.
class ChangeWatcher {
public:
  virtual ~ChangeWatcher() = default;
  // The default drops the colouring of the changed lines (a new line starts in state 0).
  virtual void TextChanged(TextChange& change);
};

// What a store without a colouring window does with a change: the lines lose their elements.
void DropColouring(TextChange& change) noexcept;

}  // namespace zv
