#include "BstrText.h"

#include <zv/wtext.h>

namespace wsproxy {

std::u16string TextOf(BSTR text) { return text ? std::u16string(zv::u16(text)) : std::u16string(); }

BSTR NewBstr(const std::u16string& text) { return SysAllocString(zv::wide(text.c_str())); }

}  // namespace wsproxy
