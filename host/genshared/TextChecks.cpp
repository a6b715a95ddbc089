// Checks of texts the generators hand genshared.
#include "host/genshared.h"

// A host string that holds no text, or the empty text.
std::int32_t ZVGenIsEmptyString(ZVIString* text) {
  const char16_t* value = nullptr;
  return !text || text->GetText(&value) < 0 || !value || !value[0] ? 1 : 0;
}
