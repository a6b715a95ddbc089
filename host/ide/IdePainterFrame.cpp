/*
 * Builds the main window with its MDI client and status bar, fills the host frame record with them
 * and loads the painter library, so that Open can create painters against this frame. Messages
 * then go through PumpPending or Run, which both offer each one to translate before dispatching
 * it. An accelerator comes back to MainProc as a command and is passed on to the active painter's
 * frame window.
 */
#include "IdePainterFrame.h"

#include <vector>

#include <commctrl.h>
#include <oleauto.h>

#include "WebRecord.h"
#include "host/hostshared.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

constexpr wchar_t kMainClass[] = L"ZVIdeMainFrame";
constexpr UINT kViewNotification = WM_USER + 9;
// MDI child windows are numbered from here up in the window menu, so MainProc forwards only
// command identifiers below it to the painter.
constexpr UINT kFirstChildId = 0xFF00;
constexpr UINT kDebuggerOpened = WM_USER + 44;
constexpr UINT kDebuggerShown = WM_USER + 52;
constexpr UINT kStatusWidth = WM_USER + 15;

std::wstring programFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder;
}

}  // namespace

IdePainterFrame::IdePainterFrame() {
  const std::u16string name = u"Zolvar";
  name.copy(title_.Text, std::size(title_.Text) - 1);
  site_ = new IdeServices();
  factory_ = new IdeEditorFactory();
  environment_ = new IdeEditorEnvironment(zv::u16string(programFolder()));
  editorService_ = new IdeEditorService(environment_);
  idle_ = new IdeIdleManager();
  // The site takes a reference of its own on each service; the ones from construction stay with
  // this object until its destructor.
  site_->RegisterService(&zvguid::CLSID_EditorFactory, factory_);
  site_->RegisterService(&zvguid::SID_EditorService, editorService_);
  site_->RegisterService(&zvguid::SID_IdleManager, idle_);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = kMainClass;
  RegisterClassW(&windowClass);
  // Passing this lets MainProc find the object from WM_NCCREATE on. Messages sent during creation
  // arrive while client_ is still null.
  main_ = CreateWindowExW(0, kMainClass, L"Zolvar", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 900, 640, nullptr,
                          CreateMenu(), windowClass.hInstance, this);
  if (main_) {
    CLIENTCREATESTRUCT client{nullptr, kFirstChildId};
    client_ = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                              0, 0, main_, nullptr, windowClass.hInstance, &client);
    // The status bar where the host library draws the active painter's status panes.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, main_, nullptr,
                              windowClass.hInstance, nullptr);
    layOut();
  }
  // The record holds copies of the handles, so it is filled only after the windows exist.
  record_.Site = site_;
  record_.Title = &title_;
  record_.MainWindow = main_;
  record_.MdiClient = client_;
  record_.Pool = ZVStubNewPool();
  module_ = LoadLibraryW((programFolder() + L"htmlstudio.dll").c_str());
  // The IDE's type library is registered with the IDE; the painters load it by its identifier.
  ITypeLib* library = nullptr;
  if (SUCCEEDED(LoadTypeLibEx((programFolder() + L"zvide.tlb").c_str(), REGKIND_REGISTER, &library)))
    library->Release();
}

IdePainterFrame::~IdePainterFrame() {
  // The windows go first, while the services, the pool and the library's code are still there for
  // the painters to use as they close. The library is unloaded last for the same reason.
  if (main_ && IsWindow(main_))
    DestroyWindow(main_);  // the painters end with their windows
  site_->Detach();
  site_->Release();
  factory_->Release();
  editorService_->Release();
  environment_->Release();
  idle_->Release();
  if (record_.Pool)
    ZVPoolDestroy(record_.Pool);
  if (module_)
    FreeLibrary(module_);
}

HWND IdePainterFrame::Open(std::uint32_t creationKind, const std::u16string& path) {
  using Create = HWND(WINAPI*)(std::uint32_t, std::uint32_t, std::uintptr_t, const void*, ZVHostFrame*);
  // The creation function is looked up by its ordinal, 20, not by name. Without the module or the
  // export, Open returns null.
  auto create = module_ ? reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(20)))) : nullptr;
  if (!create)
    return nullptr;
  // The record is a local buffer, so its pointer is good only until create returns.
  std::vector<unsigned char> record = MakeWebRecord(path, static_cast<std::uint16_t>(creationKind));
  HWND opened = create(0, creationKind, 0, record.data(), &record_);
  // This comes after creation because the width goes to the active MDI child's painter, which does
  // not exist earlier.
  tellStatusWidth();
  return opened;
}

