// The module frame of editcore: attach, the users of the module (wedit_dll_init and
// wedit_dll_done), the window class, and the mouse cursors shared by every window.
#include "Module.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "DLLList.h"
#include "DeferredPostQueue.h"
#include "DefaultScanner.h"
#include "EditBuf.h"
#include "WindowProc.h"

namespace zv {

namespace {

HMODULE module = nullptr;
LONG users = 0;
HCURSOR cursors[7] = {};
EditCursor current = EditCursor::IBeam;
std::vector<EditBuf*> windows;

// Resource numbers of the module's own cursors, in EditCursor order after the two system ones.
constexpr int kCursorResources[] = {101, 102, 103, 104, 105};

}  // namespace

int Module::wheelVertical = 0;
int Module::wheelHorizontal = 0;
bool Module::activatedByMouse = false;
bool Module::outdentPending = false;

HMODULE Module::Handle() noexcept { return module; }

void Module::Attach(HMODULE handle) {
  module = handle;
  if (cursors[0])
    return;
  cursors[0] = LoadCursorW(nullptr, IDC_IBEAM);
  cursors[1] = LoadCursorW(nullptr, IDC_ARROW);
  for (size_t i = 0; i < std::size(kCursorResources); ++i)
    cursors[2 + i] = LoadCursorW(handle, MAKEINTRESOURCEW(kCursorResources[i]));
}

HCURSOR Module::Cursor(EditCursor which) noexcept {
  HCURSOR cursor = cursors[static_cast<int>(which)];
  return cursor ? cursor : cursors[0];
}

void Module::SetCurrentCursor(EditCursor which) noexcept { current = which; }
HCURSOR Module::CurrentCursor() noexcept { return Cursor(current); }

LONG Module::Init(HINSTANCE instance) {
  if (users == 0)
    DeferredPostQueue::Instance().Start();
  ++users;
  WNDCLASSW cls{};
  cls.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_PARENTDC;
  cls.lpfnWndProc = DefEditWindowProc;
  cls.cbWndExtra = sizeof(LONG_PTR);  // the window's EditBuf pointer (4 bytes in the 32-bit modules)
  cls.hInstance = instance;
  cls.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  cls.lpszClassName = L"wedit";
  return static_cast<LONG>(RegisterClassW(&cls));
}

void Module::Done() {
  if (users <= 0)
    return;
  if (--users > 0)
    return;
  // The four drag cursors go; the margin cursor and the system cursors stay.
  for (EditCursor drag : {EditCursor::DragMoveInside, EditCursor::DragCopyInside, EditCursor::DragMoveOutside,
                          EditCursor::DragCopyOutside}) {
    HCURSOR& cursor = cursors[static_cast<int>(drag)];
    if (cursor)
      DestroyCursor(cursor);
    cursor = nullptr;
  }
  for (EditBuf* window : windows) {
    window->colorer.Bind(L"", window->view.redraw);
    window->indenter.Bind(L"");
  }
  DLLList::Instance().UnloadAll();
}

void Module::WindowCreated(EditBuf* window) { windows.push_back(window); }

void Module::WindowDestroyed(EditBuf* window) noexcept {
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

}  // namespace zv

// No exception crosses an export: a module that cannot start answers 0, as a failed class
// registration does.
extern "C" LONG WINAPI wedit_dll_init(HINSTANCE instance) {
  try {
    return zv::Module::Init(instance);
  } catch (...) {
    return 0;
  }
}

extern "C" void WINAPI wedit_dll_done(LONG) {
  try {
    zv::Module::Done();
  } catch (...) {
  }
}

extern "C" int32_t WINAPI wedit_def_scan(uint32_t* state, const char16_t* characters, int32_t length,
                                         int32_t* position, int32_t* flag) {
  return zv::DefaultScan(state, characters, length, position, flag);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    zv::Module::Attach(instance);
  return TRUE;
}
