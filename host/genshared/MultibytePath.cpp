// A path in the code page the command interpreter reads batches in, for callers that write
// batch lines byte for byte.
#include <windows.h>

#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

std::int32_t ZVGenIsDirectory(const char16_t* path, char** text) {
  if (!text)
    return 0;
  *text = nullptr;
  if (!path || !path[0])
    return 0;
  // A letter the OEM code page cannot hold would become another name in the batch: refused.
  BOOL lost = FALSE;
  const int bytes = WideCharToMultiByte(CP_OEMCP, 0, zv::wide(path), -1, nullptr, 0, nullptr, &lost);
  if (bytes <= 1 || lost)
    return 0;
  char* copy = static_cast<char*>(ZVMemAlloc(static_cast<std::uint32_t>(bytes)));
  if (!copy)
    return 0;
  WideCharToMultiByte(CP_OEMCP, 0, zv::wide(path), -1, copy, bytes, nullptr, nullptr);
  *text = copy;
  return bytes - 1;
}
