// Control API of the hostshared stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Blocks of the host heap not yet freed.
ZV_HOSTAPI std::int32_t ZVStubLiveBlocks();
// The next `count` allocations succeed, every later one fails; a negative count never fails.
ZV_HOSTAPI void ZVStubFailAllocationsAfter(std::int32_t count);
// Allocations left before they fail: 0 once a failure was answered, negative when none ever fails.
ZV_HOSTAPI std::int32_t ZVStubAllocationsLeft();
// The job of a process that ZVStartProcess started, handed over to the caller (none when it has
// none); for genshared's ZVGenEndProcess, which ends the whole tree through it.
ZV_HOSTAPI void* ZVStubTakeProcessJob(std::uint32_t processId);
// A pool that keeps its blocks until ZVPoolDestroy (a test's call pool).
ZV_HOSTAPI void* ZVStubNewPool();
// Adds an entry name ("object.kind") to a library's directory; none as library forgets all.
ZV_HOSTAPI void ZVStubAddLibraryEntry(const char16_t* library, const char16_t* entry);
// The next ZVGetOpenFileName answers 1 with these characters in its file buffer (a confirmed
// dialog's form: one path, or a folder and names, each ended by a zero character, the list by an
// empty one) without showing the dialog; none: show the dialog again.
ZV_HOSTAPI void ZVStubAnswerOpenFileName(const char16_t* buffer, std::int32_t chars);
// What the last ZVGetOpenFileName was given: "initial folder|title|default extension".
ZV_HOSTAPI void ZVStubLastOpenFileName(char16_t* into, std::int32_t capacity);
// The next ZVGetSaveFileName answers with this name (none: as if cancelled) instead of showing
// the dialog; each answer is used once, in order. Without answers the real dialog is shown.
ZV_HOSTAPI void ZVStubAnswerSaveDialog(const char16_t* name);
// Every later library entry write writes (and answers) `bytes` fewer bytes than asked; 0 ends it.
ZV_HOSTAPI void ZVStubShortLibraryWrites(std::uint32_t bytes);
// Removes a written entry from a library (as a compiler that throws an object out); 1 when done.
ZV_HOSTAPI std::int32_t ZVStubRemoveLibraryEntry(const char16_t* library, const char16_t* entry);
// The object a painter registered last in its service object under the identifier (one
// reference), as long as it is registered. Negative when there is none.
ZV_HOSTAPI ZVSTATUS ZVStubFindPainterService(const ZVGUID* sid, void** out);

// Popup menus tracked so far by ZVTrackPopupMenu; the last one's first command and item count.
ZV_HOSTAPI std::int32_t ZVStubPopupMenus(std::uint32_t* firstCommand, std::int32_t* items);
// Forces ZVThemesActive's answer (0 off, 1 on, -1 as the system says).
ZV_HOSTAPI void ZVStubSetThemes(std::int32_t active);

struct ZVList;
// Appends a copy of the text to a host list (the IDE's services fill lists this way); 0 when
// the pool has no room.
ZV_HOSTAPI std::int32_t ZVStubListAppend(ZVList* list, const char16_t* text);
