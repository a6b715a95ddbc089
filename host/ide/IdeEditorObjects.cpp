/*
 * Implements editor views on Win32 edit windows, with documents that load and save UTF-8 files.
 * IdeEditorFactory::CreateView gets the parent window from the site, creates the edit window in
 * it, fills it from the document and wraps both in an IdeEditorView. The view holds a reference to
 * its current document: text goes to the window in CreateView and ShowDocument and comes back in
 * Save and SaveAs. The window's modify flag is the record of unsaved changes.
 */
#include "IdeEditorObjects.h"

#include <oleauto.h>

#include <algorithm>
#include <cwctype>

#include "IdeCommands.h"
#include "host/IStatusPanes.h"
#include "host/ZVDebugObjects.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

constexpr ZVSTATUS kFailed = static_cast<ZVSTATUS>(0x80004005u);
// Pairs of name and pattern, each ended by a zero; the literal's own terminator adds the second
// zero that ends the list. Users pass the full array size, because a plain conversion to a string
// would stop after "HTML files".
constexpr char16_t kFilter[] = u"HTML files\0*.htm;*.html\0Style sheets\0*.css\0Scripts\0*.js;*.vbs\0All files\0*.*\0";

// The length is passed explicitly, so zeros inside the text, as in the file filter, survive. The
// caller owns the BSTR.
ZVSTATUS giveText(const std::u16string& text, ZVBSTR* out) {
  if (!out)
    return kFailed;
  *out = reinterpret_cast<ZVBSTR>(SysAllocStringLen(zv::wide(text.data()), static_cast<UINT>(text.size())));
  return *out ? 0 : kFailed;
}

std::u16string lowered(std::u16string text) {
  for (char16_t& c : text)
    c = static_cast<char16_t>(std::towlower(c));
  return text;
}

