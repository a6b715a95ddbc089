// Plain and script-callable exports of desktoptarget.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

struct ZVVMCall;

// The default interval between update checks, in seconds (3600).
extern "C" std::int32_t GetDefaultUpdateIntervalValue();
// (owner window, initial folder, by reference: chosen folder) → 1 chosen, 0 not; the by-reference
// value changes only when a folder was chosen.
extern "C" std::int32_t ZV_STDCALL helper_get_install_shared_folder(ZVVMCall* call, std::int32_t argumentCount);
// (owner window, title, "description,pattern,..." filter, base folder, by reference: string array)
// → the number of chosen files, each relative to the base folder; 0 when the dialog was cancelled.
extern "C" std::int32_t ZV_STDCALL helper_get_winform_resource_files(ZVVMCall* call, std::int32_t argumentCount);
// (owner window, base folder, by reference: chosen folder relative to it) → 1 chosen, 0 not.
extern "C" std::int32_t ZV_STDCALL helper_get_winform_resource_folder(ZVVMCall* call, std::int32_t argumentCount);
