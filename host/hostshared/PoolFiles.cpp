// Pool memory and plain file opening. The stand-in's pools are the host heap itself.
#include <windows.h>

#include "host/hostshared.h"
#include "zv/wtext.h"

void* ZVPoolAlloc(void*, std::uint32_t bytes) { return ZVMemAlloc(bytes); }

void ZVPoolFree(void*, const void* block) { ZVMemFree(const_cast<void*>(block)); }

std::int32_t ZVOpenFile(const char16_t* path) {
  if (!path)
    return HFILE_ERROR;
  HANDLE file = CreateFileW(zv::wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // _lclose takes the handle as an HFILE: on 32-bit Windows both are one 32-bit word.
  return file == INVALID_HANDLE_VALUE ? HFILE_ERROR : static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(file));
}
