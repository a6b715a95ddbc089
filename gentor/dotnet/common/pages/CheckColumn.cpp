/*
 * Draws a check box in column 1 of a list view and finds clicks on it. The state lives in each
 * row's item data, where 0 means unchecked, so drawing reads it afresh each time. The images must
 * be created before the first drawing; CheckColumnNotify then routes a page's notifications.
 */
#include "CheckColumn.h"

#include "ModuleInstance.h"
#include "PageLists.h"
#include "ListResources.h"

namespace {
constexpr int ImageSize = 16;

int addIcon(HIMAGELIST list, int id) {
  HICON icon = static_cast<HICON>(
      LoadImageW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(id), IMAGE_ICON, ImageSize, ImageSize, 0));
  // The image list keeps its own copy, so the icon can be destroyed right after.
  const int index = ImageList_AddIcon(list, icon);
  if (icon)
    DestroyIcon(icon);
  return index;
}
}  // namespace

void CheckImages::Create() {
  List = ImageList_Create(ImageSize, ImageSize, ILC_MASK | ILC_COLOR32, 3, 1);
  Unchecked = addIcon(List, ListUncheckedIcon);
  Checked = addIcon(List, ListCheckedIcon);
}

void CheckImages::Destroy() {
  if (List)
    ImageList_Destroy(List);
  // The null makes a second Destroy do nothing.
  List = nullptr;
}

LRESULT DrawCheckColumn(const NMLVCUSTOMDRAW& draw, const CheckImages& images, bool (*shows)(HWND list, int item)) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      // Without this answer the list would not send the sub-item stage handled below.
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      HWND list = draw.nmcd.hdr.hwndFrom;
      const int item = static_cast<int>(draw.nmcd.dwItemSpec);
      if (draw.iSubItem != 1 || !shows(list, item))
        return CDRF_DODEFAULT;
      RECT cell{};
      ListView_GetSubItemRect(list, item, 1, LVIR_BOUNDS, &cell);
      const int image = ItemParam(list, item) ? images.Checked : images.Unchecked;
      // In a cell 40 pixels wide the image starts (40 - 16) / 2 = 12 pixels from the left.
      ImageList_Draw(images.List, image, draw.nmcd.hdc, cell.left + (cell.right - cell.left - ImageSize) / 2,
                     cell.top + (cell.bottom - cell.top - ImageSize) / 2, ILD_TRANSPARENT);
      return CDRF_SKIPDEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

bool IsCheckColumnTrack(const NMHDR& header) {
  const bool track = header.code == HDN_BEGINTRACKW || header.code == HDN_BEGINTRACKA || header.code == HDN_TRACKW ||
                     header.code == HDN_TRACKA;
  return track && reinterpret_cast<const NMHEADERW&>(header).iItem == 1;
}

int HitCheckColumn(HWND list, LPARAM point) {
  LVHITTESTINFO hit{};
  // The cast keeps the sign: 0xFFFF is -1, not 65535.
  hit.pt.x = static_cast<short>(LOWORD(point));
  hit.pt.y = static_cast<short>(HIWORD(point));
  const int item = ListView_SubItemHitTest(list, &hit);
  return item >= 0 && hit.iSubItem == 1 ? item : -1;
}

std::optional<LRESULT> CheckColumnNotify(const NMHDR& header, int listId, const CheckImages& images,
                                         bool (*shows)(HWND list, int item)) {
  // This goes before the id test because the header control sends these, not the list; the id test
  // would answer 0 and let the width change.
  if (IsCheckColumnTrack(header))
    return 1;
  if (header.idFrom != static_cast<UINT_PTR>(listId))
    return 0;
  if (header.code == NM_CUSTOMDRAW)
    return DrawCheckColumn(reinterpret_cast<const NMLVCUSTOMDRAW&>(header), images, shows);
  return std::nullopt;
}
