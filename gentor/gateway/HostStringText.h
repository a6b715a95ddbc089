// The text of a host string object. Host objects are held in HostReference (HostObject.h).
#pragma once

#include <string>

#include "HostObject.h"
#include "host/ZVIString.h"

// The text of a host string of the interface kind (slot 3); empty for none.
inline std::u16string HostText(ZVIString* string) {
  const char16_t* text = nullptr;
  if (!string || string->GetValue(&text) < 0 || !text)
    return {};
  return text;
}
