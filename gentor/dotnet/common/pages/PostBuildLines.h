// The Post-build page's list rules: which lines are stored and which moves are possible.
#pragma once

#include <string>
#include <vector>

// The lines stored for the list's entries, in order. An entry without text (or of blanks only)
// is left out: the property stream ends a list at its first empty line, so storing one would
// lose every line after it.
std::vector<std::u16string> StoredPostBuildLines(const std::vector<std::u16string>& entries);

struct PostBuildButtons {
  bool DeleteAndEdit;
  bool MoveUp;
  bool MoveDown;
};

// The buttons for `selected` selected entries of `count`, the first selected at `first`.
PostBuildButtons PostBuildButtonState(int selected, int first, int count) noexcept;

// Moves the entry at `index` one place up (-1) or down (+1); the new index, or `index` when the
// move is not possible.
int MovePostBuildLine(std::vector<std::u16string>& entries, int index, int step);
