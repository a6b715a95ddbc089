/*
 * Make picks the class for a type code, the constructor announces the view as current, and
 * CreateViewWindow then makes the editor view, subclasses its window and subscribes to the debug
 * broker. After that, control arrives by two ways: broker events through OnEvent, answered through
 * the result pointer, and window messages through WindowProc. WM_DESTROY ends the subscription and
 * passes the view's flags on, and the final message comes after it. The source view also queries
 * the editor view for a document interface, which its save and close paths depend on.
 */
#include "CWeb_DbgView.h"

#include <commdlg.h>

#include <new>
#include <vector>

#include "CWeb_Debugger.h"
#include "PainterFiles.h"
#include "PainterHelpers.h"
#include "PainterTexts.h"
#include "SaveAsName.h"
#include "SaveReplacing.h"
#include "WebOpenRecord.h"
#include "DocumentKinds.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr ZVSTATUS kFailed = static_cast<ZVSTATUS>(E_FAIL);
// These numbers are shared by value. CWeb_DebugFrame fires 0, 1 and 2 as literals and
// CWeb_Debugger.cpp has its own constants for 3, 4 and 5, so a change here has to be made there
// too.
constexpr std::uint32_t kEventRefreshView = 0;
constexpr std::uint32_t kEventSourceOfSite = 1;
constexpr std::uint32_t kEventSourceOfEditor = 2;
constexpr std::uint32_t kEventSave = 3;
constexpr std::uint32_t kEventClose = 4;
constexpr std::uint32_t kEventNoDocument = 5;

// A subscriber with nothing to say doesn't call this, so the caller's preset 0 stands and reads as
// no answer.
void answer(std::int32_t* result, std::int32_t value) {
  if (result)
    *result = value;
}

// Views answer with their own address as the base view.
void answerView(std::int32_t* result, CWeb_DbgView* view) {
  // The address is that of the CWeb_DbgView part, also when a source view answers. A reader must
  // cast the void pointer back to CWeb_DbgView first and only then down to the source view. No
  // reference goes with it.
  if (result)
    *result = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(static_cast<void*>(view)));
}

}  // namespace

// Returns null for an unknown code and also when allocation fails. The caller owns the creation
// reference and must release it.
CWeb_DbgView* CWeb_DbgView::Make(CWeb_Debugger& debugger, IVS_ViewSite* site, std::u16string_view typeCode) {
  const DebugViewKind* kind = FindDebugViewKind(typeCode);
  if (!kind)
    return nullptr;
  if (kind->Type == DebugViewType::Source)
    return new (std::nothrow) CWeb_DbgSourceView(debugger, site, *kind);
  // Every kind other than Source gets the base behaviour unchanged.
  struct Plain final : CWeb_DbgView {
    Plain(CWeb_Debugger& d, IVS_ViewSite* s, const DebugViewKind& k) : CWeb_DbgView(d, s, k) {}
  };
  return new (std::nothrow) Plain(debugger, site, *kind);
}

CWeb_DbgView::CWeb_DbgView(CWeb_Debugger& debugger, IVS_ViewSite* site, const DebugViewKind& kind)
    : debugger_(debugger), site_(site), typeCode_(kind.TypeCode), editorType_(kind.EditorType), flags_(kind.TypeCode) {
  autoDelete_ = false;  // the view lives by its reference count
  if (site_)
    site_->AddRef();
  // Comes last because it uses the site and passes the address of typeCode_ to the broker. The
  // view isn't subscribed yet at this point.
  MarkCurrent();
}

CWeb_DbgView::~CWeb_DbgView() {
  // The editor's window is the view's: once it ended there is nothing left to close.
  if (editorView_ && !windowGone_)
    editorView_->Close();
  ReleaseAndClear(editorView_);
  ReleaseAndClear(site_);
}

ZVSTATUS CWeb_DbgView::QueryInterface(const ZVGUID* iid, void** out) {
  if (!iid || !out)
    return static_cast<ZVSTATUS>(E_POINTER);
  *out = nullptr;
  // The class inherits ZVIUnknown by two interfaces, so identity queries are answered through the
  // subscriber one each time, which keeps the pointer comparable.
  if (ZVSameGUID(*iid, zvguid::IID_ZVIUnknown) || ZVSameGUID(*iid, zvguid::IID_IZV_Subscriber))
    *out = static_cast<IZV_Subscriber*>(this);
  else if (ZVSameGUID(*iid, zvguid::IID_IVS_ViewWindow))
    *out = static_cast<IVS_ViewWindow*>(this);
  if (!*out)
    return static_cast<ZVSTATUS>(E_NOINTERFACE);
  AddRef();
  return S_OK;
}

