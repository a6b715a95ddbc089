/*
 * Asks a session's services for paths and copies each answer into a string of its own. The three
 * Service functions go through withService, which finds the service, runs a body on it and
 * releases it; a missing service ends there as nullopt. The body calls an operation by its slot in
 * the object's table. HostProgramPath needs no session and asks Windows.
 */
#include "SessionPaths.h"

#include <windows.h>

#include <oleauto.h>

#include "SessionService.h"
#include "host/ZVIString.h"
#include "zv/wtext.h"

namespace {

// A service seen as its table of operations: each one hands out one pointer.
using Getter = ZVSTATUS(ZV_STDCALL*)(void* self, void** out);

// The object's first pointer leads to its table; slots count from 0 and are not checked, so the
// caller must know the slot exists and hands out one pointer.
Getter operation(void* object, int slot) { return (*static_cast<Getter**>(object))[slot]; }

std::u16string hostText(ZVIString* text) {
  const char16_t* value = nullptr;
  return text && text->GetValue(&value) >= 0 && value ? std::u16string(value) : std::u16string();
}

template <typename Body>
std::optional<std::u16string> withService(ZVSession* session, const ZVGUID& sid, Body body) {
  auto* service = sessionService<ZVIUnknown>(session, sid);
  if (!service)
    return std::nullopt;
  std::optional<std::u16string> path = body(static_cast<void*>(service));
  // Released only after the body has returned its own copy of the text.
  service->Release();
  return path;
}

std::optional<std::u16string> hostStringAt(void* object, int slot) {
  ZVIString* text = nullptr;
  std::u16string path;
  // A failed call or a null text ends as an empty path, not as nullopt.
  if (operation(object, slot)(object, reinterpret_cast<void**>(&text)) >= 0)
    path = hostText(text);
  if (text)
    text->Release();
  return path;
}

}  // namespace

std::optional<std::u16string> ServiceHostString(ZVSession* session, const ZVGUID& sid, int slot) {
  return withService(session, sid, [&](void* service) { return hostStringAt(service, slot); });
}

std::optional<std::u16string> ServiceObjectString(ZVSession* session, const ZVGUID& sid) {
  return withService(session, sid, [&](void* service) -> std::optional<std::u16string> {
    ZVIUnknown* object = nullptr;
    // Two hops: slot 5 of the service hands out an object, then slot 5 of that object the text.
    if (operation(service, 5)(service, reinterpret_cast<void**>(&object)) < 0 || !object)
      return std::u16string();
    std::optional<std::u16string> path = hostStringAt(object, 5);
    object->Release();
    return path;
  });
}

std::optional<std::u16string> ServiceOleString(ZVSession* session, const ZVGUID& sid, int slot) {
  return withService(session, sid, [&](void* service) -> std::optional<std::u16string> {
    BSTR text = nullptr;
    if (operation(service, slot)(service, reinterpret_cast<void**>(&text)) < 0 || !text)
      return std::nullopt;  // the path found so far stays
    // The length comes from the BSTR itself, so the copy must be made before the string is freed.
    std::u16string path(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    SysFreeString(text);
    return path;
  });
}

std::u16string HostProgramPath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path that does not fit makes the call return the buffer size, so n == MAX_PATH counts as
  // failure, like 0.
  return n > 0 && n < MAX_PATH ? zv::u16string(std::wstring(path, n)) : std::u16string();
}
