// The run-time library's command bars: the controls the IDE frame shows for a painter window's
// commands. The owner is the frame's command-bar owner; a control is found again by its painter
// command identifier.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Creates the control a 34-byte control record describes (a combo box) in a bar; answers the
// host's control record, whose control window lies at its byte offset 52, or none.
ZV_HOSTAPI void* ZVVMGetMenuCollection(void* owner, void* bar, const void* controlRecord, const char16_t* text);
// Adds a button for the command to the bar; the bar keeps the bitmap.
ZV_HOSTAPI std::int32_t ZVVMAddMenuItem(void* owner, void* bar, std::uint16_t command, const char16_t* text, void* bitmap);
// The combo box windows showing the command: the first, then the next ones; none ends the walk.
ZV_HOSTAPI void* ZVVMFirstItem(void* owner, void* window, std::uint16_t command);
ZV_HOSTAPI void* ZVVMNextItem(void* owner, void* window, std::uint16_t command);
// The state of the command's bar controls: 2 disabled, 4 check-marked, 0 enabled.
ZV_HOSTAPI void ZVVMSetCommandState(void* owner, void* window, std::uint16_t command, std::uint32_t state);
