// genshared: what the wizards' pages and dialogs take from it.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// A modeless property sheet from a property-sheet header (its window, none on failure); the
// sheet can be made a child window. Exported by ordinal 402.
ZV_HOSTAPI ZVHWND ZVGenCreatePropertySheet(void* header);
// Nonzero when the WM_COMMAND changes a control's content (and so the page). Ordinal 404.
ZV_HOSTAPI std::int32_t ZVGenIsChangeCommand(ZVHWND window, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam);
// Registers the tree class "ZVTreeView32_100" (a superclass of the common tree control) as the
// IDE does; 1 when the class exists.
ZV_HOSTAPI std::int32_t ZVGenRegisterTreeClass();
