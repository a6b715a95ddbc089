/*
 * Hosts an editor view in a painter window and translates between window messages and the view's
 * commands. CreatePainterWindow copies the creation record, has InitDocument fetch the editor
 * factory, environment and document loader, and then asks the host for the window; the create
 * message leads to OnCreate, which makes the tear-offs, the view, its menus and its command lists.
 * Building the lists enters commands in the table that OnCommand and OnInitMenu later search by
 * identifier, and a chosen command ends at the view's command target. What was acquired on the way
 * stays in members until the destructor gives it back.
 */
#include "CWeb_Painter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "CommandInformation.h"
#include "PainterHelpers.h"
#include "PainterMessages.h"
#include "WindowCreationRecord.h"
#include "host/ZVDebugObjects.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "zv/wtext.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// Hands each identifier handed out for the view's commands to the command table.
class TableRegistrar final : public CommandRegistrar {
public:
  explicit TableRegistrar(IZV_CommandTable* table) : table_(table) {}
  void Add(std::uint16_t id, const void* element) override {
    if (table_)
      table_->AddCommand(id, static_cast<IZV_Command*>(const_cast<void*>(element)));
  }
  // The identifier's earlier entry is removed first, so the table is not asked to hold two
  // commands under one identifier.
  void Readd(std::uint16_t id, const void* element) override {
    if (table_)
      table_->RemoveCommand(id);
    Add(id, element);
  }

private:
  IZV_CommandTable* table_;
};

// The elements of a host command collection, one reference each (given back by the caller).
std::vector<IZV_Command*> elementsOf(IZV_Command* collection) {
  std::vector<IZV_Command*> elements;
  IZV_Command* next = nullptr;
  // Each element's reference passes to the vector. The exchange empties next, so a call that
  // answers 0 without delivering an element ends the loop instead of adding the previous one
  // twice.
  while (collection && collection->Next(&next) == 0 && next)
    elements.push_back(std::exchange(next, nullptr));
  return elements;
}

void releaseAll(std::vector<IZV_Command*>& elements) {
  for (IZV_Command* element : elements)
    element->Release();
  elements.clear();
}

// A view's toolbars or groups as the list builder takes them; `held` keeps the elements alive.
std::vector<std::vector<ViewCommand>> viewCommands(IZV_Command* collection, std::vector<IZV_Command*>& held) {
  std::vector<std::vector<ViewCommand>> bars;
  std::vector<IZV_Command*> outer = elementsOf(collection);
  for (IZV_Command* bar : outer) {
    std::vector<ViewCommand> commands;
    for (IZV_Command* element : elementsOf(bar)) {
      std::int32_t id = 0;
      // An element that gives no identifier is entered with 0 and keeps its place in the bar.
      if (element->GetId(&id) != 0)
        id = 0;
      commands.push_back({id, element});
      // The reference taken by elementsOf passes to held and lasts until buildCommandLists calls
      // releaseAll; the bars themselves are released before this function returns.
      held.push_back(element);
    }
    bars.push_back(std::move(commands));
  }
  releaseAll(outer);
  return bars;
}

}  // namespace

CWeb_Painter::CWeb_Painter(ZVHostFrame* frame) : frame_(frame) {
  // Without a frame no host object is made here, and InitDocument answers 0 as long as there is no
  // service object.
  if (!frame_)
    return;
  ZVCreateObjectB(reinterpret_cast<void**>(&commandTable_));
  ZVCreateObjectA(reinterpret_cast<void**>(&comboItems_));
  if (ZVAttachPainter(frame_->Site, &services_) >= 0 && services_)
    services_->RegisterService(&zvguid::SID_Painter, reinterpret_cast<ZVIUnknown*>(static_cast<IUnknown*>(this)));
  else
    services_ = nullptr;
}

// Users go before what they use: the view is closed and released before the factory, loaders and
// environment, and the tear-offs, which hold references to the service object, go before it is
// revoked, detached and released.
CWeb_Painter::~CWeb_Painter() {
  if (accelerators_)
    DestroyAcceleratorTable(accelerators_);
  ReleaseAndClear(document_);
  ReleaseAndClear(commandTarget_);
  if (editorView_)
    editorView_->Close();
  ReleaseAndClear(editorView_);
  ReleaseAndClear(editorFactory_);
  ReleaseAndClear(loader_);
  ReleaseAndClear(loaderAlt_);
  ReleaseAndClear(environment_);
  oleWindow_.reset();
  statusPanes_.reset();
  if (services_) {
    services_->RevokeService(&zvguid::SID_Painter);
    services_->Detach();
  }
  ReleaseAndClear(services_);
  ReleaseAndClear(comboItems_);
  ReleaseAndClear(commandTable_);
}

