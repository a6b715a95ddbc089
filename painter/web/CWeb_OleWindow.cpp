/*
 * Answers IOleWindow for a painter with the window handle given at construction; identity and
 * reference counting are forwarded to the painter, so the only reference owned here is the one on
 * the service object, taken and released with the tear-off.
 */
#include "CWeb_OleWindow.h"

CWeb_OleWindow::CWeb_OleWindow(IUnknown* painter, IUnknown* services, HWND window) noexcept
    : painter_(painter), services_(services), window_(window) {
  if (services_)
    services_->AddRef();
}

CWeb_OleWindow::~CWeb_OleWindow() {
  if (services_)
    services_->Release();
}

HRESULT STDMETHODCALLTYPE CWeb_OleWindow::QueryInterface(REFIID iid, void** out) { return painter_->QueryInterface(iid, out); }
ULONG STDMETHODCALLTYPE CWeb_OleWindow::AddRef() { return painter_->AddRef(); }
ULONG STDMETHODCALLTYPE CWeb_OleWindow::Release() { return painter_->Release(); }

HRESULT STDMETHODCALLTYPE CWeb_OleWindow::GetWindow(HWND* window) {
  if (!window)
    return E_INVALIDARG;
  *window = window_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_OleWindow::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
