// hostcompiler: the host's compiler, attached to a virtual-machine compile session (hostvm
// ZVVMOpenSession) for imports and compiles of library entries.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// The error texts of the compile that just failed; valid until the next ZVCmpEndImport.
struct ZVCmpErrorList {
  std::int32_t Count;
  const char16_t* const* Texts;
};

// Attaches a compiler context to the session; *compiler receives it. Non-zero when attached.
ZV_HOSTAPI std::int32_t ZVCmpAttach(void* session, void* libraryContext, std::int32_t, void** compiler, void** reserved,
                                    std::int32_t);
// Ends an import or compile step.
ZV_HOSTAPI void ZVCmpEndImport(void* compiler);
// The errors of the failed compile.
ZV_HOSTAPI const ZVCmpErrorList* ZVCmpBeginCompile(void* compiler);
ZV_HOSTAPI void ZVCmpDetach(void* compiler);
