// Control API of the hostvm stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// The library list ("a.zvl;b.zvl") ZVVMGetLibraryList answers for `owner`; none forgets it.
ZV_HOSTAPI void ZVStubSetVmLibraryList(void* owner, const char16_t* list);
// Builds from this library fail from now on; none: every build may succeed again.
ZV_HOSTAPI void ZVStubFailBuildOf(const char16_t* library);
// How often ZVVMFinishBuild was called in this process.
ZV_HOSTAPI std::int32_t ZVStubFinishBuildCalls();

struct ZVVMCall;
struct ZVVMValue;
// A script call as the VM makes it, with its own pools; ZVStubEndCall gives everything back.
ZV_HOSTAPI ZVVMCall* ZVStubNewCall();
ZV_HOSTAPI void ZVStubEndCall(ZVVMCall* call);
// Arguments in order; a none text is a null argument. ZVStubCallAddRef answers the variable.
ZV_HOSTAPI void ZVStubCallAddLong(ZVVMCall* call, std::int32_t value);
// An integer or Boolean argument (a Boolean is an integer, nonzero for true) with its flag word.
ZV_HOSTAPI void ZVStubCallAddInteger(ZVVMCall* call, std::int16_t value, std::uint32_t flags);
ZV_HOSTAPI void ZVStubCallAddString(ZVVMCall* call, const char16_t* text);
ZV_HOSTAPI void ZVStubCallAddStringArray(ZVVMCall* call, const char16_t* const* texts, std::int32_t count);
ZV_HOSTAPI ZVVMValue* ZVStubCallAddRef(ZVVMCall* call, const char16_t* text);
// 1 when the call set a return value (stored in *value), else 0.
ZV_HOSTAPI std::int32_t ZVStubCallReturn(ZVVMCall* call, std::int32_t* value);
// An array's element count (-1 for none) and element texts (from 1).
ZV_HOSTAPI std::int32_t ZVStubArrayCount(void* array);
ZV_HOSTAPI const char16_t* ZVStubArrayText(void* array, std::int32_t index);
// How often the call said that its session set-up was over.
ZV_HOSTAPI std::int32_t ZVStubSessionsDone(ZVVMCall* call);
// The application name that the context of the last session made carried ("" for none).
ZV_HOSTAPI const char16_t* ZVStubLastSessionApplication();
// A session over the libraries ("a.zvl;b.zvl"); ended with ZVVMDestroySession.
ZV_HOSTAPI void* ZVStubNewSession(const char16_t* libraries);
// Adds a function to a class (made on first mention); `library`: the DLL an external function
// declares, none for an ordinary function. A none class forgets every class.
ZV_HOSTAPI void ZVStubDeclareFunction(const char16_t* className, const char16_t* function, const char16_t* library);

// --- Compile sessions (ZVVMOpenSession) ---------------------------------------------------------
// The compile of the entry ("name.KIND", any case) fails; with `fatal` the compiler also throws
// the entry out of its library. A none entry forgets every failure.
ZV_HOSTAPI void ZVStubFailCompileOf(const char16_t* entry, std::int32_t fatal);
// Libraries whose path is `library` count as locked; none unlocks all.
ZV_HOSTAPI void ZVStubLockLibrary(const char16_t* library);
// Sessions open (1) or fail to open (0).
ZV_HOSTAPI void ZVStubAllowCompileSessions(std::int32_t allow);
// What the compile sessions did, one event a line ("open", "import x.SRX", "compile x.SRX ok" ...);
// none clears the record. The answer stays valid until the next call.
ZV_HOSTAPI const char16_t* ZVStubCompileEvents(std::int32_t clear);
ZV_HOSTAPI void ZVStubRecordCompileEvent(const char16_t* event);
// The errors of the session's last failed compile.
ZV_HOSTAPI const char16_t* const* ZVStubSessionCompileErrors(void* session, std::int32_t* count);

// The last command-bar state set for the command (-1: none).
ZV_HOSTAPI std::int32_t ZVStubCommandState(void* owner, std::uint16_t command);
// Whether the command has a bar button, and its text (`room` units, terminated).
ZV_HOSTAPI std::int32_t ZVStubBarButton(void* owner, std::uint16_t command, char16_t* text, std::int32_t room);
