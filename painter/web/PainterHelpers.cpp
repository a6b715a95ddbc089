/*
 * Passes text to and from the host's string objects, turning a failed call into null or an empty
 * string.
 */
#include "PainterHelpers.h"

#include "host/hostshared.h"

ZVIString* MakeHostString(const std::u16string& text) noexcept {
  ZVIString* string = nullptr;
  if (ZVCreateString(text.c_str(), &string) < 0)
    return nullptr;
  return string;
}

std::u16string HostStringText(ZVIString* string) {
  const char16_t* text = nullptr;
  if (!string || string->GetText(&text) < 0 || !text)
    return {};
  return text;
}
