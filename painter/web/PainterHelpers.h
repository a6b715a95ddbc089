// Small helpers of the painters around the IDE's objects: releasing references, taking over the
// BSTR texts the editor objects answer, and host strings.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

#include "host/ZVEditorObjects.h"

template <typename Interface>
void ReleaseAndClear(Interface*& object) noexcept {
  if (object)
    object->Release();
  object = nullptr;
}

// The text of a BSTR the caller owns, which is freed.
inline std::u16string TakeBstr(ZVBSTR text) {
  std::u16string copy = text ? std::u16string(text, SysStringLen(reinterpret_cast<BSTR>(text))) : std::u16string();
  if (text)
    SysFreeString(reinterpret_cast<BSTR>(text));
  return copy;
}

// A new host string of the text (one reference), or none.
ZVIString* MakeHostString(const std::u16string& text) noexcept;
// The text of a host string of either kind; empty for none.
std::u16string HostStringText(ZVIString* string);

inline const char16_t* AsText(const wchar_t* text) noexcept { return reinterpret_cast<const char16_t*>(text); }
inline const IID& AsIid(const ZVGUID& guid) noexcept { return reinterpret_cast<const IID&>(guid); }
inline const ZVGUID* AsGuid(const IID& iid) noexcept { return reinterpret_cast<const ZVGUID*>(&iid); }