void CWeb_DbgView::fire(std::uint32_t event, std::uintptr_t argument) {
  if (IZV_DebugBroker* broker = debugger_.Broker()) {
    std::int32_t result = 0;
    broker->Fire(this, event, argument, &result);
  }
}

// Failure isn't reported: without a window site or an editor view the object stays alive with no
// window, which is why the window methods below test Window() first. The window site is borrowed
// for this call and released on each path that obtained it.
void CWeb_DbgView::CreateViewWindow(std::uintptr_t parent) {
  ZVIUnknown* windowSite = nullptr;
  if (ZVQueryService(debugger_.Services(), parent, &windowSite) < 0 || !windowSite)
    return;
  IZV_EditorFactory* factory = debugger_.EditorFactory();
  if (!factory || factory->CreateView(editorType_.c_str(), windowSite, nullptr, &editorView_) < 0 || !editorView_) {
    editorView_ = nullptr;
    windowSite->Release();
    return;
  }
  IOleWindow* window = nullptr;
  HWND editor = nullptr;
  if (editorView_->QueryInterface(AsGuid(IID_IOleWindow), reinterpret_cast<void**>(&window)) >= 0 && window) {
    window->GetWindow(&editor);
    window->Release();
  }
  // Subscribing depends on having the window, because WM_DESTROY in WindowProc is what
  // unsubscribes. A view subscribed without a window would stay in the broker's list.
  if (editor) {
    Subclass(editor);
    if (IZV_DebugBroker* broker = debugger_.Broker())
      broker->Subscribe(this);
  }
  ZVBSTR caption = nullptr;
  if (editorView_->GetCaption(&caption) >= 0) {
    ZVIString* title = MakeHostString(TakeBstr(caption));
    if (site_ && title)
      site_->SetTitle(title);
    ReleaseAndClear(title);
  }
  windowSite->Release();
  onWindowMade();
}

// When the flags report no change nothing is announced, so repeated clicks in the same view cause
// no events. Otherwise the broker hears the type code first and the site is told afterwards.
void CWeb_DbgView::MarkCurrent() {
  if (!flags_.MarkCurrent())
    return;
  fire(kEventViewBecameCurrent, reinterpret_cast<std::uintptr_t>(typeCode_.c_str()));
  if (site_)
    site_->NotifyChanged();
}

void CWeb_DbgView::Refresh() {
  MarkCurrent();
  if (site_)
    site_->RequestRefresh();
}

ZVSTATUS CWeb_DbgView::OnEvent(std::uint32_t event, std::uintptr_t argument, std::int32_t* result) {
  if (event == kEventRefreshView) {
    // The test for a nonzero argument matters because editorView_ may be null: without it, an
    // argument of 0 would match a view that has no editor.
    if (argument && argument == reinterpret_cast<std::uintptr_t>(editorView_))
      answerView(result, this);
    return 0;
  }
  if (event == kEventShownViewBecomesCurrent) {
    std::int32_t shown = 0;
    // A view whose site says it is hidden, or can't say, leaves the event unanswered. A shown one
    // answers 1 and takes over the current flag through Refresh.
    if (site_ && site_->IsShown(&shown) >= 0 && shown) {
      answer(result, 1);
      Refresh();
    }
    return 0;
  }
  // For these three events the argument is a pointer to a type code. For others it may be a plain
  // number, such as the 1 of a save under a new name, and must not be read as text.
  const bool texted = event == kEventViewBecameCurrent || event == kEventHasViewOfType || event == kEventHighlightViewOfType;
  const char16_t* code = texted ? reinterpret_cast<const char16_t*>(argument) : nullptr;
  const ViewEventOutcome outcome = flags_.OnEvent(event, code ? std::u16string_view(code) : std::u16string_view(), false, false);
  if (outcome.Answered)
    answer(result, 1);
  if (outcome.NotifyChanged && site_)
    site_->NotifyChanged();
  return 0;
}

ZVSTATUS CWeb_DbgView::GetViewFlags(std::uint32_t* flags) {
  if (!flags)
    return static_cast<ZVSTATUS>(E_POINTER);
  *flags = flags_.ViewFlags();
  return S_OK;
}

