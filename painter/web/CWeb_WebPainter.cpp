/*
 * Edits one document for the IDE frame: InitDocument creates the document object and, if it has a
 * name, opens it, then OnCreate takes two interfaces from the editor view on which resizing,
 * saving and the modified state depend. Either interface may stay null, so the code tests them at
 * each use. A successful save ends in notifySaved, which sends the frame a fresh record. Saving
 * under a new name also replaces document_ and documentName_ together, and later titles, saves and
 * document matching follow from these.
 */
#include "CWeb_WebPainter.h"

#include <commdlg.h>

#include <vector>

#include "DocumentClose.h"
#include "DocumentIdentity.h"
#include "DocumentKinds.h"
#include "PainterFiles.h"
#include "PainterHelpers.h"
#include "PainterTexts.h"
#include "PainterTitle.h"
#include "SaveAsName.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr UINT kAskToClose = WM_USER + 71;
// With OFN_OVERWRITEPROMPT the dialog asks about replacing a file, but only for the name as chosen
// there; SaveAs asks by itself when it appends an extension.
constexpr DWORD kSaveDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK;

// A directory of that name counts as existing too, while a failure to read the attributes counts
// as absent.
bool fileExists(const std::u16string& name) {
  return GetFileAttributesW(zv::wide(name.c_str())) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CWeb_WebPainter::CWeb_WebPainter(ZVHostFrame* frame) : CWeb_Painter(frame) {
  // The static_cast must come first: it adjusts the pointer to the IUnknown base, and the
  // reinterpret_cast only relabels that address.
  if (services_)
    services_->RegisterService(&zvguid::SID_DocumentPainter, reinterpret_cast<ZVIUnknown*>(static_cast<IUnknown*>(this)));
  menuId_ = IDM_DOCUMENT_PAINTER;
  hasSave_ = true;
}

CWeb_WebPainter::~CWeb_WebPainter() {
  if (services_)
    services_->RevokeService(&zvguid::SID_DocumentPainter);
  ReleaseAndClear(documentView_);
  ReleaseAndClear(viewWindow_);
  // Only a request that the manager accepted is withdrawn. The manager is looked up again because
  // OnCreate keeps no reference to it.
  if (idleAdded_) {
    if (IZV_IdleManager* manager = idleManager()) {
      manager->RemoveRequest(&idleRequest_);
      manager->Release();
    }
  }
}

HRESULT STDMETHODCALLTYPE CWeb_WebPainter::QueryInterface(REFIID iid, void** out) {
  // The answer is a member object that lives as long as the painter. Counting on the painter is
  // right because IdleRequest forwards its own AddRef and Release there.
  if (out && IsEqualIID(iid, AsIid(zvguid::IID_IZV_IdleRequest))) {
    *out = &idleRequest_;
    AddRef();
    return S_OK;
  }
  return CWeb_Painter::QueryInterface(iid, out);
}

// Going through the painter keeps one COM identity: either object gives the same pointer for the
// same interface.
ZVSTATUS CWeb_WebPainter::IdleRequest::QueryInterface(const ZVGUID* iid, void** out) {
  return iid ? painter_.QueryInterface(AsIid(*iid), out) : E_POINTER;
}

ZVSTATUS CWeb_WebPainter::IdleRequest::OnIdle() {
  painter_.UpdateTitle();
  return 0;
}

// The caller owns the returned reference and must release it, as OnCreate and the destructor do.
IZV_IdleManager* CWeb_WebPainter::idleManager() const {
  IZV_IdleManager* manager = nullptr;
  if (!services_ || services_->QueryService(&zvguid::SID_IdleManager, reinterpret_cast<void**>(&manager)) < 0)
    return nullptr;
  return manager;
}

// Returns 1 once the document is ready, else 0. A document without a name is not opened and gets
// its editor type from creationKind_; a named one is opened first and its type then asked of the
// editor factory.
std::int32_t CWeb_WebPainter::InitDocument() {
  if (!CWeb_Painter::InitDocument())
    return 0;
  IZV_DocumentLoader* loader = Loader();
  ZVIString* path = MakeHostString(documentName_);
  const ZVSTATUS created = loader->CreateDocument(path, &document_);
  ReleaseAndClear(path);
  // The pointer is cleared without a release, since a failed call hands over no reference and
  // later code must not meet a leftover value.
  if (created < 0 || !document_) {
    document_ = nullptr;
    return 0;
  }
  if (documentName_.empty()) {
    const EditorKind kind = EditorKindForNewDocument(creationKind_);
    editorType_ = kind.EditorType;
    kindCode_ = kind.KindCode;
    return 1;
  }
  std::int32_t opened = 0;
  if (document_->Open(&opened) < 0) {
    Ask(zv::format(LoadText(IDS_CANNOT_OPEN), documentName_), IdeTitle(), MB_ICONEXCLAMATION);
    return 0;
  }
  ZVBSTR type = nullptr;
  if (editorFactory_->GetEditorType(document_, &type) < 0)
    return 0;
  editorType_ = TakeBstr(type);
  // With a code of zero, kindCode_ keeps the value it had.
  if (const std::uint16_t code = KindCodeForEditorType(editorType_))
    kindCode_ = code;
  return 1;
}

LRESULT CWeb_WebPainter::OnCreate(CREATESTRUCTW* create) {
  const LRESULT answer = CWeb_Painter::OnCreate(create);
  if (editorView_) {
    // A failed query leaves a null pointer, and the painter goes on with less: without
    // documentView_ the document counts as unmodified and cannot be saved, without viewWindow_ the
    // editor is not resized.
    if (editorView_->QueryInterface(&zvguid::IID_IZV_DocumentView, reinterpret_cast<void**>(&documentView_)) < 0)
      documentView_ = nullptr;
    if (editorView_->QueryInterface(AsGuid(IID_IOleWindow), reinterpret_cast<void**>(&viewWindow_)) < 0)
      viewWindow_ = nullptr;
    if (IZV_IdleManager* manager = idleManager()) {
      idleAdded_ = manager->AddRequest(&idleRequest_) >= 0;
      manager->Release();
    }
    UpdateTitle();  // the modified mark needs the document view
  }
  return answer;
}

LRESULT CWeb_WebPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The editor fills the whole client area. The low word of lParam is the width and the high
    // word the height, so 0x01E00280 means 640 by 480.
    case WM_SIZE: {
      HWND editor = nullptr;
      if (viewWindow_ && SUCCEEDED(viewWindow_->GetWindow(&editor)) && editor)
        MoveWindow(editor, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;
    }
    case WM_NCACTIVATE: {
      IOleInPlaceActiveObject* active = nullptr;
      if (editorView_ && editorView_->QueryInterface(AsGuid(IID_IOleInPlaceActiveObject), reinterpret_cast<void**>(&active)) >= 0 &&
          active) {
        active->OnDocWindowActivate(static_cast<BOOL>(wParam));
        active->Release();
      }
      break;
    }
    // The answer is the reverse of OnClose: 0 there, no refusal, becomes 1 here. The frame pointer
    // is written before the question, so the sender gets it even when closing is refused.
    case kAskToClose:
      if (lParam)
        *reinterpret_cast<ZVHostFrame**>(lParam) = frame_;
      return OnClose() == 0 ? 1 : 0;
    default:
      break;
  }
  return CWeb_Painter::WindowProc(message, wParam, lParam);
}