HRESULT STDMETHODCALLTYPE CWeb_Painter::QueryInterface(REFIID iid, void** out) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown))
    *out = static_cast<IUnknown*>(this);
  else if (IsEqualIID(iid, IID_IOleWindow) && oleWindow_)
    *out = static_cast<IOleWindow*>(oleWindow_.get());
  else if (IsEqualIID(iid, AsIid(zvguid::IID_IStatusPanes)) && statusPanes_)
    *out = static_cast<IStatusPanes*>(statusPanes_.get());
  if (!*out)
    return E_NOINTERFACE;
  // The tear-offs forward their counting to the painter, so this one AddRef is right for whichever
  // of the three pointers was handed out.
  AddRef();
  return S_OK;
}

HWND CWeb_Painter::CreatePainterWindow(std::uint32_t creationKind, std::uintptr_t, const void* openRecord) {
  creationKind_ = creationKind;
  if (openRecord) {
    const auto* bytes = static_cast<const unsigned char*>(openRecord);
    // The copy always takes kOpenRecordBytes, so the caller's record must be at least that long.
    // InitDocument and CreationRecordKind read the copy, not the caller's memory.
    openRecord_.assign(bytes, bytes + kOpenRecordBytes);
  }
  if (!InitDocument())
    return nullptr;
  wchar_t title[260] = {};
  WindowCreationFields fields;
  // The record stores addresses as 32-bit values, so this counts on a 32-bit process. The title
  // buffer and the record live on this stack and end with the call.
  fields.TitleText = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(title));
  fields.MenuId = menuId_;
  fields.WindowProc = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&ZV_WndProc));
  fields.Instance = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&__ImageBase));
  fields.KindCode = kindCode_;
  unsigned char record[kWindowCreationRecordBytes] = {};
  WriteWindowCreationRecord(record, fields);
  // The painter is pending only while ZVCreateWindow runs; the mark is cleared after a failure
  // too, so no stale pointer stays behind.
  SetPending(this);
  HWND window = static_cast<HWND>(ZVCreateWindow(frame_, record));
  SetPending(nullptr);
  return window ? GetParent(window) : nullptr;
}

// Answers 1 only when the service object, the factory, the environment and one loader interface
// are all there. The alternative loader is tried only after the first is refused, so a successful
// run sets just one of loader_ and loaderAlt_, and Loader() answers that one. What was obtained
// before a failure is left to the destructor.
std::int32_t CWeb_Painter::InitDocument() {
  documentName_ = openRecord_.empty() ? std::u16string() : ReadOpenRecord(openRecord_.data()).DocumentPath;
  if (!services_)
    return 0;
  if (ZVCreateInstance(services_, &zvguid::CLSID_EditorFactory, &zvguid::IID_IZV_EditorFactory,
                       reinterpret_cast<void**>(&editorFactory_)) < 0) {
    editorFactory_ = nullptr;
    return 0;
  }
  IZV_EditorEnvironmentService* editorService = nullptr;
  if (services_->QueryService(&zvguid::SID_EditorService, reinterpret_cast<void**>(&editorService)) < 0 || !editorService)
    return 0;
  const ZVSTATUS status = editorService->GetEnvironment(&environment_);
  // The service was needed for this one call; releasing it before the status is checked covers the
  // failing return as well.
  editorService->Release();
  if (status < 0 || !environment_) {
    environment_ = nullptr;
    return 0;
  }
  if (environment_->QueryInterface(&zvguid::IID_IZV_DocumentLoader, reinterpret_cast<void**>(&loader_)) >= 0 && loader_)
    return 1;
  loader_ = nullptr;
  if (environment_->QueryInterface(&zvguid::IID_IZV_DocumentLoaderAlt, reinterpret_cast<void**>(&loaderAlt_)) >= 0 &&
      loaderAlt_)
    return 1;
  loaderAlt_ = nullptr;
  return 0;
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
      // A close that AsksOnClose turns down answers 0, the same as consent, because only a
      // non-zero answer keeps the painter open.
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
    case PainterMessage::CopyCommandList:
      return copyCommandList(wParam, lParam);
    case PainterMessage::DocumentInfo:
      return GetDocumentInfo(reinterpret_cast<void*>(lParam));
    case PainterMessage::ActivateIfDocument:
      return reinterpret_cast<LRESULT>(ActivateIfDocument(reinterpret_cast<const void*>(lParam)));
    case PainterMessage::AddBarCommand:
      addBarCommand(LOWORD(wParam), reinterpret_cast<void*>(lParam));
      return 0;
    case PainterMessage::CommandText:
      commandText(wParam, lParam);
      return 0;
    case PainterMessage::ControlDescription:
      return describeControl(LOWORD(wParam), reinterpret_cast<void*>(lParam));
    case PainterMessage::CommandImage:
      commandImage(LOWORD(wParam), reinterpret_cast<void*>(lParam));
      return 0;
    case PainterMessage::FrameRequest:
      // The answer is 1 even when there is no view to pass the request to.
      if (editorView_)
        editorView_->FrameRequest();
      return 1;
    default:
      return 0;
  }
}

