// Which of a property sheet's pages are on show, and where each sits among the shown tabs.
//
// A sheet names its pages by their place in its page array; the window holds only the pages on
// show, in array order, so a page's tab position is the number of shown pages before it. A place
// without a page is never shown.
#pragma once

#include <optional>
#include <vector>

class SheetPageSlots {
public:
  // All present pages start on show.
  explicit SheetPageSlots(const std::vector<bool>& present);

  // The tab position at which page `index` is to be inserted; none when it is shown already,
  // absent or out of range. The page counts as shown afterwards.
  std::optional<int> Show(long long index);
  // The tab position from which page `index` is to be removed; none when it is hidden already,
  // absent or out of range. The page counts as hidden afterwards.
  std::optional<int> Hide(long long index);
  bool Shown(long long index) const;
  int ShownCount() const;

private:
  bool present(long long index) const;
  int positionOf(long long index) const;

  std::vector<bool> present_;
  std::vector<bool> shown_;
};
