/*
 * Holds one flag per page for whether it exists and one for whether it is on show, and turns an
 * array index into a tab position by counting the shown flags before it.
 */
#include "SheetPageSlots.h"

#include <algorithm>

SheetPageSlots::SheetPageSlots(const std::vector<bool>& present) : present_(present), shown_(present) {}

bool SheetPageSlots::present(long long index) const {
  return index >= 0 && index < static_cast<long long>(present_.size()) && present_[static_cast<size_t>(index)];
}

int SheetPageSlots::positionOf(long long index) const {
  // The range stops before the page itself, so its own flag does not matter: with pages 0 and 2
  // shown, page 2 sits at 1.
  return static_cast<int>(std::count(shown_.begin(), shown_.begin() + index, true));
}

std::optional<int> SheetPageSlots::Show(long long index) {
  if (!present(index) || shown_[static_cast<size_t>(index)])
    return std::nullopt;
  shown_[static_cast<size_t>(index)] = true;
  return positionOf(index);
}

std::optional<int> SheetPageSlots::Hide(long long index) {
  if (!Shown(index))
    return std::nullopt;
  shown_[static_cast<size_t>(index)] = false;
  return positionOf(index);
}

bool SheetPageSlots::Shown(long long index) const { return present(index) && shown_[static_cast<size_t>(index)]; }

int SheetPageSlots::ShownCount() const { return static_cast<int>(std::count(shown_.begin(), shown_.end(), true)); }