LRESULT CWeb_Painter::OnCreate(CREATESTRUCTW*) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // The tear-offs must exist before CreateView, which is given the IOleWindow made here.
  oleWindow_ = std::make_unique<CWeb_OleWindow>(static_cast<IUnknown*>(this), reinterpret_cast<IUnknown*>(services_), Window());
  statusPanes_ = std::make_unique<CWeb_StatusPanes>(*static_cast<IUnknown*>(this), frame_, reinterpret_cast<IUnknown*>(services_), Window());
  // A view that cannot be made does not fail the window: it opens without the view's menus, lists
  // and caption, and the answer is still 0.
  if (editorFactory_ &&
      editorFactory_->CreateView(editorType_.c_str(), reinterpret_cast<ZVIUnknown*>(static_cast<IOleWindow*>(oleWindow_.get())),
                                 document_, &editorView_) >= 0 &&
      editorView_) {
    // Without a command target the view still shows, but OnCommand and OnInitMenu return at once.
    if (FAILED(reinterpret_cast<IUnknown*>(editorView_)->QueryInterface(IID_IOleCommandTarget,
                                                                       reinterpret_cast<void**>(&commandTarget_))))
      commandTarget_ = nullptr;
    ZVIUnknown* picture = nullptr;
    if (editorView_->GetIcon(&picture) >= 0 && picture) {
      OLE_HANDLE icon = 0;
      // The icon is set on the window class, so it applies to the frame's whole class and not to
      // this one window.
      if (SUCCEEDED(reinterpret_cast<IPicture*>(picture)->get_Handle(&icon)) && icon)
        SetClassLongPtrW(FrameWindow(), GCLP_HICON, static_cast<LONG_PTR>(icon));
      picture->Release();
    }
    buildMenus();
    buildCommandLists();
    ZVBSTR caption = nullptr;
    if (editorView_->GetCaption(&caption) >= 0)
      caption_ = TakeBstr(caption);
  } else {
    editorView_ = nullptr;
  }
  UpdateTitle();
  SetCursor(previous);
  return 0;
}

void CWeb_Painter::buildCommandLists() {
  std::vector<IZV_Command*> held;
  IZV_Command* toolbars = nullptr;
  IZV_Command* groups = nullptr;
  std::vector<std::vector<ViewCommand>> toolbarCommands, groupCommands;
  // A collection the view does not supply leaves its vector empty, and the lists are built from
  // the rest.
  if (editorView_->GetToolbars(&toolbars) == 0 && toolbars)
    toolbarCommands = viewCommands(toolbars, held);
  if (editorView_->GetCommandGroups(&groups) == 0 && groups)
    groupCommands = viewCommands(groups, held);
  TableRegistrar registrar(commandTable_);
  // Toolbars and groups go in together and draw on the same nextCommandId_ and idMap_. The held
  // elements must outlive this call, because their pointers reach the command table through the
  // registrar.
  commandLists_ = BuildCommandLists(hasSave_, toolbarCommands, groupCommands, nextCommandId_, idMap_, registrar);
  releaseAll(held);
  ReleaseAndClear(toolbars);
  ReleaseAndClear(groups);
}

LRESULT CWeb_Painter::copyCommandList(WPARAM index, LPARAM buffer) const {
  if (!commandLists_ || !buffer)
    return 0;
  auto requested = RequestedCommandList(*commandLists_, index);
  if (!requested)
    return 0;
  return static_cast<LRESULT>(requested->List->CopyTo(reinterpret_cast<std::uint16_t*>(buffer), requested->Room));
}

void CWeb_Painter::commandText(WPARAM which, LPARAM buffer) const {
  auto* text = reinterpret_cast<char16_t*>(buffer);
  if (!text)
    return;
  // The buffer is emptied first, so the caller reads an empty text when the command or its
  // information cannot be found.
  text[0] = 0;
  IZV_Command* command = findCommand(LOWORD(which));
  if (!command)
    return;
  // The low word of which is the identifier and the high word picks the text: 0x00010065 asks for
  // the name of command 0x65 (101), 0x00000065 for its description.
  const bool wantsName = HIWORD(which) != 0;
  if (auto information = AskCommand(command, wantsName ? kInfoName : kInfoDescription))
    CopyBoundedText(text, kCommandTextChars, wantsName ? WithoutAccessMarks(information->Name) : information->Description);
  command->Release();
}

std::int32_t CWeb_Painter::OnClose() { return 0; }

