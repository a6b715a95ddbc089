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

// Painter windows. `frame` is the host frame record (host/ZVHostFrame.h) that owns the painter.
struct ZVHostFrame;
class IZV_ServiceProvider;
// An object of the class through the service object: the service registered under the class
// identifier, asked for the interface. Negative when there is none.
ZV_HOSTAPI ZVSTATUS ZVCreateInstance(IZV_ServiceProvider* services, const ZVGUID* classId, const ZVGUID* iid, void** out);
// The painter window described by the 42-byte window-creation record, a child of a new frame
// window of the host (an MDI child of the frame's MDI client); none on failure.
ZV_HOSTAPI ZVHWND ZVCreateWindow(ZVHostFrame* frame, const void* creationRecord);
// The menu the frame keeps for the painter window, made from the painter's menu resource.
ZV_HOSTAPI void* ZVRegisterView(ZVHostFrame* frame, ZVHWND painterWindow);
// Hands the merged menu and the accelerator table (or none) back to the frame for the window.
ZV_HOSTAPI void ZVRegisterViewOptions(ZVHostFrame* frame, ZVHWND painterWindow, void* menu, void* accelerators);
// Makes the painter window the frame's active view again.
ZV_HOSTAPI void ZVActivateView(ZVHostFrame* frame, ZVHWND painterWindow);
// Hands the frame a notification about the current view (a saved document: WM_USER+9, 2).
ZV_HOSTAPI void ZVSetViewLanguage(ZVHostFrame* frame, std::uint32_t message, std::uintptr_t value);
// The hook procedure the painters give the IDE's save dialog.
ZV_HOSTAPI std::uintptr_t ZV_STDCALL ZVFileDialogHook(ZVHWND dialog, std::uint32_t message, std::uintptr_t wParam,
                                                      std::intptr_t lParam);
// A profile text: the number of characters put into `buffer` (at most size - 1 and a zero), 0
// or less when there is none (then `fallback` is copied).
ZV_HOSTAPI std::int32_t ZVGetProfileString(ZVHostFrame* frame, const char16_t* section, const char16_t* key,
                                           const char16_t* fallback, char16_t* buffer, std::int32_t size);
ZV_HOSTAPI void ZVSetProfileText(ZVHostFrame* frame, const char16_t* section, const char16_t* key, const char16_t* text);
// The window site (an IOleWindow, one reference) for an editor placed in the parent value a view
// manager passed to a view factory. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVQueryService(IZV_ServiceProvider* services, std::uintptr_t parent, ZVIUnknown** site);
// The status bar of the frame for a painter window. `layout` is the painters' status layout
// record (the free first pane's width, the pane count, then per pane its left edge, width, text
// and flag, 32-bit fields), from the frame's pool, which owns it.
class ZVIString;
ZV_HOSTAPI void ZVStatusCreate(ZVHostFrame* frame, ZVHWND painterWindow, const void* layout);
ZV_HOSTAPI void ZVStatusSetText(ZVHostFrame* frame, ZVHWND painterWindow, std::int32_t index, ZVIString* text);
ZV_HOSTAPI void ZVStatusSetWidth(ZVHostFrame* frame, ZVHWND painterWindow, std::int32_t index, std::int32_t width);
