// Functions of the generator deliverable that the IDE's Quillon code and the property pages call
// by name (exports 300 to 303 of aspxtarget). The helper_ functions are external functions of
// the virtual machine: they read their arguments from the call, store their result into a
// by-reference argument, set an integer return value and answer 1 (0 when the result argument
// is missing or null).
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

struct ZVVMCall;

// 1 when the path is a full local folder path beginning with a drive letter; the caller's text
// (a buffer of at least 260 characters) then holds it trimmed and without a closing backslash.
// 0 otherwise, with a message box owned by `owner` when `showMessage` is 1.
extern "C" std::int32_t ZV_STDCALL IsValidLocalFullPath(char16_t* path, ZVHWND owner, std::int32_t allowEmpty,
                                                        std::int32_t showMessage);
// The shell's folder browser for a resource folder: true and the folder's path in `path` (260
// characters) when one was chosen.
bool BrowseForResourceFolder(char16_t* path, ZVHWND owner, const char16_t* startFolder);

// (owner window, start folder, by reference: folder) → 1 chosen, 0 cancelled.
extern "C" std::int32_t ZV_STDCALL helper_get_resource_folder(ZVVMCall* call, std::int32_t argumentCount);
// (target file path, library path or null, by reference: DLL paths) → number of paths.
extern "C" std::int32_t ZV_STDCALL helper_get_dlls(ZVVMCall* call, std::int32_t argumentCount);
// (library paths, by reference: DLL paths) → number of paths.
extern "C" std::int32_t ZV_STDCALL helper_get_dlls_from_zvls(ZVVMCall* call, std::int32_t argumentCount);
