// The texts of a dialog that its controls cut: static texts, push buttons, check boxes, radio
// buttons and group boxes whose text, in the control's own font, needs more room than the
// control has (a static text may wrap over its lines; the others hold one line beside their box).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace cliptest {

inline std::wstring shownText(HWND control) {
  wchar_t text[512] = {};
  GetWindowTextW(control, text, 512);
  std::wstring shown;
  for (const wchar_t* c = text; *c; ++c)
    if (*c != L'&' || c[1] == L'&')
      shown += *c;
  return shown;
}

// The room a control's text needs beside what the control draws itself, in pixels.
inline bool fits(HWND control, const std::wstring& text) {
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  RECT box{};
  GetClientRect(control, &box);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT need{0, 0, box.right, 0};
  bool fit = true;
  if (lstrcmpiW(kind, L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
      DrawTextW(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      fit = need.right <= box.right && need.bottom <= box.bottom;
    } else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
      DrawTextW(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      fit = need.right <= box.right;
    }
  } else if (lstrcmpiW(kind, L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    DrawTextW(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const bool mark = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                      type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    if ((style & BS_MULTILINE) && type != BS_GROUPBOX) {
      RECT wrapped{0, 0, box.right - (mark ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 6), 0};
      DrawTextW(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      fit = wrapped.right <= box.right && wrapped.bottom <= box.bottom;
    } else if (mark) {
      fit = need.right + GetSystemMetrics(SM_CXMENUCHECK) + 4 <= box.right;
    } else if (type == BS_GROUPBOX) {
      fit = need.right + 12 <= box.right;
    } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      fit = need.right + 6 <= box.right;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return fit;
}

// "<control id>: <text>" for every visible control of the dialog whose text does not fit.
inline std::vector<std::wstring> ClippedTexts(HWND dialog) {
  std::vector<std::wstring> clipped;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    // The control's own visibility: the dialog itself may not be on show.
    if (!(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE))
      continue;
    const std::wstring text = shownText(control);
    if (!text.empty() && !fits(control, text))
      clipped.push_back(std::to_wstring(GetDlgCtrlID(control)) + L": " + text);
  }
  return clipped;
}

}  // namespace cliptest
