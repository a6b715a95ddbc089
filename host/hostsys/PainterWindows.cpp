// Painter windows as the IDE's frame makes and keeps them: a frame window (an MDI child of the
// frame's MDI client) carrying the painter window, which fills it. The frame window hands the
// painter its commands, menu notifications and close question, and shows the painter's menu
// while it is active.
#include <windows.h>
#include <ole2.h>

#include <cstring>
#include <mutex>
#include <string>

#include "host/ZVEditorObjects.h"
#include "host/ZVHostFrame.h"
#include "host/hostsys.h"
#include "hostsysControl.h"

namespace {

constexpr wchar_t kFrameClass[] = L"ZVPainterFrame";
constexpr wchar_t kViewClass[] = L"ZVPainterView";
// These properties sit on the painter window, not on its frame window; code holding a frame window
// goes through painterOf first.
constexpr wchar_t kMenuIdProp[] = L"ZVMenuId";
constexpr wchar_t kMenuProp[] = L"ZVViewMenu";
constexpr wchar_t kAccelProp[] = L"ZVViewAccelerators";
constexpr wchar_t kHostFrameProp[] = L"ZVHostFrame";
constexpr wchar_t kProcProp[] = L"ZVPainterProc";
constexpr wchar_t kModuleProp[] = L"ZVPainterModule";

// Guards the notification count and the last path, which are written and read together.
std::mutex lock;
std::int32_t notifications = 0;
std::wstring& lastNotifiedPath() {
  static std::wstring path;
  return path;
}

// The fields of the window-creation record that the host reads.
struct CreationFields {
  const wchar_t* Title;
  std::uint32_t MenuId;
  WNDPROC Proc;
  HINSTANCE Instance;
};

// Copies four bytes per field, from offsets 0, 4, 24 and 28, so pointers and handles in the record
// are 32 bits wide. memcpy makes no demand on the record's alignment.
CreationFields readCreation(const void* record) {
  auto bytes = static_cast<const unsigned char*>(record);
  CreationFields fields{};
  std::memcpy(&fields.Title, bytes, 4);
  std::memcpy(&fields.MenuId, bytes + 4, 4);
  std::memcpy(&fields.Proc, bytes + 24, 4);
  std::memcpy(&fields.Instance, bytes + 28, 4);
  return fields;
}

// The painter window being made: its first messages arrive before CreateWindowExW returns.
struct Creating {
  // Points at a local of ZVCreateWindow, so it is valid only until that function clears the
  // record.
  const CreationFields* Fields;
  ZVHostFrame* Frame;
};
Creating creating{};

// The host's procedure of a painter window: the painter's procedure answers first; where it
// answers 0 to a message that is not its own, the window gets the default processing (a window
// must be able to come into being, be sized, hit-tested and painted).
bool painterOwns(UINT message) {
  // For these messages 0 is a full answer. A WM_CLOSE answered with 0 would otherwise reach
  // DefWindowProcW, which destroys the window. WM_SIZE answered with 0 does go on to the default,
  // while 0x0400 (WM_USER) and above do not.
  switch (message) {
    case WM_CREATE:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_COMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      return true;
    default:
      return message >= WM_USER;
  }
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<WNDPROC>(GetPropW(window, kProcProp));
  // The first message finds no procedure on the window and takes it from the record being created.
  // From then on the properties carry all that is needed, so several painters can share this
  // class.
  if (!proc && creating.Fields) {
    proc = creating.Fields->Proc;
    SetPropW(window, kProcProp, reinterpret_cast<HANDLE>(proc));
    SetPropW(window, kMenuIdProp, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(creating.Fields->MenuId)));
    SetPropW(window, kHostFrameProp, creating.Frame);
    SetPropW(window, kModuleProp, creating.Fields->Instance);
  }
  const LRESULT answer = proc ? CallWindowProcW(proc, window, message, wParam, lParam) : 0;
  // Done after the painter's procedure has seen its last message, since that call may still look
  // up the properties. Removing a property drops the entry only and frees no menu or table.
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kProcProp);
    RemovePropW(window, kMenuIdProp);
    RemovePropW(window, kHostFrameProp);
    RemovePropW(window, kModuleProp);
    RemovePropW(window, kMenuProp);
    RemovePropW(window, kAccelProp);  // the painter destroys its own table
  }
  if (answer == 0 && !painterOwns(message))
    return DefWindowProcW(window, message, wParam, lParam);
  return answer;
}