LRESULT CWeb_Painter::OnCommand(std::uint32_t id, HWND control, std::uint32_t code) {
  if (!commandTarget_ || !commandTable_)
    return 0;
  IZV_Command* command = nullptr;
  if (commandTable_->FindCommand(static_cast<std::uint16_t>(id), &command) < 0 || !command)
    return 0;
  if (control) {
    // A combo box runs the child command its selection stands for.
    command->Release();
    // The combo box's own command only proved that the identifier is known; the one to run comes
    // from the selected item.
    command = nullptr;
    constexpr std::uint32_t kSelectionChange = CBN_SELCHANGE;
    // Notifications other than a selection change become CB_ERR and run nothing, as does a box
    // with no selection.
    const LRESULT selection = code == kSelectionChange ? SendMessageW(control, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selection == CB_ERR)
      return 0;
    command = reinterpret_cast<IZV_Command*>(SendMessageW(control, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
    // CB_GETITEMDATA reports failure as CB_ERR, which is -1, so that value is rejected along with
    // null before it is used as a pointer.
    if (!command || reinterpret_cast<LRESULT>(command) == CB_ERR)
      return 0;
    // The item data carries no reference for this call. Taking one lets the Release at the end
    // serve both paths and keeps the command alive while Exec runs.
    command->AddRef();
  }
  std::int32_t hostId = 0;
  ZVGUID group{};
  // The target needs both the group and the identifier within it; if either is refused, nothing
  // runs.
  if (command->GetId(&hostId) == 0 && command->GetGroup(&group) == 0)
    commandTarget_->Exec(&AsIid(group), static_cast<DWORD>(hostId), OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
  command->Release();
  return 0;
}

void CWeb_Painter::OnInitMenu(HMENU menu) {
  if (!commandTarget_ || !commandTable_ || !menu)
    return;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item))
      continue;
    IZV_Command* command = nullptr;
    // Items whose identifier is not in the table are skipped and keep the state they had.
    if (commandTable_->FindCommand(static_cast<std::uint16_t>(item.wID), &command) < 0 || !command)
      continue;
    const MenuState state = MenuStateOf(queryStatus(command, nullptr));
    command->Release();
    item.fMask = MIIM_STATE;
    // This replaces the item's whole state: a disabled and checked command gets MFS_DISABLED with
    // MFS_CHECKED, 3 | 8 = 11.
    item.fState = (state.Disabled ? MFS_DISABLED : MFS_ENABLED) | (state.Checked ? MFS_CHECKED : 0);
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
  }
  updateBarStates();
}

void CWeb_Painter::OnPaint() {
  PAINTSTRUCT paint;
  // Nothing is drawn, but the pair validates the update region; without it Windows would keep
  // sending paint messages.
  if (BeginPaint(Window(), &paint))
    EndPaint(Window(), &paint);
}

std::int32_t CWeb_Painter::GetDocumentInfo(void*) { return 0; }
HWND CWeb_Painter::ActivateIfDocument(const void*) { return nullptr; }
void CWeb_Painter::RebuildStatusPanes(std::int32_t totalWidth) {
  if (statusPanes_)
    statusPanes_->Rebuild(totalWidth);
}
void CWeb_Painter::UpdateTitle() {}

std::u16string CWeb_Painter::IdeTitle() const {
  if (!frame_ || !frame_->Title)
    return {};
  const char16_t* text = frame_->Title->Text;
  // The search ends at the array's end, so a title that fills the array without a terminator is
  // taken whole and nothing beyond it is read.
  return std::u16string(text, std::find(text, text + std::size(frame_->Title->Text), u'\0'));
}

std::u16string CWeb_Painter::TypeDescription() const {
  std::u16string description;
  IZV_EditorDescription* describer = nullptr;
  if (environment_ && environment_->QueryInterface(&zvguid::IID_IZV_EditorDescription, reinterpret_cast<void**>(&describer)) >= 0 &&
      describer) {
    ZVIString* text = nullptr;
    if (describer->GetTypeDescription(&text) >= 0)
      description = HostStringText(text);
    ReleaseAndClear(text);
    describer->Release();
  }
  return description;
}

std::u16string CWeb_Painter::LoadText(std::uint32_t id) {
  wchar_t buffer[100] = {};
  const int length = LoadStringW(reinterpret_cast<HINSTANCE>(&__ImageBase), id, buffer, 100);
  // LoadStringW answers the number of characters without the terminator and 0 for a missing text,
  // so an unknown identifier gives an empty string.
  return std::u16string(zv::u16(buffer), static_cast<std::size_t>(std::max(length, 0)));
}

int CWeb_Painter::Ask(const std::u16string& text, const std::u16string& caption, UINT style) const {
  return MessageBoxW(FrameWindow(), zv::wide(text.c_str()), zv::wide(caption.c_str()), style);
}

std::optional<std::uint16_t> CWeb_Painter::CreationRecordKind() const {
  if (openRecord_.empty())
    return std::nullopt;
  return ReadOpenRecord(openRecord_.data()).Kind;
}
