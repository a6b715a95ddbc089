// One user step. Every record made while an UndoGroup lives is undone and redone together; the
// group ends in the destructor, so no return or exception between the two leaves it open (an
// open group would swallow every later edit into the same step). Groups nest: only the
// outermost one makes a step. A null history makes the guard do nothing.
#pragma once

#include "text/UndoHistory.h"

namespace zv {

class UndoGroup {
  UndoHistory* history_;

public:
  explicit UndoGroup(UndoHistory* history) noexcept : history_(history) {
    if (history_)
      history_->BeginGroup();
  }
  ~UndoGroup() {
    if (history_)
      history_->EndGroup();
  }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;
};

}  // namespace zv