ZVSTATUS CWeb_DbgView::DestroyView() {
  if (Window())
    DestroyWindow(Window());
  return S_OK;
}

ZVSTATUS CWeb_DbgView::MoveView(const void* rect) {
  // The rectangle holds edges while MoveWindow wants sizes: 10, 20, 210, 220 becomes position 10,
  // 20 with width 200 and height 200.
  const auto* box = static_cast<const RECT*>(rect);
  if (box && Window())
    MoveWindow(Window(), box->left, box->top, box->right - box->left, box->bottom - box->top, TRUE);
  return S_OK;
}

// Gives the rectangle in the parent's client coordinates, the same form MoveView takes. With the
// parent's client origin at screen 100, 200, a window at 110, 220 to 310, 420 comes out as 10, 20,
// 210, 220. Without a window the caller's rectangle is left untouched although the call succeeds.
ZVSTATUS CWeb_DbgView::GetViewRect(void* rect) {
  auto* box = static_cast<RECT*>(rect);
  if (!box || !Window())
    return S_OK;
  GetWindowRect(Window(), box);
  if (HWND parent = GetParent(Window()))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(box), 2);
  return S_OK;
}

ZVSTATUS CWeb_DbgView::SetViewParent(ZVHWND parent) {
  if (Window())
    SetParent(Window(), static_cast<HWND>(parent));
  return S_OK;
}

ZVSTATUS CWeb_DbgView::FocusView() {
  if (Window())
    SetFocus(Window());
  return S_OK;
}

ZVSTATUS CWeb_DbgView::BringViewToTop() {
  if (Window())
    BringWindowToTop(Window());
  return S_OK;
}

ZVSTATUS CWeb_DbgView::GetViewTitle(ZVIString** out) {
  if (!out)
    return static_cast<ZVSTATUS>(E_POINTER);
  if (typeCode_.empty())
    return kFailed;
  return ZVCreateString(typeCode_.c_str(), out);
}

ZVSTATUS CWeb_DbgView::GetViewDescription(ZVIString** out) {
  return out ? ZVCreateString(u"", out) : static_cast<ZVSTATUS>(E_POINTER);
}

std::int32_t CWeb_DbgView::OnAttached() {
  WindowAttached();
  return 0;
}

std::int32_t CWeb_DbgView::OnFinalMessage() {
  // Has to be set before WindowEnded, since the destructor may run inside that call and reads the
  // flag to decide whether to close the editor.
  windowGone_ = true;
  WindowEnded();  // may end the view
  return 0;
}

LRESULT CWeb_DbgView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      // Leaving the broker comes first, so that the events fired below go to the remaining views
      // and not back to this one.
      if (IZV_DebugBroker* broker = debugger_.Broker())
        broker->Unsubscribe(this);
      // End tells which flags this view held. They are offered to the others only after the site
      // knows the view is closed.
      const DebugViewFlags::Handover handover = flags_.End();
      AddRef();  // the site lets the view go when told it closed
      if (site_)
        site_->NotifyClosed();
      if (handover.FireHighlight)
        fire(kEventHighlightViewOfType, reinterpret_cast<std::uintptr_t>(typeCode_.c_str()));
      if (handover.FireCurrent)
        fire(kEventShownViewBecomesCurrent, 0);
      if ((handover.FireHighlight || handover.FireCurrent) && site_)
        site_->NotifyChanged();
      // The base still works on this object, so the temporary reference is dropped after it
      // returns and the result is kept in a local. Nothing may touch a member after Release.
      LRESULT answer = ZVWnd::WindowProc(message, wParam, lParam);
      Release();
      return answer;
    }
    // A click activates the editor's in-place object and makes this the current view, then the
    // message goes on to the base for its usual answer.
    case WM_MOUSEACTIVATE: {
      IOleInPlaceActiveObject* active = nullptr;
      if (editorView_ && editorView_->QueryInterface(AsGuid(IID_IOleInPlaceActiveObject), reinterpret_cast<void**>(&active)) >= 0 &&
          active) {
        active->OnDocWindowActivate(TRUE);
        active->Release();
      }
      MarkCurrent();
      break;
    }
    default:
      break;
  }
  return ZVWnd::WindowProc(message, wParam, lParam);
}

