/*
 * Hosts the debugging session in a document window: the constructor obtains and publishes the
 * debug broker, OnCreate obtains the view manager, disables the sibling windows and restores the
 * saved layout, and finish reverses this. Menu commands and state queries travel to the views as
 * broker events, and the integer they leave in the result decides what happens next. Both the
 * broker and the view manager may be null, so their uses are guarded.
 */
#include "CWeb_Debugger.h"

#include <vector>

#include "CWeb_DbgViewFactory.h"
#include "CWeb_DebugFrame.h"
#include "DebugViewState.h"
#include "DocumentKinds.h"
#include "PainterHelpers.h"
#include "PainterTexts.h"
#include "host/hostdev.h"
#include "host/hostsys.h"
#include "host/hostvmbars.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr UINT kDebuggerOpened = WM_USER + 44;
constexpr UINT kDebuggerShown = WM_USER + 52;
constexpr std::uint32_t kEventSave = 3;
constexpr std::uint32_t kEventClose = 4;
constexpr std::uint32_t kEventNoDocument = 5;
constexpr char16_t kLayoutSection[] = u"Layout\\Default";
constexpr char16_t kLayoutKey[] = u"WebDebug";
constexpr char16_t kLayoutName[] = u"Layout\\WebDebug";
constexpr std::int32_t kLayoutChars = 2048;
constexpr std::size_t kMaxDebuggerTitleChars = 199;

// Hands the Win32 calls to DisabledWindows as functions, with window handles carried as its own
// Window type.
DisabledWindows::Calls windowCalls() {
  return {[](DisabledWindows::Window w) { return IsWindow(reinterpret_cast<HWND>(w)) != FALSE; },
          [](DisabledWindows::Window w) { return IsWindowEnabled(reinterpret_cast<HWND>(w)) != FALSE; },
          [](DisabledWindows::Window w, bool on) { EnableWindow(reinterpret_cast<HWND>(w), on ? TRUE : FALSE); }};
}

struct OpenViewCommand {
  std::uint32_t Id;
  const char16_t* TypeCode;
  std::int32_t Mode;
};
// Type codes must match those CWeb_DbgView::Make accepts. The source entry uses the same mode as
// CWeb_DebugFrame::ShowSource.
constexpr OpenViewCommand kViewCommands[] = {
    {IDM_CALL_STACK_VIEW, u"WDCS", 3},
    {IDM_SOURCE_VIEW, u"WDS", 1},
    {IDM_WATCH_VIEW, u"WDW", 3},
};

}  // namespace

CWeb_Debugger::CWeb_Debugger(ZVHostFrame* frame) : CWeb_Painter(frame), disabled_(windowCalls()) {
  if (services_)
    services_->RegisterService(&zvguid::SID_Debugger, reinterpret_cast<ZVIUnknown*>(static_cast<IUnknown*>(this)));
  if (ZVDevGetDebugger(&broker_) < 0)
    broker_ = nullptr;
  if (services_ && broker_)
    services_->RegisterService(&zvguid::SID_DebugBroker, broker_);
  menuId_ = IDM_DEBUGGER;
  hasSave_ = false;
}

CWeb_Debugger::~CWeb_Debugger() {
  // The services are withdrawn first, so that nobody can look up the debugger or broker while they
  // are being taken apart.
  if (services_) {
    services_->RevokeService(&zvguid::SID_Debugger);
    services_->RevokeService(&zvguid::SID_DebugBroker);
  }
  debugFrame_.reset();
  ReleaseAndClear(broker_);
  ReleaseAndClear(viewManager_);
}

// Forwards to the debugger, so the subscriber part and the debugger answer alike for an interface.
ZVSTATUS CWeb_Debugger::Subscriber::QueryInterface(const ZVGUID* iid, void** out) {
  return iid ? debugger_.QueryInterface(AsIid(*iid), out) : static_cast<ZVSTATUS>(E_POINTER);
}

HRESULT STDMETHODCALLTYPE CWeb_Debugger::QueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, AsIid(zvguid::IID_IZV_Subscriber))) {
    *out = &subscriber_;
    AddRef();
    return S_OK;
  }
  if (out && IsEqualIID(iid, AsIid(zvguid::IID_IDebugFrame))) {
    *out = debugFrame_.get();
    // The frame object is made in OnCreate; before that the interface is reported as not
    // supported.
    if (!*out)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  return CWeb_Painter::QueryInterface(iid, out);
}

