// The full path of a project's registry file from its stored name (relative to the target
// folder, or a full path of its own).
#include "host/genshared.h"
#include "host/hostshared.h"

std::int32_t ZVGenFindRegistryFile(const char16_t* folder, const char16_t* name, ZVIString** path) {
  if (!path)
    return 0;
  *path = nullptr;
  if (!name || !name[0])
    return 0;
  const char16_t* full = ZVGenCombinePath(name, folder ? folder : u"");
  return full && ZVCreateString(full, path) >= 0 && *path ? 1 : 0;
}