// Null until ZVCreateWindow stores the painter, so messages sent while the frame window is being
// made must cope without one.
HWND painterOf(HWND frameWindow) { return reinterpret_cast<HWND>(GetWindowLongPtrW(frameWindow, GWLP_USERDATA)); }

void showMenuOf(HWND frameWindow) {
  HWND painter = painterOf(frameWindow);
  auto* frame = painter ? static_cast<ZVHostFrame*>(GetPropW(painter, kHostFrameProp)) : nullptr;
  auto menu = painter ? static_cast<HMENU>(GetPropW(painter, kMenuProp)) : nullptr;
  // A painter that has not yet given its menu leaves the menu bar as it is.
  if (!frame || !menu)
    return;
  // The zero last argument leaves the window-list menu unchanged. The bar has to be redrawn
  // explicitly after the menu is exchanged.
  SendMessageW(static_cast<HWND>(frame->MdiClient), WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
  DrawMenuBar(static_cast<HWND>(frame->MainWindow));
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND painter = painterOf(window);
  switch (message) {
    case WM_SIZE:
      if (painter)
        MoveWindow(painter, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      // The default procedure must still see the size, as it keeps the MDI state of maximized
      // children.
      break;
    case WM_SETFOCUS:
      if (painter)
        SetFocus(painter);
      return 0;
    case WM_COMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      if (painter)
        return SendMessageW(painter, message, wParam, lParam);
      break;
    case WM_MDIACTIVATE:
      // Both the window losing activation and the one gaining it get this message; lParam names
      // the one gaining it, so only that one shows its menu.
      if (reinterpret_cast<HWND>(lParam) == window)
        showMenuOf(window);
      break;
    case WM_CLOSE:
      // A non-zero answer of the painter keeps the window.
      if (painter && SendMessageW(painter, WM_CLOSE, 0, 0) != 0)
        return 0;
      // With an answer of 0, or no painter, the default processing closes the frame window and the
      // painter goes with it as its child.
      break;
    default:
      break;
  }
  return DefMDIChildProcW(window, message, wParam, lParam);
}

bool registerClass(const wchar_t* name, WNDPROC proc, HINSTANCE instance) {
  WNDCLASSW known{};
  // Registering a name twice in one module fails, so the second and later painters take this exit.
  if (GetClassInfoW(instance, name, &known))
    return true;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass) != 0;
}

// The window site of an editor placed in a window the host chose: an IOleWindow naming it.
class WindowSite final : public IOleWindow {
public:
  // Starts with one reference, which belongs to whoever receives the new object. The window is
  // only named, not owned: releasing the site does not destroy it.
  explicit WindowSite(HWND window) : window_(window) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out)
      return E_POINTER;
    *out = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ? this : nullptr;
    if (!*out)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window)
      return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
  // Private, so the object can end only through Release and cannot be made on the stack.
  ~WindowSite() = default;
  LONG refs_ = 1;
  HWND window_;
};

}  // namespace

// On success the caller gets the site's single reference and must release it. On failure *site is
// null, unless site itself was null.
ZVSTATUS ZVQueryService(IZV_ServiceProvider*, std::uintptr_t parent, ZVIUnknown** site) {
  if (!site)
    return E_POINTER;
  *site = nullptr;
  auto window = reinterpret_cast<HWND>(parent);
  if (!IsWindow(window))
    return E_INVALIDARG;
  *site = reinterpret_cast<ZVIUnknown*>(static_cast<IOleWindow*>(new WindowSite(window)));
  return 0;
}

ZVSTATUS ZVCreateInstance(IZV_ServiceProvider* services, const ZVGUID* classId, const ZVGUID* iid, void** out) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (!services || !classId || !iid)
    return E_INVALIDARG;
  ZVIUnknown* object = nullptr;
  ZVSTATUS status = services->QueryService(classId, reinterpret_cast<void**>(&object));
  // A failing status is passed on unchanged; success without an object becomes "class not
  // registered", so the caller never sees success with nothing in hand.
  if (status < 0 || !object)
    return status < 0 ? status : static_cast<ZVSTATUS>(REGDB_E_CLASSNOTREG);
  status = object->QueryInterface(iid, out);
  // Gives back the reference from QueryService. A successful QueryInterface has added its own, so
  // the object lives on through *out; after a failed one this may be its end.
  object->Release();
  return status;
}