std::int32_t CWeb_Debugger::InitDocument() {
  if (!CWeb_Painter::InitDocument())
    return 0;
  // Set after the base has run, so these values replace whatever it chose.
  editorType_ = u"Debug.Debug";
  kindCode_ = kindValue(WebKind::NewFrameOrDebugger);
  return 1;
}

// Returns 0 both when no subscriber answered and when there is no broker. Callers rely on that: a
// close goes ahead and menu items stay enabled.
std::int32_t CWeb_Debugger::fire(std::uint32_t event, std::uintptr_t argument) {
  std::int32_t result = 0;
  if (broker_)
    broker_->Fire(&subscriber_, event, argument, &result);
  return result;
}

void CWeb_Debugger::notifyFrame(WPARAM opening) const {
  if (!frame_ || !frame_->MainWindow)
    return;
  SendMessageW(static_cast<HWND>(frame_->MainWindow), kDebuggerOpened, opening, 0);
  SendMessageW(static_cast<HWND>(frame_->MainWindow), kDebuggerShown, opening, 0);
}

LRESULT CWeb_Debugger::OnCreate(CREATESTRUCTW* create) {
  // Must precede the frame object, which takes its own references to the view manager and broker
  // in its constructor.
  if (ZVDevDebugCommand(services_, Window(), &viewManager_) < 0)
    viewManager_ = nullptr;
  debugFrame_ = std::make_unique<CWeb_DebugFrame>(*this, viewManager_, broker_);
  CWeb_Painter::OnCreate(create);

  if (frame_ && frame_->MdiClient) {
    std::vector<DisabledWindows::Window> others;
    for (HWND child = GetWindow(static_cast<HWND>(frame_->MdiClient), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (!IsChild(child, Window()) && (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD))
        others.push_back(reinterpret_cast<DisabledWindows::Window>(child));
    disabled_.Disable(others);
  }
  // Arms finish, which does nothing until this is set.
  opened_ = true;
  notifyFrame(1);

  if (viewManager_) {
    // Registered before the layout is applied, so the manager already has a source for the
    // debugger's views. The release drops the creation reference and leaves the manager with
    // whatever it took.
    auto* factory = new CWeb_DbgViewFactory(*this);
    viewManager_->RegisterFactory(factory);
    factory->Release();
    ZVIString* name = MakeHostString(kLayoutName);
    ZVIString* fallback = MakeHostString(kDefaultDebugLayout);
    if (name && fallback)
      viewManager_->RegisterLayout(name, fallback);
    ReleaseAndClear(name);
    ReleaseAndClear(fallback);
    std::u16string layout(kLayoutChars, u'\0');
    if (ZVGetProfileString(frame_, kLayoutSection, kLayoutKey, u"", layout.data(), kLayoutChars) <= 0)
      layout = kDefaultDebugLayout;
    // Cuts the buffer at the first terminator: a stored layout of 10 characters would otherwise
    // carry 2038 trailing nulls along.
    layout.resize(std::char_traits<char16_t>::length(layout.c_str()));
    applyLayout(layout);
  }
  return 0;
}

// A layout the manager refuses is replaced by the default one. Needs a view manager, which
// OnCreate has checked.
void CWeb_Debugger::applyLayout(const std::u16string& layout) {
  ZVIString* text = MakeHostString(layout);
  if (!text || viewManager_->ApplyLayout(text) < 0) {
    ZVIString* fallback = MakeHostString(kDefaultDebugLayout);
    if (fallback)
      viewManager_->ApplyLayout(fallback);
    ReleaseAndClear(fallback);
  }
  ReleaseAndClear(text);
  if (frame_ && frame_->MainWindow) {
    HWND main = static_cast<HWND>(frame_->MainWindow);
    // Has the main window bring its menu up to date, since applying the layout may have changed
    // which views are open.
    SendMessageW(main, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(main)), 0);
  }
}

// Reached from OnClose and again from WM_DESTROY; the flag is cleared at once, so the second call
// does nothing. The layout is read here, before the window's destruction goes further.
void CWeb_Debugger::finish() {
  if (!opened_)
    return;
  opened_ = false;
  ZVIString* layout = nullptr;
  if (viewManager_ && viewManager_->GetLayout(&layout) >= 0 && layout)
    ZVSetProfileText(frame_, kLayoutSection, kLayoutKey, HostStringText(layout).c_str());
  ReleaseAndClear(layout);
  notifyFrame(0);
  disabled_.Restore();
}

std::int32_t CWeb_Debugger::OnClose() {
  // One view answering nonzero, for instance after Cancel in its save question, stops the close
  // before anything is settled.
  if (fire(kEventClose, 0) != 0)
    return 1;
  finish();
  return 0;
}

LRESULT CWeb_Debugger::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The view manager sees each message first, and a nonzero result from it ends the handling here.
  if (viewManager_) {
    std::intptr_t result = 0;
    viewManager_->PreTranslateMessage(message, wParam, lParam, &result);
    if (result != 0)
      return result;
  }
  if (message == WM_DESTROY)
    finish();  // the window ends without a close: the layout and the other windows are settled now
  return CWeb_Painter::WindowProc(message, wParam, lParam);
}

