/*
 * Runs the dialog as a view on a SelectionTree. SetWsdl loads the document, DoModal opens the
 * window, and OnInitDialog builds the images and fills the tree control from the engine's lists.
 * Clicks, keys and menu commands change the model first; Mirror then writes the model's state back
 * to the control. The model index ties both sides together: handles_ leads from index to tree
 * handle, and each tree item's lParam leads back. OK and Apply collect the marks into the caller's
 * selection list; Cancel and closing leave it alone.
 */
#include "WPGSelCompSheet.h"

#include <prsht.h>

#include "ModuleInstance.h"
#include "ProxyTexts.h"
#include "host/hostdialogs.h"
#include "host/hostsys.h"
#include "zv/format.h"

namespace {

// The picture order must agree with the numbers SelectionTree::StateImageOf returns, as Mirror
// uses them as image indexes.
constexpr int kStateImages = 4;  // 0 unused (as unchecked), 1 unchecked, 2 checked, 3 grey check
// The order must likewise agree with SelectionTree::ImageOf, whose answer ShowImage uses
// unchanged.
constexpr int kItemImages = 5;   // service or structure, port, document, closed folder, open folder

// A 16 x 16 image list whose pictures are drawn by `draw` (index, device context) on white: no
// bitmaps to ship. `mask` is the transparent colour.
template <typename Draw>
HIMAGELIST drawImages(int count, COLORREF mask, Draw draw) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 1);
  if (!list)
    return nullptr;
  HDC screen = GetDC(nullptr);
  HDC paint = CreateCompatibleDC(screen);
  for (int index = 0; index < count; ++index) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(paint, bitmap);
    RECT box{0, 0, 16, 16};
    FillRect(paint, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(index, paint);
    // The bitmap has to leave the device context before the image list can read it. The list keeps
    // its own copy, so the bitmap is deleted at once.
    SelectObject(paint, old);
    ImageList_AddMasked(list, bitmap, mask);
    DeleteObject(bitmap);
  }
  DeleteDC(paint);
  ReleaseDC(nullptr, screen);
  return list;
}

// The check boxes, drawn by the system.
HIMAGELIST makeStateImages() {
  // The mask differs from the white background by one in blue, so the white in and around the
  // check box is not made transparent.
  return drawImages(kStateImages, RGB(255, 255, 254), [](int index, HDC paint) {
    const UINT styles[kStateImages] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED,
                                       DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE};
    RECT check{2, 2, 15, 15};
    DrawFrameControl(paint, &check, DFC_BUTTON, styles[index] | DFCS_FLAT);
  });
}

// Simple outlined shapes, filled in one colour each.
HIMAGELIST makeItemImages() {
  // Here the mask is the background white itself, so only the shape stays visible. A fill of pure
  // white would vanish too, which is why the document is slightly tinted.
  return drawImages(kItemImages, RGB(255, 255, 255), [](int index, HDC paint) {
    struct Shape {
      COLORREF Fill;
      POINT Points[6];
      int Count;
    };
    // One entry per image index; Count tells Polygon how many of the six points are in use.
    static const Shape shapes[kItemImages] = {
        {RGB(64, 128, 192), {{2, 3}, {13, 3}, {13, 12}, {2, 12}}, 4},               // service: a box
        {RGB(64, 160, 64), {{8, 2}, {14, 8}, {8, 14}, {2, 8}}, 4},                  // port: a diamond
        {RGB(240, 240, 224), {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}, 5},     // document
        {RGB(224, 192, 64), {{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}, 6},  // closed folder
        {RGB(240, 216, 112), {{1, 3}, {6, 3}, {7, 5}, {12, 5}, {15, 8}, {3, 13}}, 6}};  // open folder
    const Shape& shape = shapes[index];
    HBRUSH brush = CreateSolidBrush(shape.Fill);
    HGDIOBJ oldBrush = SelectObject(paint, brush);
    HGDIOBJ oldPen = SelectObject(paint, GetStockObject(BLACK_PEN));
    Polygon(paint, shape.Points, shape.Count);
    // Pen and brush are put back first, since a brush still selected into a device context must
    // not be deleted.
    SelectObject(paint, oldPen);
    SelectObject(paint, oldBrush);
    DeleteObject(brush);
  });
}

}  // namespace