// Makes the frame window first, then the painter inside it at size zero, and links and sizes them
// last. Returns the painter, not the frame window, or null with no window left behind.
ZVHWND ZVCreateWindow(ZVHostFrame* frame, const void* creationRecord) {
  if (!frame || !creationRecord || !frame->MdiClient)
    return nullptr;
  const CreationFields fields = readCreation(creationRecord);
  // Both classes belong to this module and not to the painter's, so the same handle must be used
  // to register them and to create their windows.
  HINSTANCE self = GetModuleHandleW(L"hostsys.dll");
  if (!fields.Proc || !registerClass(kFrameClass, frameProc, self) || !registerClass(kViewClass, viewProc, self))
    return nullptr;
  MDICREATESTRUCTW create{};
  create.szClass = kFrameClass;
  create.szTitle = fields.Title ? fields.Title : L"";
  create.hOwner = self;
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  create.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  auto frameWindow = reinterpret_cast<HWND>(
      SendMessageW(static_cast<HWND>(frame->MdiClient), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (!frameWindow)
    return nullptr;
  // Must be set before CreateWindowExW, whose first messages read it, and cleared right after, or
  // an unrelated window of the class could adopt this painter's procedure.
  creating = {&fields, frame};
  HWND painter = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frameWindow,
                                 nullptr, self, nullptr);
  creating = {};
  if (!painter) {
    // An MDI child is destroyed through its client, which keeps the list of children; without this
    // an empty frame window would stay open.
    SendMessageW(static_cast<HWND>(frame->MdiClient), WM_MDIDESTROY, reinterpret_cast<WPARAM>(frameWindow), 0);
    return nullptr;
  }
  SetWindowLongPtrW(frameWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(painter));
  RECT client{};
  GetClientRect(frameWindow, &client);
  // Size messages sent before the link above found no painter to resize, so the first fit is made
  // by hand.
  MoveWindow(painter, 0, 0, client.right, client.bottom, TRUE);
  // A painter that registers its menu while handling WM_CREATE is not linked to its frame window
  // yet, so that attempt shows nothing and the menu appears here.
  showMenuOf(frameWindow);
  return painter;
}

// Loads the menu from the painter's own module under the id in its creation record. An id of 0
// means no menu and gives null, as does a failed load.
void* ZVRegisterView(ZVHostFrame*, ZVHWND painterWindow) {
  auto painter = static_cast<HWND>(painterWindow);
  const auto menuId = reinterpret_cast<std::uintptr_t>(GetPropW(painter, kMenuIdProp));
  auto instance = static_cast<HINSTANCE>(GetPropW(painter, kModuleProp));
  return menuId ? LoadMenuW(instance, MAKEINTRESOURCEW(menuId)) : nullptr;
}

// Keeps the handles as given, without copying, so both must stay valid while the painter window
// uses them.
void ZVRegisterViewOptions(ZVHostFrame*, ZVHWND painterWindow, void* menu, void* accelerators) {
  auto painter = static_cast<HWND>(painterWindow);
  SetPropW(painter, kMenuProp, menu);
  SetPropW(painter, kAccelProp, accelerators);
  showMenuOf(GetParent(painter));
}

// The MDI client knows the frame windows and not the painters inside them, hence the parent.
void ZVActivateView(ZVHostFrame* frame, ZVHWND painterWindow) {
  if (frame && frame->MdiClient && painterWindow)
    SendMessageW(static_cast<HWND>(frame->MdiClient), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(GetParent(static_cast<HWND>(painterWindow))), 0);
}

void ZVSetViewLanguage(ZVHostFrame* frame, std::uint32_t, std::uintptr_t) {
  std::lock_guard<std::mutex> hold(lock);
  ++notifications;
  // Cleared first, so a call without a current record counts but leaves an empty path.
  lastNotifiedPath().clear();
  if (frame && frame->CurrentRecord) {
    // The path starts 520 bytes into the record and is read for at most 260 characters, so a field
    // filled without a terminator is cut there.
    const auto* path = reinterpret_cast<const wchar_t*>(static_cast<const unsigned char*>(frame->CurrentRecord) + 520);
    lastNotifiedPath().assign(path, wcsnlen(path, 260));
  }
}

std::uintptr_t ZV_STDCALL ZVFileDialogHook(ZVHWND, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

void* ZVStubViewAccelerators(ZVHWND painterWindow) { return GetPropW(static_cast<HWND>(painterWindow), kAccelProp); }

// Copies at most capacity - 1 characters and ends them with a zero: a 10-character path in a
// buffer of 4 gives 3. The count is returned even without a buffer.
std::int32_t ZVStubViewNotifications(char16_t* path, std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(lock);
  if (path && capacity > 0)
    path[lastNotifiedPath().copy(reinterpret_cast<wchar_t*>(path), static_cast<std::size_t>(capacity - 1))] = 0;
  return notifications;
}