HWND makeEditWindow(HWND parent) {
  // Runs once per process, and later windows reuse the answer. The "wedit" class is used only when
  // editcore.dll loads, has the export and its init returns nonzero; otherwise the system's EDIT
  // class serves. The library is not freed here, so it stays loaded for the windows.
  static const bool wedit = [] {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the trailing separator. With no separator, npos + 1 wraps to 0 and the folder becomes
    // empty.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    HMODULE editcore = LoadLibraryW((folder + L"editcore.dll").c_str());
    using Init = LONG(WINAPI*)(HINSTANCE);
    auto init = editcore ? reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(editcore, "wedit_dll_init"))) : nullptr;
    return init && init(GetModuleHandleW(nullptr)) != 0;
  }();
  RECT client{};
  GetClientRect(parent, &client);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
  return CreateWindowExW(0, wedit ? L"wedit" : L"EDIT", L"", style, 0, 0, client.right, client.bottom, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// A view and its document side; its IOleWindow names the edit window.
class IdeEditorView final : public IdeObject<IZV_EditorView>, public IZV_DocumentView {
public:
  // `commands`: the view brings its case commands (menus, a toolbar with a combo box).
  IdeEditorView(HWND edit, IdeEditorDocument* document, bool commands = false)
      : edit_(edit), document_(document), commands_(commands), target_(*static_cast<IZV_EditorView*>(this), edit) {
    // This reference goes back in the destructor or when another document takes the place.
    if (document_)
      document_->AddRef();
  }
  // Only the pointer is stored, so the text must outlive the view; captionOf returns literals.
  void SetCaption(const char16_t* caption) noexcept { caption_ = caption; }

  // The window and command target objects send their own QueryInterface, AddRef and Release back
  // to the view, so a pointer to either keeps the whole view alive. The command target is offered
  // only by a view that was made with commands.
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!iid || !out)
      return kFailed;
    if (ZVSameGUID(*iid, zvguid::IID_IZV_DocumentView))
      *out = static_cast<IZV_DocumentView*>(this);
    else if (IsEqualIID(reinterpret_cast<const IID&>(*iid), IID_IOleWindow))
      *out = static_cast<IOleWindow*>(&window_);
    else if (commands_ && IsEqualIID(reinterpret_cast<const IID&>(*iid), IID_IOleCommandTarget))
      *out = static_cast<IOleCommandTarget*>(&target_);
    else if (ZVSameGUID(*iid, zvguid::IID_ZVIUnknown))
      *out = static_cast<IZV_EditorView*>(this);
    else
      return static_cast<ZVSTATUS>(E_NOINTERFACE);
    AddRef();
    return 0;
  }
  std::uint32_t ZV_STDCALL AddRef() override { return IdeObject<IZV_EditorView>::AddRef(); }
  std::uint32_t ZV_STDCALL Release() override { return IdeObject<IZV_EditorView>::Release(); }

  ZVSTATUS ZV_STDCALL GetCaption(ZVBSTR* out) override { return giveText(caption_, out); }
  ZVSTATUS ZV_STDCALL GetDocument(IZV_EditorDocument** out) override {
    if (!out || !document_)
      return kFailed;
    document_->AddRef();
    *out = document_;
    return 0;
  }
  ZVSTATUS ZV_STDCALL GetMenus(IZV_Command** out) override { return give(out, ViewMenus); }
  ZVSTATUS ZV_STDCALL GetCommandGroups(IZV_Command**) override { return 1; }
  ZVSTATUS ZV_STDCALL GetToolbars(IZV_Command** out) override { return give(out, ViewToolbars); }
  ZVSTATUS ZV_STDCALL GetIcon(ZVIUnknown**) override { return kFailed; }
  ZVSTATUS ZV_STDCALL Close() override {
    // The window may already have gone with its parent, hence the check. Once the handle is
    // dropped, saving and ShowDocument fail, IsDirty answers 0 and the case commands are disabled,
    // while the view object lives on until its last reference goes.
    if (edit_ && IsWindow(edit_))
      DestroyWindow(edit_);
    edit_ = nullptr;
    target_.Forget();
    return 0;
  }
  ZVSTATUS ZV_STDCALL ShowDocument(IZV_EditorDocument* document) override {
    auto* ours = static_cast<IdeEditorDocument*>(document);
    if (!ours || !edit_)
      return kFailed;
    // An empty text is taken as not loaded yet and read from the file. If that fails, the view
    // still changes over and shows an empty window.
    if (ours->Text().empty())
      ours->Open(nullptr);
    // The new reference is taken before the old one goes, so showing the same document again
    // cannot drop its count to zero in between.
    ours->AddRef();
    if (document_)
      document_->Release();
    document_ = ours;
    SetWindowTextW(edit_, zv::wide(document_->Text().c_str()));
    // Text just loaded is no change, so IsDirty answers 0 from here.
    SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
    return 0;
  }
  ZVSTATUS ZV_STDCALL FrameRequest() override { return 0; }

  ZVSTATUS ZV_STDCALL IsDirty(std::int32_t* dirty) override {
    if (!dirty)
      return kFailed;
    *dirty = edit_ && SendMessageW(edit_, EM_GETMODIFY, 0, 0) ? 1 : 0;
    return 0;
  }
  ZVSTATUS ZV_STDCALL GetFileFilter(ZVBSTR* out) override {
    return giveText(std::u16string(kFilter, std::size(kFilter)), out);
  }
  ZVSTATUS ZV_STDCALL Save() override { return saveInto(document_) ? 0 : kFailed; }
  ZVSTATUS ZV_STDCALL SaveAs(IZV_EditorDocument* document) override {
    // Documents of this IDE are its own objects.
    auto* target = static_cast<IdeEditorDocument*>(document);
    // The view moves to the new document only after the write succeeded. On failure it keeps its
    // document and its modify flag.
    if (!target || !saveInto(target))
      return kFailed;
    target->AddRef();
    if (document_)
      document_->Release();
    document_ = target;
    return 0;
  }

