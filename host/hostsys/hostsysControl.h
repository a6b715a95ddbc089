// Control API of the hostsys stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include <cstdint>

#include "host/ZVSession.h"

// The session record, present or not: the stand-in IDE fills its words.
ZV_HOSTAPI ZVSession* ZVStubSession();
// Whether ZVGetSession answers the record (nonzero, the start) or none.
ZV_HOSTAPI void ZVStubSetSessionPresent(std::int32_t present);
// Marks an IDE state active or not for ZVIsStateActive.
ZV_HOSTAPI void ZVStubSetStateActive(std::int32_t state, std::int32_t active);
// Message boxes shown through ZVMessageBox so far; the last one's caption, a line feed and its
// text go into `into` (capacity characters, terminator included) when it is given.
ZV_HOSTAPI std::int32_t ZVStubMessageBoxes(char16_t* into, std::int32_t capacity);
// Hand-overs to the frame so far (the answer). For the one at `index`: its message, value and
// the run record's texts "Application\nArguments\nStartIn\ntool text" (capacity characters).
ZV_HOSTAPI std::int32_t ZVStubFramePosts(std::int32_t index, std::uint32_t* message, std::uintptr_t* value,
                                         char16_t* texts, std::int32_t capacity);
// The accelerator table the frame holds for a painter window (none without one).
ZV_HOSTAPI void* ZVStubViewAccelerators(ZVHWND painterWindow);
// ZVSetViewLanguage calls so far; the document path of the record in the frame's current-record
// slot at the last call goes into `path` (capacity characters, terminator included).
ZV_HOSTAPI std::int32_t ZVStubViewNotifications(char16_t* path, std::int32_t capacity);
// The status bar as the last ZVStatusCreate laid it out: "free|left,width,flag,text|..." for
// each pane, into `into` (capacity characters, terminator included); the number of calls so far.
ZV_HOSTAPI std::int32_t ZVStubStatusLayout(char16_t* into, std::int32_t capacity);

// Help requests through ZVShowHelpFor so far; the last one's context number.
ZV_HOSTAPI std::int32_t ZVStubHelpRequests(std::uint32_t* lastHelpId);
// Commands run through ZVRunCommand so far; the last one copied into `last` (`capacity` units,
// terminated).
ZV_HOSTAPI std::int32_t ZVStubCommands(char16_t* last, std::int32_t capacity);
