// The install share chooser for the IDE's Quillon code, and the default update interval.
#include <cstdint>

#include "DesktopExports.h"
#include "ScriptReturn.h"
#include "settings/WinFrmProjectSettings.h"
#include "host/ZVGBaseProperties.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

std::int32_t GetDefaultUpdateIntervalValue() { return kWinFrmDefaultUpdateInterval; }

// Argument 0 is the owner window, 1 the folder to start from, 2 the variable that receives the
// choice. The script gets 1 or 0 for chosen or not.
std::int32_t ZV_STDCALL helper_get_install_shared_folder(ZVVMCall* call, std::int32_t) {
  if (!call)
    return 0;
  return zv::Barrier(0, [&] {
    ZVHWND owner = reinterpret_cast<ZVHWND>(static_cast<std::intptr_t>(ZVVMArgLong(call, 0)));
    const char16_t* initial = ZVVMArgString(call, 1);
    ZVVMValue* chosenFolder = ZVVMArgRef(call, 2);
    char16_t chosen[ZV_PATH_CHARS] = {};
    bool ok = PropBasePage::PromptChooseDirectory(owner, u"Select Install Shared Path",
                                                  u"Specify a file path where end user can find this application and install.",
                                                  initial, chosen) != 0;
    // The path is copied into the call's value pool because `chosen` is a local buffer that ends
    // with this block. When the user cancels, the caller's variable keeps its old value.
    if (ok && chosenFolder)
      ZVVMAssignString(call, chosenFolder, ZVPoolStrDup(call->Pool, call->ValuePool, chosen));
    SetIntegerReturn(call, ok ? 1 : 0);
    return 1;
  });
}
