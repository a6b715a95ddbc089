// Texts between BSTRs and the engine's UTF-16 strings. Both directions stop at the first NUL:
// an argument with an embedded NUL is cut there, and so is an answer.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace wsproxy {

// A null BSTR is the empty text.
std::u16string TextOf(BSTR text);

// The text as UTF-8, as the engine keeps its request settings.
std::string Utf8Of(BSTR text);

// A new BSTR that the caller frees; null when Windows has no memory for it.
BSTR NewBstr(const std::u16string& text);

}  // namespace wsproxy
