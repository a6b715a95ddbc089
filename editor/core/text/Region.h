// An ordered pair of Locations: the text between them can be deleted (into a detached buffer
// kept by the undo record), shifted by indent units, or copied out with CR LF between lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/Location.h"

namespace zv {

class Region {
  Location start_;
  Location end_;

  // The earlier place becomes the start.
  void Order();
  // Adds the cursors and locations held by the blocks from the start's to the end's.
  void CountPositions(size_t& cursors, size_t& locations) const noexcept;

public:
  // The earlier of the two becomes the start (equal positions: the first given).
  Region(const Location& a, const Location& b);
  Region(const C_Cursor& a, const C_Cursor& b);

  Location& Start() noexcept { return start_; }
  Location& End() noexcept { return end_; }
  const Location& Start() const noexcept { return start_; }
  const Location& End() const noexcept { return end_; }

  // Removes the text between start and end and records an UndoDeleteRegion; answers 1.
  // Afterwards the end, and every cursor that was inside, is where the text was taken out (the
  // start of whole lines removed is the end of the line before them, where undo puts them back).
  // The line where the text is taken out is given room for more characters (so that what is
  // typed over the text goes in without memory). With keepBreak the text is replaced by a line
  // break, made by the same splits (no undo record for the break), and the end is at its next line.
  int32_t Delete(int32_t room = 0, bool keepBreak = false);
  // Replaces the text between start and end by the text (line breaks allowed, tabs as they are),
  // recording the deletion and the insertion; answers 1, with after behind the new text. Whole or
  // not at all: everything the insertion needs is made before anything is taken out.
  int32_t Replace(std::u16string_view text, C_Cursor& after);
  // Moves the text between start and end to the place of from (outside them), recording the
  // deletion and the insertion; answers 1, with from and after around the moved text. Whole or not
  // at all, as Replace.
  int32_t Move(C_Cursor& from, C_Cursor& after);
  // Shifts the indentation of the region's lines by units indent units (within one undo group);
  // answers the change of column for a caret forming an empty region.
  int32_t Shift(int32_t units);
  // The text with CR LF between lines, NUL-terminated, cut to the capacity; answers the
  // characters copied (without the NUL).
  int32_t CopyText(char16_t* buffer, int32_t capacity) const;
  // Bytes that CopyText needs in full: (characters + line breaks x 2 + 1) x 2.
  int32_t TextSize() const;
  std::u16string Text() const;
};

}  // namespace zv
