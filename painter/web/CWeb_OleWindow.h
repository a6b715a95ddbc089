// The IOleWindow a painter hands the editor view: it names the painter window. It has no life
// of its own: QueryInterface, AddRef and Release go to the painter, so every reference handed out
// through it counts on the painter; the painter destroys it with itself.
#pragma once

#include <ole2.h>
#include <windows.h>

class CWeb_OleWindow final : public IOleWindow {
public:
  // services: the painter's service object; one reference is held until the tear-off goes.
  CWeb_OleWindow(IUnknown* painter, IUnknown* services, HWND window) noexcept;
  ~CWeb_OleWindow();
  CWeb_OleWindow(const CWeb_OleWindow&) = delete;
  CWeb_OleWindow& operator=(const CWeb_OleWindow&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

private:
  IUnknown* painter_;
  IUnknown* services_;
  HWND window_;
};
