// The IDE's debugging objects as the web debugger and its views call them: the debug broker (an
// event hub every view subscribes to), the view manager that arranges dockable views in the
// debugger window, a view's site, and the view and factory interfaces the debugger implements.
// Rectangles and windows are the Windows RECT and HWND, carried here as untyped pointers.
#pragma once

#include "host/ZVGuids.h"
#include "host/ZVIServiceProvider.h"
#include "host/ZVIString.h"

namespace zvguid {

constexpr ZVGUID IID_IZV_Subscriber = {0x85C46A11, 0xA288, 0x11D1, {0xBB, 0x1D, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};
constexpr ZVGUID SID_DebugBroker = {0x85C46A10, 0xA288, 0x11D1, {0xBB, 0x1D, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};
constexpr ZVGUID SID_Debugger = {0x88F01286, 0x85A7, 0x11D3, {0x80, 0xEC, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xB4}};
constexpr ZVGUID IID_IVS_ViewWindow = {0x393A53A2, 0x9BE7, 0x11D1, {0x98, 0x5C, 0x00, 0x80, 0x5F, 0x8A, 0x88, 0x69}};
constexpr ZVGUID IID_IVS_ViewFactory = {0x393A53A4, 0x9BE7, 0x11D1, {0x98, 0x5C, 0x00, 0x80, 0x5F, 0x8A, 0x88, 0x69}};
// The IDE's type library of IStatusPanes and IDebugFrame (version 17.0) and the two interfaces.
constexpr ZVGUID LIBID_ZolvarIde = {0x7D7B0DCD, 0x097C, 0x11D3, {0xBF, 0x67, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xD7}};
constexpr ZVGUID IID_IStatusPanes = {0x192183F0, 0x7C6E, 0x11D3, {0x80, 0xE1, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xB4}};
constexpr ZVGUID IID_IDebugFrame = {0x7F7F512A, 0x9615, 0x11D3, {0xBF, 0x98, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xD7}};

}  // namespace zvguid

class IZV_Subscriber : public ZVIUnknown {
public:
  // 3: `result` may be none; answers 0.
  virtual ZVSTATUS ZV_STDCALL OnEvent(std::uint32_t event, std::uintptr_t argument, std::int32_t* result) = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4(std::uintptr_t) = 0;
};

class IZV_DebugBroker : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Subscribe(IZV_Subscriber* subscriber) = 0;    // 3
  virtual ZVSTATUS ZV_STDCALL Unsubscribe(IZV_Subscriber* subscriber) = 0;  // 4
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  // 6: hands the event to every subscriber but the sender (none: to all); `result` starts at 0.
  virtual ZVSTATUS ZV_STDCALL Fire(IZV_Subscriber* sender, std::uint32_t event, std::uintptr_t argument,
                                   std::int32_t* result) = 0;
};

class IVS_ViewSite : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL IsShown(std::int32_t* shown) = 0;          // 3
  virtual ZVSTATUS ZV_STDCALL SetTitle(ZVIString* title) = 0;            // 4
  virtual ZVSTATUS ZV_STDCALL NotifyChanged() = 0;                       // 5
  virtual ZVSTATUS ZV_STDCALL NotifyClosed() = 0;                        // 6
  virtual ZVSTATUS ZV_STDCALL RequestRefresh() = 0;                      // 7
  virtual ZVSTATUS ZV_STDCALL SetDescription(ZVIString* description) = 0;  // 8
};

class IVS_ViewWindow : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetViewFlags(std::uint32_t* flags) = 0;   // 3
  virtual ZVSTATUS ZV_STDCALL CanClose() = 0;                           // 4
  virtual ZVSTATUS ZV_STDCALL DestroyView() = 0;                        // 5
  virtual ZVSTATUS ZV_STDCALL Reserved6() = 0;                          // 6
  virtual ZVSTATUS ZV_STDCALL MoveView(const void* rect) = 0;           // 7
  virtual ZVSTATUS ZV_STDCALL GetViewRect(void* rect) = 0;              // 8
  virtual ZVSTATUS ZV_STDCALL SetViewParent(ZVHWND parent) = 0;         // 9
  virtual ZVSTATUS ZV_STDCALL FocusView() = 0;                          // 10
  virtual ZVSTATUS ZV_STDCALL BringViewToTop() = 0;                     // 11
  virtual ZVSTATUS ZV_STDCALL GetViewTitle(ZVIString** out) = 0;        // 12
  virtual ZVSTATUS ZV_STDCALL GetViewDescription(ZVIString** out) = 0;  // 13
  virtual ZVSTATUS ZV_STDCALL Reserved14(std::uintptr_t) = 0;           // 14
};

class IVS_ViewFactory : public ZVIUnknown {
public:
  // 3: a view of the type code in the parent value the view manager chose, one reference.
  virtual ZVSTATUS ZV_STDCALL CreateView(IVS_ViewSite* site, std::uintptr_t parent, ZVIString* typeCode,
                                         IVS_ViewWindow** out) = 0;
};

class IVS_ViewManager : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL RegisterFactory(IVS_ViewFactory* factory) = 0;                          // 3
  virtual ZVSTATUS ZV_STDCALL OpenView(ZVIString* typeCode, std::int32_t mode, IVS_ViewSite** site) = 0;  // 4
  virtual ZVSTATUS ZV_STDCALL ApplyLayout(ZVIString* layout) = 0;                                     // 5
  virtual ZVSTATUS ZV_STDCALL GetLayout(ZVIString** layout) = 0;                                      // 6
  virtual ZVSTATUS ZV_STDCALL PreTranslateMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                                  std::intptr_t* result) = 0;                         // 7
  virtual ZVSTATUS ZV_STDCALL RegisterLayout(ZVIString* name, ZVIString* defaultLayout) = 0;          // 8
};
