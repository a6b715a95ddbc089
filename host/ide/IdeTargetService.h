// The stand-in IDE's target service: through it a module asks which .NET assemblies the current
// target references. The IDE keeps one reference list per target (by target folder); the
// current target is the one the session was prepared for.
#pragma once

#include <string>
#include <vector>

#include "IdeObject.h"
#include "host/ZVIUnknown.h"

namespace zvide {

class IdeTargetService final : public IdeObject<ZVIUnknown> {
public:
  // ZVIUnknown, and the reference list (a new object each time).
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
};

// The assemblies (full paths) that the target of `targetFolder` references.
void SetAssemblyReferences(const std::u16string& targetFolder, const std::vector<std::u16string>& paths);
// The target whose references the service answers.
void SetCurrentReferenceTarget(const std::u16string& targetFolder);

}  // namespace zvide
