#include "CWeb_Painter.h"

#include "PainterMessages.h"

CWeb_Painter::~CWeb_Painter() {
  oleWindow_.reset();
  if (services_)
    services_->Release();
}

HRESULT STDMETHODCALLTYPE CWeb_Painter::QueryInterface(REFIID iid, void** out) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown))
    *out = static_cast<IUnknown*>(this);
  else if (IsEqualIID(iid, IID_IOleWindow) && oleWindow_)
    *out = static_cast<IOleWindow*>(oleWindow_.get());
  if (!*out)
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

std::int32_t CWeb_Painter::OnAttached() {
  WindowAttached();
  return 0;
}

std::int32_t CWeb_Painter::OnFinalMessage() {
  WindowEnded();  // may end the object: the window held the last reference
  return 0;
}

LRESULT CWeb_Painter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (PainterMessageOf(message)) {
    case PainterMessage::Create:
      return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case PainterMessage::Paint:
      OnPaint();
      return 0;
    case PainterMessage::Close:
      return AsksOnClose(wParam) ? OnClose() : 0;
    case PainterMessage::Command:
      return OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case PainterMessage::InitMenu:
      OnInitMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case PainterMessage::InitMenuPopup:
      if (IsPainterPopup(static_cast<std::uintptr_t>(lParam)))
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case PainterMessage::RebuildStatusPanes:
      RebuildStatusPanes(static_cast<std::int32_t>(wParam));
      return 0;
    case PainterMessage::DocumentInfo:
      return GetDocumentInfo(reinterpret_cast<void*>(lParam));
    case PainterMessage::ActivateIfDocument:
      return reinterpret_cast<LRESULT>(ActivateIfDocument(reinterpret_cast<const void*>(lParam)));
    case PainterMessage::FrameRequest:
      return 1;
    default:
      return 0;  // also the command-bar messages while the painter has no command lists
  }
}

LRESULT CWeb_Painter::OnCreate(CREATESTRUCTW*) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  oleWindow_ = std::make_unique<CWeb_OleWindow>(static_cast<IUnknown*>(this), services_, Window());
  UpdateTitle();
  SetCursor(previous);
  return 0;
}

std::int32_t CWeb_Painter::OnClose() { return 0; }
LRESULT CWeb_Painter::OnCommand(std::uint32_t, HWND, std::uint32_t) { return 0; }
void CWeb_Painter::OnInitMenu(HMENU) {}

void CWeb_Painter::OnPaint() {
  PAINTSTRUCT paint;
  if (BeginPaint(Window(), &paint))
    EndPaint(Window(), &paint);
}

std::int32_t CWeb_Painter::GetDocumentInfo(void*) { return 0; }
HWND CWeb_Painter::ActivateIfDocument(const void*) { return nullptr; }
void CWeb_Painter::RebuildStatusPanes(std::int32_t) {}
void CWeb_Painter::UpdateTitle() {}