// Runs before the base destructor, so the document interface is released while the editor view it
// came from is still held.
CWeb_DbgSourceView::~CWeb_DbgSourceView() { ReleaseAndClear(documentView_); }

void CWeb_DbgSourceView::onWindowMade() {
  if (editorView_ && editorView_->QueryInterface(&zvguid::IID_IZV_DocumentView, reinterpret_cast<void**>(&documentView_)) < 0)
    documentView_ = nullptr;
}

// Handles the events that concern documents and leaves the rest, including the refresh request, to
// the base.
ZVSTATUS CWeb_DbgSourceView::OnEvent(std::uint32_t event, std::uintptr_t argument, std::int32_t* result) {
  switch (event) {
    case kEventSourceOfSite:
      if (argument && argument == reinterpret_cast<std::uintptr_t>(site_))
        answerView(result, this);
      return 0;
    case kEventSourceOfEditor:
      if (argument && argument == reinterpret_cast<std::uintptr_t>(editorView_))
        answerView(result, this);
      return 0;
    case kEventSave:
      // The save command reaches every subscribed source view, and the highlighted flag picks the
      // one that acts. The answer is 1 even if the user cancels the dialog or the save fails.
      if (Highlighted()) {
        if (argument == 1)
          saveAs();
        else if (documentView_)
          documentView_->Save();
        answer(result, 1);
      }
      return 0;
    // Here 1 is a veto: CWeb_Debugger::OnClose keeps the debugger open on any nonzero result.
    case kEventClose:
      if (CanClose() < 0)
        answer(result, 1);
      return 0;
    case kEventNoDocument:
      if (Highlighted()) {
        IZV_EditorDocument* document = nullptr;
        if (!editorView_ || editorView_->GetDocument(&document) < 0 || !document)
          answer(result, 1);
        ReleaseAndClear(document);
      }
      return 0;
    default:
      return CWeb_DbgView::OnEvent(event, argument, result);
  }
}

