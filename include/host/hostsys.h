// hostsys: the IDE's system library (session, profile values, IDE states).
#pragma once

#include <cstdint>

#include "host/ZVSession.h"

// The current session, or none outside a running IDE.
ZV_HOSTAPI ZVSession* ZVGetSession();

// IDE options ("zv" section among others): the stored integer, or `fallback`.
ZV_HOSTAPI std::int32_t ZVGetProfileInt(ZVSession* session, const char16_t* section, const char16_t* key,
                                        std::int32_t fallback);
// Stores an option text; nonzero on success.
ZV_HOSTAPI std::int32_t ZVSetProfileString(ZVSession* session, const char16_t* section, const char16_t* key,
                                           const char16_t* text);

// Nonzero while the IDE (session) or an object of it is in the state.
ZV_HOSTAPI std::int32_t ZVIsStateActive(void* sessionOrObject, std::int32_t state, std::intptr_t, std::intptr_t);

// Names of the output window's three message tabs: errors, warnings, unsupported features.
ZV_HOSTAPI const char16_t* ZVGetOutputTextA();
ZV_HOSTAPI const char16_t* ZVGetOutputTextB();
ZV_HOSTAPI const char16_t* ZVGetOutputTextC();

// The IDE's message box: the text is the string `messageId` of `instance` with its %s replaced
// by `detail`; `caption` is the caption. Answers the button pressed (IDOK, ...).
ZV_HOSTAPI std::int32_t ZVMessageBox(ZVSession* session, ZVHWND owner, const char16_t* caption, std::uint32_t style,
                                     ZVHINSTANCE instance, std::uint32_t messageId, const char16_t* detail);

// Hands a record to the IDE's frame window as `message` with `value`; the frame owns the record
// (host heap) from then on. Nonzero when it was handed over.
ZV_HOSTAPI std::int32_t ZVPostToFrame(ZVSession* session, std::uint32_t message, std::uintptr_t value, void* record);