void IdePainterFrame::layOut() {
  RECT area{};
  GetClientRect(main_, &area);
  RECT bar{};
  if (status_) {
    SendMessageW(status_, WM_SIZE, 0, 0);  // the bar places itself along the bottom
    GetWindowRect(status_, &bar);
  }
  // Only the bar's height matters, so its screen coordinates do no harm: an area 600 high with a
  // bar of 22 leaves 578 for the MDI client. Without a bar the rectangle stays zero and the client
  // fills the area.
  MoveWindow(client_, 0, 0, area.right, area.bottom - (bar.bottom - bar.top), TRUE);
  tellStatusWidth();
}

void IdePainterFrame::tellStatusWidth() {
  RECT bar{};
  if (!status_ || !GetClientRect(status_, &bar))
    return;
  if (HWND painter = PainterOf(ActiveFrameWindow()))
    SendMessageW(painter, kStatusWidth, static_cast<WPARAM>(bar.right), 0);
}

std::vector<std::u16string> IdePainterFrame::StatusTexts() const {
  std::vector<std::u16string> texts;
  const int parts = status_ ? static_cast<int>(SendMessageW(status_, SB_GETPARTS, 0, 0)) : 0;
  for (int part = 0; part < parts; ++part) {
    const auto length = LOWORD(SendMessageW(status_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    // The reported length leaves out the terminator that SB_GETTEXTW writes, hence the extra
    // character, which is cut off again below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(status_, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    texts.push_back(zv::u16string(text));
  }
  return texts;
}

std::vector<int> IdePainterFrame::StatusEdges() const {
  // SB_GETPARTS returns the number of parts even when given no buffer; the second call fills in
  // the edges. An edge of -1 means the part reaches the right end of the bar.
  std::vector<int> edges(status_ ? static_cast<std::size_t>(SendMessageW(status_, SB_GETPARTS, 0, 0)) : 0);
  if (!edges.empty())
    SendMessageW(status_, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  return edges;
}

HWND IdePainterFrame::ActiveFrameWindow() const {
  return reinterpret_cast<HWND>(SendMessageW(client_, WM_MDIGETACTIVE, 0, 0));
}

HWND IdePainterFrame::PainterOf(HWND frameWindow) {
  return frameWindow ? reinterpret_cast<HWND>(GetWindowLongPtrW(frameWindow, GWLP_USERDATA)) : nullptr;
}

// Returns true when the message has been used up and must not be dispatched as well. MDI system
// keys come first, then the active painter's table, whose commands are sent to the main window.
bool IdePainterFrame::translate(MSG& message) {
  if (TranslateMDISysAccel(client_, &message))
    return true;
  HWND painter = PainterOf(ActiveFrameWindow());
  auto accelerators = painter ? static_cast<HACCEL>(ZVStubViewAccelerators(painter)) : nullptr;
  return accelerators && TranslateAcceleratorW(main_, accelerators, &message);
}

void IdePainterFrame::PumpPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!translate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  idle_->RunIdle();
}

int IdePainterFrame::Run() {
  // Lets WM_DESTROY end the loop with a quit message. A frame that was only pumped posts none, so
  // no WM_QUIT is left in the thread's queue.
  running_ = true;
  ShowWindow(main_, SW_SHOW);
  MSG message;
  while (IsWindow(main_)) {
    // Peeking without removing finds out whether the queue is empty, so idle work runs just before
    // GetMessageW blocks.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE))
      idle_->RunIdle();
    // Zero means WM_QUIT and -1 an error; both end the loop.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0)
      break;
    if (!translate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}

LRESULT CALLBACK IdePainterFrame::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<IdePainterFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  HWND client = self ? self->client_ : nullptr;
  switch (message) {
    case WM_COMMAND:
      // Commands of the painter's menu and accelerators go to the active painter's frame window.
      if (LOWORD(wParam) < kFirstChildId && self) {
        if (HWND active = self->ActiveFrameWindow())
          return SendMessageW(active, message, wParam, lParam);
      }
      break;
    case kViewNotification:
      if (self)
        ++self->saved_;
      return 0;
    case kDebuggerOpened:
    case kDebuggerShown:
      if (self)
        self->debuggerNotes_.push_back({message, static_cast<int>(wParam)});
      return 0;
    case WM_SIZE:
      if (self && self->client_) {
        // Returning here keeps DefFrameProcW from resizing the MDI client over the whole area,
        // which would cover the status bar.
        self->layOut();
        return 0;
      }
      break;
    case WM_DESTROY:
      if (self && self->running_)
        PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefFrameProcW(window, client, message, wParam, lParam);
}

}  // namespace zvide