WPGSelCompSheet::WPGSelCompSheet(ZVSession* session, HWND owner) : ownerWindow_(owner), engine_(session) {
  templateId_ = SelectionDialogTemplate;
  helpId_ = 380;
}

// A tree control does not destroy the image lists it was given, and the menu is not attached to a
// window, so all three are freed here.
WPGSelCompSheet::~WPGSelCompSheet() {
  if (menu_)
    ZVDestroyMenu(menu_);
  if (stateImages_)
    ImageList_Destroy(stateImages_);
  if (itemImages_)
    ImageList_Destroy(itemImages_);
}

std::int32_t WPGSelCompSheet::SetWsdl(const std::u16string& location, std::int32_t useDotNet,
                                      const std::u16string& assembly, std::int32_t firewall) {
  // The name reaches the engine before the document is loaded, so SetAssemblyName must have been
  // called by then.
  engine_.SetAssemblyName(assemblyName_.c_str());
  // A failure shows when the service list is asked for.
  if (useDotNet)
    engine_.AttachAssembly(location.c_str(), assembly.c_str());
  else
    engine_.LoadWsdl(location.c_str(), 0, firewall, 0);
  location_ = location;
  assembly_ = assembly;
  useDotNet_ = useDotNet;
  return 1;
}

INT_PTR WPGSelCompSheet::DoModal() {
  // The dialog procedure receives this object through the creation parameter.
  return ZVDialogBoxParam(ModuleInstance, templateId_, ownerWindow_, reinterpret_cast<void*>(&DialogProc),
                          reinterpret_cast<LPARAM>(this));
}

INT_PTR WPGSelCompSheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_HELP:
    ZVShowHelpFor(ZVGetSession(), 1, helpId_);
    return 0;
  case WM_CLOSE:
    EndDialog(window_, 0);
    return 0;
  case WM_NOTIFY:
    return OnTreeNotify(reinterpret_cast<const NMHDR*>(lParam));
  case WM_INITDIALOG:
    return OnInitDialog();
  case WM_COMMAND:
    return OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
  default:
    return 0;
  }
}

// The lister captures this dialog, so it must not be used after the dialog is gone.
SelectionTree::PortLister WPGSelCompSheet::Ports() {
  return [this](const char16_t* name, ZVGStringList& ports) { return engine_.GetPortList(name, ports); };
}

INT_PTR WPGSelCompSheet::OnInitDialog() {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  treeWindow_ = GetDlgItem(window_, SelectionTreeControl);
  TreeView_DeleteAllItems(treeWindow_);
  if (!menu_)
    menu_ = LoadMenuW(static_cast<HINSTANCE>(ModuleInstance), L"Popmenu");
  stateImages_ = makeStateImages();
  itemImages_ = makeItemImages();
  TreeView_SetImageList(treeWindow_, itemImages_, TVSIL_NORMAL);
  TreeView_SetImageList(treeWindow_, stateImages_, TVSIL_STATE);
  // Without services the dialog ends during initialisation and is never shown. The wait cursor is
  // taken back on both paths.
  if (!FillTree()) {
    SetCursor(previous);
    EndDialog(window_, 0);
    return 1;
  }
  SetCursor(previous);
  return 1;
}

bool WPGSelCompSheet::FillTree() {
  ZVGStringList services;
  ZVGStringList structures;
  // A failed call and an empty list are treated alike: the user sees the engine's error text, or
  // an empty one when it has none.
  if (engine_.GetServiceList(services) == 0 || services.Count == 0) {
    const char16_t* error = engine_.GetErrorText();
    const std::u16string text = zv::format(ProxyText(TextNoServiceList), error ? error : u"");
    const std::u16string caption(ProxyText(TextNoServiceListCaption));
    MessageBoxW(window_, reinterpret_cast<const wchar_t*>(text.c_str()),
                reinterpret_cast<const wchar_t*>(caption.c_str()), MB_OK);
    return false;
  }
  engine_.GetStructList(structures);
  ZVGWPGSelectionList none;
  // Without a caller's list the tree is filled from an empty selection.
  tree_.Fill(location_, services, structures, Ports(), selection_ ? *selection_ : none);
  // Sized before AddItems, which writes each handle at its model index. Item 0 is the root of the
  // model.
  handles_.assign(static_cast<std::size_t>(tree_.Size()), nullptr);
  AddItems(0, TVI_ROOT);
  Mirror();
  return true;
}

