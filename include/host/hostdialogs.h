// The IDE's calls for modal dialogs, context menus and help (hostshared and hostsys).
#pragma once

#include <cstdint>

#include "host/ZVSession.h"
#include "host/ZVTypes.h"

// hostshared: runs the dialog `templateId` of `instance` modally with the dialog procedure
// `procedure` and `param` as the WM_INITDIALOG value; the dialog's result (-1 on failure).
ZV_HOSTAPI std::intptr_t ZVDialogBoxParam(ZVHINSTANCE instance, std::uint32_t templateId, ZVHWND owner,
                                          void* procedure, std::intptr_t param);
// hostshared: shows a popup menu at the screen point for `owner`; the command chosen, or 0.
ZV_HOSTAPI std::int32_t ZVTrackPopupMenu(void* menu, std::uint32_t flags, std::int32_t x, std::int32_t y,
                                         ZVHWND owner);
// hostshared: destroys a loaded menu; nonzero on success.
ZV_HOSTAPI std::int32_t ZVDestroyMenu(void* menu);
// hostsys: opens the IDE's help for a context number (`kind` 1: a context topic); nonzero on success.
ZV_HOSTAPI std::int32_t ZVShowHelpFor(ZVSession* session, std::int32_t kind, std::uint32_t helpId);
