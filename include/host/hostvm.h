// hostvm: the IDE's run-time library (host strings of the interface kind, identifiers, lists).
#pragma once

#include <cstdint>

#include "host/ZVINameList.h"

// A host string of the interface kind (slot 3 is ZVIString::GetValue), one reference.
// Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS CreateZVIString(const char16_t* text, ZVIString** out);

// An empty name list with one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS CreateZVINameList(ZVINameList** out);

// Copies an identifier; 0, or negative when either pointer is none.
ZV_HOSTAPI ZVSTATUS ZVCopyGUID(const ZVGUID* from, ZVGUID* to);

// Nonzero when both identifiers are equal (none equals nothing).
ZV_HOSTAPI std::int32_t ZVIsEqualGUID(const ZVGUID* a, const ZVGUID* b);

// A library list as an array of paths: the list of the target whose information record (or the
// virtual-machine session) is `owner`, with its number in *count; none when there is none. Given
// back with ZVVMFreeStringArray.
ZV_HOSTAPI char16_t** ZVVMGetLibraryList(void* owner, std::int32_t* count);
ZV_HOSTAPI void ZVVMFreeStringArray(char16_t** array, std::int32_t count);

// Builds the compiled form (ZVD file) `target` of `count` libraries with the virtual machine
// `vm`; `flags` holds one word per library (3: a ZVD of the whole library). The six trailing
// words are the host's (0). Nonzero when the file was built. ZVVMFinishBuild ends a series of
// builds that all succeeded.
ZV_HOSTAPI std::int32_t ZVVMBuildLibrary(void* vm, const char16_t* target, std::int32_t count,
                                         const char16_t* const* libraries, const std::int32_t* flags, std::intptr_t,
                                         std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);
ZV_HOSTAPI void ZVVMFinishBuild(void* vm);

// --- Script calls: what a script-callable export reads and sets ------------------------------

// A value of the virtual machine as the exports see it.
struct ZVVMValue {
  union {
    std::int16_t Integer;
    std::int32_t Long;
    const char16_t* Text;
    void* Array;
  } Data;
  std::uint32_t Flags;  // type and flags word; bit 0: the value is null
};
constexpr std::uint32_t ZVVMNullFlag = 0x1;
constexpr std::uint32_t ZVVMIntegerValue = 0x10500;
constexpr std::uint32_t ZVVMStringValue = 0x60D00;
constexpr std::uint32_t ZVVMStringArrayKind = 0x6FFFF;  // an unbounded array of strings

// The context of one external call: the call's pool and subpools and the VM it runs in.
struct ZVVMCall {
  void* Pool;            // the call's memory pool
  void* TemporaryPool;   // subpool for the call's own temporary blocks
  void* ValuePool;       // subpool for values stored into variables
  void* VirtualMachine;  // new sessions are made under it
};

// Arguments are counted from 0. A missing argument reads as 0, none or a missing array.
ZV_HOSTAPI std::int32_t ZVVMArgLong(ZVVMCall* call, std::int32_t index);
ZV_HOSTAPI const char16_t* ZVVMArgString(ZVVMCall* call, std::int32_t index);  // none for null
// An integer argument, and a Boolean one (1 for any nonzero value); `flags` (may be none)
// receives the argument's 16-bit flag word, bit 0 the null mark. A null argument reads as 0.
ZV_HOSTAPI std::int16_t ZVVMArgInt(ZVVMCall* call, std::int32_t index, std::uint16_t* flags);
ZV_HOSTAPI std::int32_t ZVVMArgBool(ZVVMCall* call, std::int32_t index, std::uint16_t* flags);
ZV_HOSTAPI ZVVMValue* ZVVMArgRef(ZVVMCall* call, std::int32_t index);          // the variable
ZV_HOSTAPI void* ZVVMArgArray(ZVVMCall* call, std::int32_t index);
// The number of elements of an array.
ZV_HOSTAPI std::int32_t ZVVMArrayInfo(ZVVMCall* call, void* array, std::int32_t* count);
ZV_HOSTAPI ZVVMValue* ZVVMArrayElement(ZVVMCall* call, void* array, std::int32_t index);  // from 1
ZV_HOSTAPI const char16_t* ZVVMValueText(ZVVMCall* call, ZVVMValue* value);              // none: no text
// A new empty array of the kind; ZVVMArraySlot answers element `index`, counted from 0 (the first
// element is 0, unlike ZVVMArrayElement), made on demand.
ZV_HOSTAPI void* ZVVMNewArray(ZVVMCall* call, std::uint32_t kind);
ZV_HOSTAPI ZVVMValue* ZVVMArraySlot(ZVVMCall* call, void* array, std::int32_t index);
ZV_HOSTAPI void ZVVMAssignArray(ZVVMCall* call, ZVVMValue* variable, void* array);
ZV_HOSTAPI void ZVVMAssignString(ZVVMCall* call, ZVVMValue* variable, const char16_t* text);
ZV_HOSTAPI void ZVVMSetReturn(ZVVMCall* call, const ZVVMValue* value);

// --- Type-information sessions over a list of libraries --------------------------------------

ZV_HOSTAPI void* ZVVMCreateSession(void* vm, void* context);  // none on failure
ZV_HOSTAPI void ZVVMSetOption(void* session, std::int32_t option);
ZV_HOSTAPI void ZVVMAttachContext(void* session, void* context);
ZV_HOSTAPI void ZVVMSessionSetContext(void* session, void* context, std::int32_t, std::int32_t);
ZV_HOSTAPI std::int32_t ZVVMSetLibraryList(void* session, const char16_t* const* libraries, std::int32_t count,
                                           std::int32_t);
ZV_HOSTAPI std::int32_t ZVVMStartSession(void* session);
ZV_HOSTAPI void ZVVMSessionDone(ZVVMCall* call);  // session set-up of the call is over
ZV_HOSTAPI void ZVVMDestroySession(void* session);

// A class of the session's libraries by name: its number; *error nonzero when there is none.
ZV_HOSTAPI std::uint32_t ZVVMFindClass(void* session, const char16_t* name, std::int32_t* error);
// The class's functions: an array of *count function numbers, valid while the session lives.
ZV_HOSTAPI const std::uint32_t* ZVVMClassFunctions(void* session, std::uint32_t classNumber, std::int32_t,
                                                   std::int32_t, std::int32_t* count);
// What a function is; `library` receives the library an external function declares (none for
// other functions), valid while the session lives.
ZV_HOSTAPI std::int32_t ZVVMFunctionInfo(void* session, std::uint32_t classNumber, std::uint32_t function,
                                         const char16_t** name, const char16_t** library);