// A view with no document interface, or one that can't tell whether it is dirty, closes without a
// question. Otherwise Cancel and a failed save both keep it open, while No lets the changes go.
ZVSTATUS CWeb_DbgSourceView::CanClose() {
  std::int32_t dirty = 0;
  if (!documentView_ || documentView_->IsDirty(&dirty) < 0 || !dirty)
    return S_OK;
  std::u16string name;
  IZV_EditorDocument* document = nullptr;
  if (editorView_->GetDocument(&document) >= 0 && document) {
    ZVBSTR text = nullptr;
    if (document->GetName(&text) >= 0)
      name = TakeBstr(text);
    document->Release();
  }
  const std::u16string question = zv::format(debugger_.Text(IDS_SAVE_CHANGES), name);
  const std::u16string caption = debugger_.Text(IDS_WEB_DEBUGGER);
  switch (MessageBoxW(Window(), zv::wide(question.c_str()), zv::wide(caption.c_str()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
      return kFailed;
    case IDYES:
      return documentView_->Save() < 0 ? kFailed : S_OK;
    default:
      return S_OK;
  }
}

// Joins the editor's caption with the document's name for the title and with its description for
// the second text, so "Source" and "a.htm" give "Source - a.htm". A text that can't be read counts
// as empty and the separator stays. The document must not be null.
void CWeb_DbgSourceView::setTexts(IZV_EditorDocument* document) {
  ZVBSTR captionText = nullptr;
  const std::u16string caption = editorView_ && editorView_->GetCaption(&captionText) >= 0 ? TakeBstr(captionText) : u"";
  ZVBSTR nameText = nullptr, descriptionText = nullptr;
  const std::u16string name = document->GetName(&nameText) >= 0 ? TakeBstr(nameText) : u"";
  const std::u16string description = document->GetDocumentDescription(&descriptionText) >= 0 ? TakeBstr(descriptionText) : u"";
  ZVIString* title = MakeHostString(caption + u" - " + name);
  ZVIString* describing = MakeHostString(caption + u" - " + description);
  if (site_ && title)
    site_->SetTitle(title);
  if (site_ && describing)
    site_->SetDescription(describing);
  ReleaseAndClear(title);
  ReleaseAndClear(describing);
}

// A document passed in is borrowed and isn't released here; made holds the reference only for one
// created from the file dialog. Cancelling the dialog or failing to create the document leaves the
// view as it was.
void CWeb_DbgSourceView::LoadDocument(IZV_EditorDocument* document, bool activate) {
  IZV_EditorDocument* made = nullptr;
  if (!document) {
    ZVBSTR filterText = nullptr;
    FileDialogRun run;
    run.Owner = Window();
    if (debugger_.EditorFactory() && debugger_.EditorFactory()->GetFileFilter(u"Debug.HTML", &filterText) >= 0)
      run.Filter = TakeDialogFilter(filterText);
    run.Flags = OFN_FILEMUSTEXIST | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    const FileDialogAnswer chosen = RunFileDialog(debugger_.Frame(), debugger_.DocumentLoader(), run);
    IZV_DocumentLoader* loader = debugger_.DocumentLoader();
    if (chosen.Chosen && loader) {
      ZVIString* path = MakeHostString(chosen.Name);
      if (loader->CreateDocument(path, &made) < 0)
        made = nullptr;
      ReleaseAndClear(path);
      document = made;
      // The editor hasn't seen a document just created from a file, so it is shown whatever the
      // caller asked.
      activate = true;
    }
    if (!document)
      return;
  }
  setTexts(document);
  if (activate && editorView_)
    editorView_->ShowDocument(document);
  ReleaseAndClear(made);
}

// Asks for a name, then either saves in place or creates a new document and has the editor save
// into it. The texts and the frame are updated only after that succeeded.
void CWeb_DbgSourceView::saveAs() {
  IZV_EditorDocument* document = nullptr;
  if (!editorView_ || !documentView_ || editorView_->GetDocument(&document) < 0 || !document)
    return;
  ZVBSTR nameText = nullptr;
  const std::u16string documentName = document->GetName(&nameText) >= 0 ? TakeBstr(nameText) : u"";
  document->Release();

  ZVBSTR filterText = nullptr;
  FileDialogRun run;
  run.Owner = Window();
  run.Filter = documentView_->GetFileFilter(&filterText) >= 0 ? TakeDialogFilter(filterText) : std::u16string();
  run.StartName = documentName;
  run.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  run.Save = true;
  const FileDialogAnswer chosen = RunFileDialog(debugger_.Frame(), debugger_.DocumentLoader(), run);
  if (!chosen.Chosen)
    return;
  // The editor factory is asked for a default extension only when the chosen name came without
  // one.
  const std::u16string extension = chosen.HasExtension ? std::u16string() : DefaultExtension(debugger_.EditorFactory(), editorType_);
  const std::u16string name = SaveAsName(chosen.Name, chosen.HasExtension, extension);
  // Picking the document's own name is a plain save, which avoids creating a second document for
  // the same file.
  if (SameDocumentName(name, documentName)) {
    documentView_->Save();
    return;
  }
  IZV_EditorDocument* saved = nullptr;
  // On a true return saved holds a reference for the code below; each false return leaves it null,
  // so the early exit has nothing to release.
  auto save = [&] {
    if (!MakeWritable(name)) {
      const std::u16string text = zv::format(debugger_.Text(IDS_CANNOT_CREATE), name);
      const std::u16string caption = debugger_.Text(IDS_WEB_DEBUGGER);
      MessageBoxW(Window(), zv::wide(text.c_str()), zv::wide(caption.c_str()), MB_ICONEXCLAMATION);
      return false;
    }
    ZVIString* path = MakeHostString(name);
    IZV_DocumentLoader* loader = debugger_.DocumentLoader();
    const bool made = loader && loader->CreateDocument(path, &saved) >= 0 && saved;
    ReleaseAndClear(path);
    if (!made)
      saved = nullptr;
    if (!made || documentView_->SaveAs(saved) < 0) {
      ReleaseAndClear(saved);
      return false;
    }
    return true;
  };
  // The dialog asked before replacing; a file this save made is removed again when it fails.
  if (SaveReplacing(std::filesystem::path(zv::wstring(name)), [] { return true; }, save) != SaveOutcome::Saved)
    return;
  setTexts(saved);
  ReleaseAndClear(saved);
  // The frame learns the new name through an open record, zeroed first so that whatever
  // WriteDocumentInfo doesn't fill reads as 0.
  std::vector<unsigned char> record(kOpenRecordBytes, 0);
  WriteDocumentInfo(record.data(), name, kindValue(WebKind::NamedDocument));
  NotifyFrameSaved(debugger_.Frame(), record.data());
}