bool CWeb_WebPainter::isDirty() const {
  std::int32_t dirty = 0;
  return documentView_ && documentView_->IsDirty(&dirty) >= 0 && dirty != 0;
}

std::u16string CWeb_WebPainter::shownName() const {
  return documentName_.empty() ? LoadText(IDS_UNTITLED) : documentName_;
}

void CWeb_WebPainter::UpdateTitle() {
  HWND frameWindow = FrameWindow();
  if (!frameWindow)
    return;
  ZVBSTR caption = nullptr;
  // If the view gives no caption, the last one stays in caption_, which also heads the message
  // boxes for saving and closing.
  if (editorView_ && editorView_->GetCaption(&caption) >= 0)
    caption_ = TakeBstr(caption);
  const std::u16string clean = LoadText(IDS_TITLE), modified = LoadText(IDS_TITLE_MODIFIED), untitled = LoadText(IDS_UNTITLED);
  const std::u16string title = PainterTitle({clean, modified, untitled}, documentName_, TypeDescription(), caption_, isDirty());
  wchar_t shown[kMaxTitleChars + 1] = {};
  GetWindowTextW(frameWindow, shown, static_cast<int>(std::size(shown)));
  // OnIdle calls this repeatedly, so the window text is set only when it differs, which spares the
  // frame needless caption updates.
  if (title != zv::u16(shown))
    SetWindowTextW(frameWindow, zv::wide(title.c_str()));
}

std::int32_t CWeb_WebPainter::GetDocumentInfo(void* openRecord) {
  if (!openRecord)
    return 0;
  WriteDocumentInfo(openRecord, documentName_, ReportedDocumentKind(documentName_, CreationRecordKind()));
  return 1;
}

// Null means that the record does not match this document. On a match the frame window is returned
// even when there is no MDI client to activate it in.
HWND CWeb_WebPainter::ActivateIfDocument(const void* openRecord) {
  if (!openRecord || !IsOpenedDocument(ReadOpenRecord(openRecord), CreationRecordKind(), documentName_))
    return nullptr;
  HWND frameWindow = FrameWindow();
  if (frame_ && frame_->MdiClient)
    SendMessageW(static_cast<HWND>(frame_->MdiClient), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frameWindow), 0);
  return frameWindow;
}