// Inserts an item before its children, because each child needs its parent's handle. The recursion
// follows the model's child lists and keeps their order.
void WPGSelCompSheet::AddItems(std::int32_t item, HTREEITEM parent) {
  const SelectionTreeItem& model = tree_.Item(item);
  // The structure wants a writable pointer, so a local copy is passed; the control copies the text
  // on insertion.
  std::u16string text = model.Text;
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = reinterpret_cast<wchar_t*>(text.data());
  insert.item.lParam = item;
  HTREEITEM handle = TreeView_InsertItem(treeWindow_, &insert);
  handles_[static_cast<std::size_t>(item)] = handle;
  for (std::int32_t child : model.Children)
    AddItems(child, handle);
}

// Rewrites all items instead of tracking which marks a command changed. The control never decides
// a mark by itself.
void WPGSelCompSheet::Mirror() {
  for (std::int32_t i = 0; i < tree_.Size(); ++i) {
    HTREEITEM handle = handles_[static_cast<std::size_t>(i)];
    if (!handle)
      continue;
    TVITEMW item{};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = handle;
    item.stateMask = TVIS_STATEIMAGEMASK;
    // The state image index sits in bits 12 to 15: image 2, checked, becomes 0x2000.
    item.state = INDEXTOSTATEIMAGEMASK(SelectionTree::StateImageOf(tree_.Item(i).Tag));
    TreeView_SetItem(treeWindow_, &item);
    if (!tree_.Item(i).Children.empty())
      TreeView_Expand(treeWindow_, handle, tree_.Expanded(i) ? TVE_EXPAND : TVE_COLLAPSE);
    ShowImage(i);  // the expansion above notifies only on an item's first expansion
  }
  // The button follows the model's flag, so each Mirror can switch it on or off.
  EnableWindow(GetDlgItem(window_, SelectionApply), tree_.ApplyEnabled ? TRUE : FALSE);
}

void WPGSelCompSheet::ShowImage(std::int32_t item) {
  TVITEMW entry{};
  entry.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  entry.hItem = handles_[static_cast<std::size_t>(item)];
  entry.iImage = SelectionTree::ImageOf(tree_.Item(item).Tag, tree_.Expanded(item));
  // The same picture for both cases, so selecting an item does not change its image.
  entry.iSelectedImage = entry.iImage;
  if (entry.hItem)
    TreeView_SetItem(treeWindow_, &entry);
}

// The way back from a tree handle to the model index; -1 for no handle or a failed query, which
// Toggle and OfferContextMenu both turn away.
std::int32_t WPGSelCompSheet::ModelItem(HTREEITEM handle) const {
  if (!handle)
    return -1;
  TVITEMW item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = handle;
  return TreeView_GetItem(treeWindow_, &item) ? static_cast<std::int32_t>(item.lParam) : -1;
}

void WPGSelCompSheet::Toggle(std::int32_t item, bool propagate) {
  if (item < 0)
    return;
  tree_.Toggle(item, propagate);
  Mirror();
}

