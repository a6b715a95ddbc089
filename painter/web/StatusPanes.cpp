/*
 * Keeps the panes' widths and texts and computes where each pane sits in the status bar.
 */
#include "StatusPanes.h"

namespace {

// The host computes in 32 bits; so do these sums, wrapping instead of overflowing.
std::int32_t wrap(std::int64_t value) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void StatusPaneSet::SetPanes(std::size_t count, const std::int32_t* widths) {
  // With an unchanged count the panes keep their texts and third values; null widths leave the
  // widths alone too.
  if (count != panes_.size())
    panes_.assign(count, StatusPane{});
  for (std::size_t i = 0; widths && i < count; ++i)
    panes_[i].Width = widths[i];
}

bool StatusPaneSet::SetText(std::size_t index, std::u16string text) {
  if (index >= panes_.size())
    return false;
  panes_[index].Text = std::move(text);
  return true;
}

bool StatusPaneSet::SetWidth(std::size_t index, std::int32_t width) {
  if (index >= panes_.size())
    return false;
  // Stored apart from Width, so this call moves no pane and only decides the layout's flag.
  panes_[index].Third = width;
  return true;
}

// For a total of 500 and panes of 100 and 60, the free width is 500 - 8 - 160 = 332; the panes
// start at 334 and 334 + 2 + 100 = 436.
StatusLayout LayOutStatusPanes(std::int32_t totalWidth, const std::vector<StatusPane>& panes) {
  std::int64_t free = totalWidth - 4 * static_cast<std::int64_t>(panes.size());
  for (const StatusPane& pane : panes)
    free -= pane.Width;
  StatusLayout layout{wrap(free), {}};
  std::int64_t left = static_cast<std::int64_t>(layout.FreeWidth) + 2;
  for (const StatusPane& pane : panes) {
    layout.Panes.push_back({wrap(left), pane.Width, pane.Text.substr(0, kMaxPaneTextChars), pane.Third == 0 ? 1 : 0});
    left = static_cast<std::int64_t>(wrap(left)) + 2 + pane.Width;
  }
  return layout;
}