LRESULT CWeb_Debugger::OnCommand(std::uint32_t id, HWND control, std::uint32_t code) {
  for (const OpenViewCommand& command : kViewCommands)
    if (command.Id == id) {
      ZVIString* typeCode = MakeHostString(command.TypeCode);
      if (viewManager_ && typeCode)
        viewManager_->OpenView(typeCode, command.Mode, nullptr);
      ReleaseAndClear(typeCode);
      return 0;
    }
  if (id == IDM_SAVE || id == IDM_SAVE_AS) {
    // The argument is 1 for saving under a new name and 0 for a plain save. The highlighted source
    // view carries it out.
    fire(kEventSave, id == IDM_SAVE_AS ? 1 : 0);
    return 0;
  }
  return CWeb_Painter::OnCommand(id, control, code);
}

// Call stack and watch views are greyed while one of their type is open. The source view isn't in
// this list, so its command isn't greyed here.
void CWeb_Debugger::OnInitMenu(HMENU menu) {
  const struct {
    std::uint32_t Id;
    const char16_t* TypeCode;
  } singles[] = {{IDM_CALL_STACK_VIEW, u"WDCS"}, {IDM_WATCH_VIEW, u"WDW"}};
  for (const auto& single : singles) {
    const bool open = fire(kEventHasViewOfType, reinterpret_cast<std::uintptr_t>(single.TypeCode)) != 0;
    EnableMenuItem(menu, single.Id, MF_BYCOMMAND | (open ? MF_GRAYED : MF_ENABLED));
  }
  const bool noDocument = fire(kEventNoDocument, 0) != 0;
  // The menu item and its command bar button are set from the same answer, so they can't disagree.
  for (UINT id : {IDM_SAVE, IDM_SAVE_AS}) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (noDocument ? MF_GRAYED : MF_ENABLED));
    ZVVMSetCommandState(barOwner(), Window(), static_cast<std::uint16_t>(id), noDocument ? kBarDisabled : kBarEnabled);
  }
  CWeb_Painter::OnInitMenu(menu);
}

std::int32_t CWeb_Debugger::GetDocumentInfo(void* openRecord) {
  if (!openRecord)
    return 0;
  WriteDocumentInfo(openRecord, documentName_, kindValue(WebKind::DebuggerAnswer));
  return 1;
}

// Matches on the record's kind alone and ignores its name, so any record of the debugger's kind
// brings this window forward.
HWND CWeb_Debugger::ActivateIfDocument(const void* openRecord) {
  if (!openRecord || ReadOpenRecord(openRecord).Kind != kindValue(WebKind::DebuggerAnswer))
    return nullptr;
  HWND frameWindow = FrameWindow();
  if (frame_ && frame_->MdiClient)
    SendMessageW(static_cast<HWND>(frame_->MdiClient), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frameWindow), 0);
  return frameWindow;
}

void CWeb_Debugger::UpdateTitle() {
  HWND frameWindow = FrameWindow();
  if (!frameWindow)
    return;
  std::u16string title = zv::format(LoadText(IDS_WEB_DEBUGGER_TITLE), TypeDescription());
  // Shortens only: a title of 250 characters is cut to 199, one of 40 stays at 40. Resizing
  // without the minimum would pad short titles with nulls.
  title.resize(std::min(title.size(), kMaxDebuggerTitleChars));
  SetWindowTextW(frameWindow, zv::wide(title.c_str()));
}
