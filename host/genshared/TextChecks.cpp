// Checks of texts the generators hand genshared.
#include "host/genshared.h"

#include "WebAppName.h"

// A host string that holds no text, or the empty text.
std::int32_t ZVGenIsEmptyString(ZVIString* text) {
  const char16_t* value = nullptr;
  return !text || text->GetText(&value) < 0 || !value || !value[0] ? 1 : 0;
}

std::int32_t ZVGenIsValidWebAppName(const char16_t* name) { return name && IsAcceptableWebAppName(name) ? 1 : 0; }
