/*
 * Converts text between BSTRs and engine strings; the UTF-8 path goes through TextOf, whose null
 * check therefore covers it too.
 */
#include "BstrText.h"

#include "TextConversions.h"

#include <zv/wtext.h>

namespace wsproxy {

std::u16string TextOf(BSTR text) { return text ? std::u16string(zv::u16(text)) : std::u16string(); }

std::string Utf8Of(BSTR text) {
  std::string out;
  WStringToLenientUtf8(TextOf(text), out);
  return out;
}

BSTR NewBstr(const std::u16string& text) { return SysAllocString(zv::wide(text.c_str())); }

}  // namespace wsproxy