private:
  // The edit window is not destroyed here: it is a child of the window the view was placed in and
  // goes with it (a view may be let go from inside that window's last message).
  ~IdeEditorView() override {
    if (document_)
      document_->Release();
  }

  // A view without commands answers 1 and leaves *out alone; otherwise the new collection passes
  // to the caller.
  ZVSTATUS give(IZV_Command** out, IZV_Command* (*make)()) const {
    if (!out || !commands_)
      return 1;
    *out = make();
    return 0;
  }

  bool saveInto(IdeEditorDocument* document) {
    if (!document || !edit_)
      return false;
    const int length = GetWindowTextLengthW(edit_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
    if (!document->Write(zv::u16string(text)))
      return false;
    // Reached only after a complete write, so a failed save still counts as modified.
    SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
    return true;
  }

  // Lives as a member of the view and has no count of its own; its lifetime is the view's.
  class Window final : public IOleWindow {
  public:
    explicit Window(IdeEditorView& view) : view_(view) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
      return view_.QueryInterface(reinterpret_cast<const ZVGUID*>(&iid), out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return view_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return view_.Release(); }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
      if (!window)
        return E_POINTER;
      *window = view_.edit_;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  private:
    IdeEditorView& view_;
  };

  HWND edit_;
  IdeEditorDocument* document_;
  bool commands_;
  const char16_t* caption_ = u"Source";
  CaseCommandTarget target_;
  Window window_{*this};
};

}  // namespace

ZVSTATUS IdeEditorDocument::GetDocumentDescription(ZVBSTR* out) { return giveText(u"Web document", out); }
ZVSTATUS IdeEditorDocument::GetName(ZVBSTR* out) { return giveText(path_, out); }

