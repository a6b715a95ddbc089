// What find and replace need of their window besides the owner's caret, selection and undo
// history (EditOwner): showing a match, the colour elements of a line, and the edit checks.
#pragma once

#include <cstdint>

namespace zv {

class C_Cursor;
class C_Line;

class SearchHost {
public:
  virtual ~SearchHost() = default;
  // Removes the drawn selection highlight, sets the selection anchor and end (announcing each
  // change) and moves the caret.
  virtual void Select(const C_Cursor& anchor, const C_Cursor& end, const C_Cursor& caret) = 0;
  // Brings the line's colour elements up to date (the colourer), for the one-element option.
  virtual void ScanLine(C_Line& /*line*/) {}
  // The host-edit check for every line of a range about to be replaced; false refuses it.
  virtual bool CanEditLines(int32_t /*first*/, int32_t /*last*/) { return true; }
  // Replace-all silences the refusal beep for its loop.
  virtual void SetRefusalBeep(bool /*on*/) {}
};

}  // namespace zv
