// The module surface of htmlstudio besides the window procedure (ZVWnd.cpp).
#include <windows.h>

#include <new>

#include "CWeb_Debugger.h"
#include "CWeb_WebPainter.h"
#include "DocumentKinds.h"
#include "zv/barrier.h"

// The IDE opens every painter window through it: the painter's frame window, or 0.
extern "C" HWND WINAPI Web_Create(std::uint32_t, std::uint32_t creationKind, std::uintptr_t passedOn, const void* openRecord,
                                  ZVHostFrame* frame) {
  return zv::Barrier(static_cast<HWND>(nullptr), [&]() -> HWND {
    CWeb_Painter* painter = nullptr;
    if (PainterForCreationKind(creationKind) == PainterClass::Debugger)
      painter = new (std::nothrow) CWeb_Debugger(frame);
    else
      painter = new (std::nothrow) CWeb_WebPainter(frame);
    if (!painter)
      return nullptr;
    HWND frameWindow = painter->CreatePainterWindow(creationKind, passedOn, openRecord);
    painter->Release();  // from here on the window holds the painter, or nothing does
    return frameWindow;
  });
}

// The IDE calls it when it lets the module go; nothing is left to end here.
extern "C" int WINAPI WEP(int) { return 1; }