// Replaces text_ with the file's content. A file that cannot be opened leaves the old text in
// place, and `result` may be null.
ZVSTATUS IdeEditorDocument::Open(std::int32_t* result) {
  HANDLE file = CreateFileW(zv::wide(path_.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return kFailed;
  std::string bytes;
  char block[65536];
  DWORD got = 0;
  // ReadFile reports the end of a file as success with 0 bytes, so both conditions are needed to
  // stop.
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
    bytes.append(block, got);
  CloseHandle(file);
  // The first call gives the length in UTF-16 units, which differs from the byte count: the two
  // bytes C3 A9 become one unit.
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
  text_ = zv::u16string(text);
  if (result)
    *result = 1;
  return 0;
}

bool IdeEditorDocument::Write(const std::u16string& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, zv::wide(text.data()), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, zv::wide(text.data()), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
  // CREATE_ALWAYS empties an existing file first, so a shorter text leaves no tail of the old one.
  // A share mode of 0 keeps others from opening it during the write.
  HANDLE file = CreateFileW(zv::wide(path_.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // A short write counts as a failure even when WriteFile itself succeeds.
  const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  text_ = text;
  return whole;
}

// The extension is compared in lower case with its dot: "Site.CSS" gives ".css" and so
// "Editor.CSS". A path without a dot, or with an extension not listed, is HTML.
std::u16string EditorTypeOfPath(const std::u16string& path) {
  const std::size_t dot = path.find_last_of(u'.');
  const std::u16string extension = dot == std::u16string::npos ? std::u16string() : lowered(path.substr(dot));
  if (extension == u".css")
    return u"Editor.CSS";
  if (extension == u".js" || extension == u".vbs")
    return u"Editor.Script";
  return u"Editor.HTML";
}

ZVSTATUS IdeEditorFactory::QueryInterface(const ZVGUID* iid, void** out) {
  if (iid && out && ZVSameGUID(*iid, zvguid::IID_IZV_EditorFactory)) {
    *out = static_cast<IZV_EditorFactory*>(this);
    AddRef();
    return 0;
  }
  // The base class decides about other interfaces and null arguments.
  return IdeObject<IZV_EditorFactory>::QueryInterface(iid, out);
}

namespace {

// The view's caption: the debugger's watch and call-stack views name themselves, any other view
// shows its source.
const char16_t* captionOf(const std::u16string& editorType) {
  if (editorType == u"Debug.Watch")
    return u"Watch";
  if (editorType == u"Debug.CallStack")
    return u"Call Stack";
  return u"Source";
}

// The editor view's panes in the IDE's status bar, set through the painter that holds the view:
// the caret's place, the typing mode and the kind of text ("Editor.HTML" shows "HTML").
void showStatusPanes(ZVIUnknown* windowSite, std::u16string editorType) {
  IStatusPanes* panes = nullptr;
  // A site without status panes is no error: the view simply goes without them.
  if (FAILED(reinterpret_cast<IUnknown*>(windowSite)->QueryInterface(reinterpret_cast<const IID&>(zvguid::IID_IStatusPanes),
                                                                     reinterpret_cast<void**>(&panes))) ||
      !panes)
    return;
  LONG widths[] = {110, 40, 60};
  panes->SetPanes(3, widths);
  // Searching back from position 0 matches only at the start. "Editor.CSS" loses its first 7 units
  // and leaves "CSS", while "Debug.Watch" is shown whole.
  if (editorType.rfind(u"Editor.", 0) == 0)
    editorType.erase(0, 7);
  const std::wstring texts[] = {L"Ln 1, Col 1", L"INS", zv::wstring(editorType)};
  for (LONG i = 0; i < 3; ++i) {
    BSTR text = SysAllocString(texts[i].c_str());
    panes->SetPaneText(i, text);
    SysFreeString(text);
  }
  panes->Release();
}

}  // namespace

ZVSTATUS IdeEditorFactory::CreateView(const char16_t* editorType, ZVIUnknown* windowSite, IZV_EditorDocument* document,
                                      IZV_EditorView** out) {
  if (!out || !windowSite)
    return kFailed;
  *out = nullptr;
  // The debugger's own view shows nothing: its views fill its window.
  if (editorType && std::u16string(editorType) == u"Debug.Debug") {
    *out = new IdeEditorView(nullptr, nullptr);
    return 0;
  }
  HWND parent = nullptr;
  // The site pointer is used as an IOleWindow without asking for that interface, so the caller
  // must pass one that really is an IOleWindow.
  if (FAILED(reinterpret_cast<IOleWindow*>(windowSite)->GetWindow(&parent)) || !parent)
    return kFailed;
  HWND edit = makeEditWindow(parent);
  if (!edit)
    return kFailed;
  auto* ours = static_cast<IdeEditorDocument*>(document);
  if (ours)
    SetWindowTextW(edit, zv::wide(ours->Text().c_str()));
  SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  // Remembers the newest edit window; the debugger's own view returned earlier and leaves this
  // unchanged.
  lastEdit_ = edit;
  // Only an HTML view gets the case commands. The document may be null, and the view then starts
  // empty.
  auto* view = new IdeEditorView(edit, ours, editorType && std::u16string(editorType) == u"Editor.HTML");
  view->SetCaption(captionOf(editorType ? editorType : u""));
  *out = view;
  showStatusPanes(windowSite, editorType ? editorType : u"");
  return 0;
}

ZVSTATUS IdeEditorFactory::GetEditorType(IZV_EditorDocument* document, ZVBSTR* out) {
  auto* ours = static_cast<IdeEditorDocument*>(document);
  // The type follows from the path alone; the document's text is not looked at.
  return ours ? giveText(EditorTypeOfPath(ours->Path()), out) : kFailed;
}

ZVSTATUS IdeEditorFactory::GetFileFilter(const char16_t*, ZVBSTR* out) {
  return giveText(std::u16string(kFilter, std::size(kFilter)), out);
}

ZVSTATUS IdeEditorFactory::GetDefaultExtension(const char16_t* editorType, ZVBSTR* out) {
  const std::u16string type = editorType ? editorType : u"";
  // A null or unknown type gets ".html". "Editor.Script" gives ".js", although EditorTypeOfPath
  // maps ".vbs" to that type as well.
  return giveText(type == u"Editor.CSS" ? u".css" : type == u"Editor.Script" ? u".js" : u".html", out);
}

}  // namespace zvide
