// The frame's status bar for painter windows: each layout a painter gives is drawn in the status
// bar the frame keeps at the bottom of its main window (a common-controls status bar, part 0 the
// free first pane, then one part per pane), and each text it sets goes into its part. The stand-in
// also keeps the last layout in a text a test can read.
#include <windows.h>

#include <commctrl.h>
#include <vector>

#include "host/ZVHostFrame.h"
#include "host/ZVIString.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "host/hostsys.h"
#include "hostsysControl.h"

namespace {

std::mutex lock;
std::int32_t layouts = 0;
std::u16string& lastLayout() {
  static std::u16string text;
  return text;
}

std::int32_t field(const unsigned char* record, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

std::u16string number(std::int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The status bar the frame keeps in its main window; none when the frame has none.
HWND statusBarOf(ZVHostFrame* frame) {
  return frame && frame->MainWindow ? FindWindowExW(static_cast<HWND>(frame->MainWindow), nullptr, STATUSCLASSNAMEW, nullptr)
                                    : nullptr;
}

void setPartText(HWND bar, std::int32_t part, const char16_t* text) {
  SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text ? text : u""));
}

}  // namespace

void ZVStatusCreate(ZVHostFrame* frame, ZVHWND, const void* layout) {
  if (!layout)
    return;
  const auto* record = static_cast<const unsigned char*>(layout);
  const std::int32_t free = field(record, 0);
  std::u16string text = number(free);
  const std::int32_t count = field(record, 4);
  std::vector<int> edges{free < 0 ? 0 : free};
  std::vector<const char16_t*> texts{u""};
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = 8 + 16 * static_cast<std::size_t>(i);
    const char16_t* paneText = nullptr;
    std::memcpy(&paneText, record + at + 8, sizeof paneText);
    text += u"|" + number(field(record, at)) + u"," + number(field(record, at + 4)) + u"," + number(field(record, at + 12)) + u"," +
            (paneText ? paneText : u"");
    edges.push_back(std::max(edges.back(), field(record, at) + field(record, at + 4)));
    texts.push_back(paneText);
  }
  if (HWND bar = statusBarOf(frame)) {
    SendMessageW(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (std::size_t part = 0; part < texts.size(); ++part)
      setPartText(bar, static_cast<std::int32_t>(part), texts[part]);
  }
  std::lock_guard<std::mutex> hold(lock);
  ++layouts;
  lastLayout() = text;
}

void ZVStatusSetText(ZVHostFrame* frame, ZVHWND, std::int32_t index, ZVIString* text) {
  const char16_t* chars = nullptr;
  if (text && text->GetText(&chars) < 0)
    chars = nullptr;
  if (HWND bar = statusBarOf(frame); bar && index >= 0)
    setPartText(bar, index + 1, chars);
}
void ZVStatusSetWidth(ZVHostFrame*, ZVHWND, std::int32_t, std::int32_t) {}

std::int32_t ZVStubStatusLayout(char16_t* into, std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(lock);
  if (into && capacity > 0)
    into[lastLayout().copy(into, static_cast<std::size_t>(capacity - 1))] = 0;
  return layouts;
}
