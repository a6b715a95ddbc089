// The messages a painter window answers itself, and which of its operations each one reaches.
// Every other message answers 0: a painter window never hands a message to the default window
// procedure, since the host frame that carries it does its own default processing.
#pragma once

#include <cstdint>

enum class PainterMessage {
  None,
  Create,
  Paint,
  Close,               // WM_CLOSE and WM_QUERYENDSESSION: asked only when wParam is 0
  Command,
  InitMenu,
  InitMenuPopup,       // only for a popup that is not the window menu
  RebuildStatusPanes,  // WM_USER+15, wParam: the total width
  CopyCommandList,     // WM_USER+30
  DocumentInfo,        // WM_USER+55, lParam: an open record
  ActivateIfDocument,  // WM_USER+56, lParam: an open record
  AddBarCommand,       // WM_USER+68
  CommandText,         // WM_USER+69
  ControlDescription,  // WM_USER+70
  CommandImage,        // WM_USER+73
  FrameRequest,        // WM_USER+74: handed to the editor view
};

PainterMessage PainterMessageOf(std::uint32_t message) noexcept;

// Whether the painter's close question runs for a close or end-of-session message with this wParam.
constexpr bool AsksOnClose(std::uintptr_t wParam) noexcept { return wParam == 0; }
// Whether a WM_INITMENUPOPUP with this lParam is for a popup of the painter's menu.
constexpr bool IsPainterPopup(std::uintptr_t lParam) noexcept { return ((lParam >> 16) & 0xFFFF) == 0; }
