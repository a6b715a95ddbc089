// The IDE's message box. The stand-in records each box and answers OK without showing it, so a
// test run never waits for a click.
#include <windows.h>

#include <mutex>
#include <string>

#include "host/hostsys.h"
#include "hostsysControl.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

std::mutex lock;
std::int32_t boxes = 0;
std::u16string& lastText() {
  static std::u16string text;
  return text;
}

}  // namespace

std::int32_t ZVMessageBox(ZVSession*, ZVHWND, const char16_t* caption, std::uint32_t, ZVHINSTANCE instance,
                          std::uint32_t messageId, const char16_t* detail) {
  const wchar_t* pattern = nullptr;
  int length = LoadStringW(static_cast<HINSTANCE>(instance), messageId, reinterpret_cast<LPWSTR>(&pattern), 0);
  std::u16string form = length > 0 ? std::u16string(zv::u16(pattern), static_cast<std::size_t>(length)) : u"%s";
  std::lock_guard<std::mutex> hold(lock);
  ++boxes;
  lastText() = std::u16string(caption ? caption : u"") + u"\n" + zv::format(form, detail ? detail : u"");
  return IDOK;
}

std::int32_t ZVStubMessageBoxes(char16_t* into, std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(lock);
  if (into && capacity > 0)
    into[lastText().copy(into, static_cast<std::size_t>(capacity - 1))] = 0;
  return boxes;
}