INT_PTR WPGSelCompSheet::OnTreeNotify(const NMHDR* header) {
  if (!header)
    return 0;
  // Tested before the sender check, because the help request need not come from the tree.
  if (header->code == static_cast<UINT>(PSN_HELP)) {
    ZVShowHelpFor(ZVGetSession(), 1, helpId_);
    return 0;
  }
  if (header->idFrom != SelectionTreeControl)
    return 0;
  switch (header->code) {
  case TVN_ITEMEXPANDINGW: {
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
    const std::int32_t item = static_cast<std::int32_t>(change->itemNew.lParam);
    // Ports are loaded with the tree, so an expansion only records itself.
    if (item >= 0 && item < tree_.Size()) {
      // An action other than TVE_EXPAND is recorded as a collapse.
      tree_.OnExpanding(item, change->action == TVE_EXPAND);
      ShowImage(item);  // a folder opens or closes
    }
    return 0;
  }
  case NM_CLICK: {
    TVHITTESTINFO hit{};
    // The click notification carries no position, so the cursor is asked and converted to the
    // tree's coordinates for the hit test.
    GetCursorPos(&hit.pt);
    ScreenToClient(treeWindow_, &hit.pt);
    HTREEITEM handle = TreeView_HitTest(treeWindow_, &hit);
    // Only a click on the check box toggles; a click on the text or picture just selects.
    if (handle && (hit.flags & TVHT_ONITEMSTATEICON))
      Toggle(ModelItem(handle), false);
    return 0;
  }
  case NM_RCLICK:
    OfferContextMenu();
    return 0;
  case TVN_KEYDOWN:
    // Space acts on the selected item and, unlike a click, passes true for propagate.
    if (reinterpret_cast<const NMTVKEYDOWN*>(header)->wVKey == VK_SPACE)
      Toggle(ModelItem(TreeView_GetSelection(treeWindow_)), true);
    return 0;
  default:
    return 0;
  }
}

// The menu is offered only where its commands apply; a chosen command comes back as WM_COMMAND.
void WPGSelCompSheet::OfferContextMenu() {
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  // The menu needs screen coordinates, the hit test client ones, so the point is kept before it is
  // converted.
  POINT screen = hit.pt;
  ScreenToClient(treeWindow_, &hit.pt);
  // Remembered because the chosen command arrives later and names no item; -1 when the click hit
  // nothing.
  contextItem_ = ModelItem(TreeView_HitTest(treeWindow_, &hit));
  if (contextItem_ < 0 || !menu_ || !SelectionTree::OffersContextMenu(tree_.Item(contextItem_).Tag))
    return;
  ZVTrackPopupMenu(GetSubMenu(menu_, 0), TPM_RIGHTBUTTON, screen.x, screen.y, window_);
}

INT_PTR WPGSelCompSheet::OnCommand(UINT code, UINT id, HWND) {
  switch (id) {
  case ContextCheckAll:
  case ContextUncheckAll:
  case ContextExpandChildren:
  case ContextCollapseChildren:
    // The control is rewritten only when the model reports that the command did something.
    if (tree_.RunContextCommand(contextItem_, id))
      Mirror();
    contextItem_ = -1;
    break;
  case SelectionApply:
    EnableWindow(GetDlgItem(window_, SelectionApply), FALSE);
    // Cleared in the model too, otherwise the next Mirror would enable the button again.
    tree_.ApplyEnabled = false;
    OnApply();
    break;
  case IDOK:
    if (code == BN_CLICKED) {
      OnApply();
      EndDialog(window_, 0);
    }
    break;
  case IDCANCEL:
    if (code == BN_CLICKED)
      EndDialog(window_, 0);
    break;
  case SelectionHelp:
    if (code == BN_CLICKED)
      ZVShowHelpFor(ZVGetSession(), 1, helpId_);
    break;
  default:
    break;
  }
  return 0;
}

INT_PTR WPGSelCompSheet::OnApply() {
  Commit();
  // Set even when the marks equal the old selection or no list was given, so it tells that OK or
  // Apply was used, not that the list changed.
  applied_ = 1;
  return 1;
}

void WPGSelCompSheet::Commit() {
  if (!selection_)
    return;
  ZVGWPGSelectionList fresh;
  // Collected into a scratch list first, so an unchanged selection leaves the caller's list
  // untouched.
  tree_.Collect(fresh, prefix_);
  if (SameSelection(selection_, fresh))
    return;
  selection_->Clear();
  // Collected again straight into the caller's list, which stays the same object for whoever else
  // points to it.
  tree_.Collect(*selection_, prefix_);
}
