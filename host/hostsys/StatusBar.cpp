// The frame's status bar for painter windows: the stand-in keeps the last layout a painter gave
// it, in a text a test can read.
#include <windows.h>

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

}  // namespace

void ZVStatusCreate(ZVHostFrame*, ZVHWND, const void* layout) {
  if (!layout)
    return;
  const auto* record = static_cast<const unsigned char*>(layout);
  std::u16string text = number(field(record, 0));
  const std::int32_t count = field(record, 4);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = 8 + 16 * static_cast<std::size_t>(i);
    const char16_t* paneText = nullptr;
    std::memcpy(&paneText, record + at + 8, sizeof paneText);
    text += u"|" + number(field(record, at)) + u"," + number(field(record, at + 4)) + u"," + number(field(record, at + 12)) + u"," +
            (paneText ? paneText : u"");
  }
  std::lock_guard<std::mutex> hold(lock);
  ++layouts;
  lastLayout() = text;
}

void ZVStatusSetText(ZVHostFrame*, ZVHWND, std::int32_t, ZVIString*) {}
void ZVStatusSetWidth(ZVHostFrame*, ZVHWND, std::int32_t, std::int32_t) {}

std::int32_t ZVStubStatusLayout(char16_t* into, std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(lock);
  if (into && capacity > 0)
    into[lastLayout().copy(into, static_cast<std::size_t>(capacity - 1))] = 0;
  return layouts;
}
