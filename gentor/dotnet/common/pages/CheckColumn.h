// The drawn check box of column 1 that the Resource Files and Security pages show: its two
// images, the custom drawing, the click that toggles it, and the column's fixed width.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>

struct CheckImages {
  HIMAGELIST List = nullptr;
  int Unchecked = -1;
  int Checked = -1;

  // Icons 121 and 120 of the module, 16 x 16.
  void Create();
  void Destroy();
};

// The answer to a list's custom-draw notification: item and sub-item notifications are asked
// for; column 1 of an entry that `shows` gets the image for its item data, centred, in place of
// the default drawing.
LRESULT DrawCheckColumn(const NMLVCUSTOMDRAW& draw, const CheckImages& images, bool (*shows)(HWND list, int item));

// True for the header's begin-track and track notifications of column 1 (both character sets),
// which the page refuses.
bool IsCheckColumnTrack(const NMHDR& header);

// The entry whose column 1 lies under the point (client coordinates of the list), or -1.
int HitCheckColumn(HWND list, LPARAM point);

// The notifications a page with such a list answers alike: the header's track of column 1 (1),
// anything not from list `listId` (0), and the list's custom drawing. None for the list's other
// notifications, which the page handles itself.
std::optional<LRESULT> CheckColumnNotify(const NMHDR& header, int listId, const CheckImages& images,
                                         bool (*shows)(HWND list, int item));