std::int32_t CWeb_WebPainter::OnClose() {
  auto ask = [this] {
    switch (Ask(zv::format(LoadText(IDS_SAVE_CHANGES), shownName()), caption_, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        return CloseAnswer::Yes;
      case IDNO:
        return CloseAnswer::No;
      // Any answer other than Yes or No counts as Cancel, so unsaved changes are given up only on
      // an explicit No.
      default:
        return CloseAnswer::Cancel;
    }
  };
  // Only a result of 1 from Save counts as saved, so cancelling the file dialog of an unnamed
  // document is not mistaken for a save.
  return DocumentCloseRefusal(isDirty(), ask, [this] { return Save() == 1; }, [this] { ZVActivateView(frame_, Window()); });
}

LRESULT CWeb_WebPainter::OnCommand(std::uint32_t id, HWND control, std::uint32_t code) {
  switch (id) {
    case IDM_SAVE:
      Save();
      break;
    case IDM_SAVE_AS:
      SaveAs();
      break;
    default:
      return CWeb_Painter::OnCommand(id, control, code);
  }
  // Reached after both save commands, whether or not they succeeded, because their dialogs can
  // take the focus from the view.
  ZVActivateView(frame_, Window());
  return 0;
}

// An unnamed document goes to SaveAs and its result is passed on; SaveAs comes back here when the
// step is to save in place. A missing document view is reported like a failed save.
std::int32_t CWeb_WebPainter::Save() {
  if (documentName_.empty())
    return SaveAs();
  if (documentView_ && documentView_->Save() >= 0) {
    notifySaved();
    return 1;
  }
  Ask(zv::format(LoadText(IDS_CANNOT_SAVE), documentName_), caption_, MB_ICONEXCLAMATION);
  return 0;
}

std::int32_t CWeb_WebPainter::SaveAs() {
  ZVBSTR filterText = nullptr;
  FileDialogRun run;
  run.Owner = Window();
  run.Filter = documentView_ && documentView_->GetFileFilter(&filterText) >= 0 ? TakeDialogFilter(filterText) : std::u16string();
  run.StartName = documentName_;
  run.Flags = kSaveDialogFlags;
  run.Save = true;
  const FileDialogAnswer chosen = RunFileDialog(frame_, Loader(), run);
  if (!chosen.Chosen)
    return 0;

  const std::u16string& picked = chosen.Name;
  const bool appendExtension = !chosen.HasExtension;
  const std::u16string extension = appendExtension ? DefaultExtension(editorFactory_, editorType_) : std::u16string();
  const std::u16string name = SaveAsName(picked, !appendExtension, extension);
  // The disk is checked only for an appended extension: the name with its extension is one the
  // dialog has not asked about.
  SaveAsStep step = NextSaveAsStep(appendExtension, appendExtension && fileExists(name), name, documentName_);
  if (step == SaveAsStep::AskOverwrite) {
    if (Ask(zv::format(LoadText(IDS_OVERWRITE), name), caption_, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return 0;
    // The overwrite question is now answered, so the step is worked out again as if no extension
    // had been appended.
    step = NextSaveAsStep(false, true, name, documentName_);
  }
  if (step == SaveAsStep::SaveInPlace)
    return Save();
  return saveUnderName(name);
}

// The painter's document and name change only after the save has succeeded, so a failure leaves it
// on the old document.
std::int32_t CWeb_WebPainter::saveUnderName(const std::u16string& name) {
  IZV_EditorDocument* saved = nullptr;
  auto save = [&] {
    if (!MakeWritable(name)) {
      Ask(zv::format(LoadText(IDS_CANNOT_CREATE), name), caption_, MB_ICONEXCLAMATION);
      return false;
    }
    ZVIString* path = MakeHostString(name);
    IZV_DocumentLoader* loader = Loader();
    const bool made = loader && loader->CreateDocument(path, &saved) >= 0 && saved;
    ReleaseAndClear(path);
    if (!made || !documentView_ || documentView_->SaveAs(saved) < 0) {
      // Without a created document the pointer holds no reference, so it is cleared before the
      // release below; a document that was created but not saved is released.
      if (!made)
        saved = nullptr;
      ReleaseAndClear(saved);
      return false;
    }
    return true;
  };
  // The replacing question was asked already (by the dialog, or above for an appended extension).
  if (SaveReplacing(std::filesystem::path(zv::wstring(name)), [] { return true; }, save) != SaveOutcome::Saved)
    return 0;
  // The reference from CreateDocument passes to document_, so the old document is released first.
  // The name must be set before the next two calls, since both read it.
  ReleaseAndClear(document_);
  document_ = saved;
  documentName_ = name;
  UpdateTitle();
  notifySaved();
  return 1;
}

void CWeb_WebPainter::notifySaved() {
  // A copy is filled in, so openRecord_ itself stays unchanged. Resizing pads a short or empty
  // record with zeros, giving GetDocumentInfo the full length to write into.
  std::vector<unsigned char> record = openRecord_;
  record.resize(kOpenRecordBytes, 0);
  GetDocumentInfo(record.data());  // the frame reads the saved document's name and kind
  NotifyFrameSaved(frame_, record.data());
}
