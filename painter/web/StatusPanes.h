// The status panes that an editor view shows through its painter: the panes' widths and texts,
// and their layout against the width of the IDE's status bar. Indexes outside the panes are
// refused, never followed.
//
// Layout: the free first pane takes what the panes leave (total - 4 per pane - their widths);
// pane 0 starts 2 after it, each further pane 2 after the end of the one before. A text reaches
// the layout cut to 259 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct StatusPane {
  std::int32_t Width = 0;
  std::u16string Text;
  std::int32_t Third = 1;  // SetPaneWidth's last width; the layout flags a pane whose value is 0
};

struct StatusLayoutPane {
  std::int32_t Left;
  std::int32_t Width;
  std::u16string Text;
  std::int32_t Flag;  // 1 when the pane's third value is 0
};

struct StatusLayout {
  std::int32_t FreeWidth;
  std::vector<StatusLayoutPane> Panes;
};

constexpr std::size_t kMaxPaneTextChars = 259;

class StatusPaneSet {
public:
  // A different count makes new, empty panes; the same count keeps the texts. The widths are
  // then copied in order.
  void SetPanes(std::size_t count, const std::int32_t* widths);
  bool SetText(std::size_t index, std::u16string text);  // false: no such pane
  bool SetWidth(std::size_t index, std::int32_t width);   // false: no such pane
  std::size_t Count() const noexcept { return panes_.size(); }
  const std::vector<StatusPane>& Panes() const noexcept { return panes_; }

private:
  std::vector<StatusPane> panes_;
};

StatusLayout LayOutStatusPanes(std::int32_t totalWidth, const std::vector<StatusPane>& panes);
