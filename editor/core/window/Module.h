// Process-wide state of editcore: the users of the module, the shared mouse cursors and the
// input state that every editor window of the process shares.
#pragma once

#include <windows.h>

namespace zv {

class EditBuf;

enum class EditCursor { IBeam, Arrow, DragMoveInside, DragCopyInside, DragMoveOutside, DragCopyOutside, Margin };

class Module {
public:
  static HMODULE Handle() noexcept;
  static void Attach(HMODULE module);
  static HCURSOR Cursor(EditCursor which) noexcept;
  // The cursor that WM_SETCURSOR sets.
  static void SetCurrentCursor(EditCursor which) noexcept;
  static HCURSOR CurrentCursor() noexcept;

  static LONG Init(HINSTANCE instance);
  static void Done();

  // The live windows, so that unloading the plug-ins first returns each window to the built-in
  // scanner and no indenter: otherwise they would call into unloaded code.
  static void WindowCreated(EditBuf* window);
  static void WindowDestroyed(EditBuf* window) noexcept;

  // Input state shared by the windows (reset at every window creation, except outdent pending).
  static int wheelVertical;
  static int wheelHorizontal;
  static bool activatedByMouse;
  static bool outdentPending;
};

}  // namespace zv
