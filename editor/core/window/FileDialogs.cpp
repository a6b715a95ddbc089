#include "FileDialogs.h"

#include <windows.h>

#include <commdlg.h>

#include <iterator>

#include "EditBuf.h"

namespace zv {

namespace {

// Pairs of display text and pattern, ending with an empty pair.
const wchar_t kOpenFilter[] =
    L"All Files (*.*)\0*.*\0"
    L"C Files (*.c;*.h)\0*.c;*.h\0"
    L"C++ Files (*.cpp;*.hpp)\0*.cpp;*.hpp\0"
    L"Fortran Files (*.for;*.fi)\0*.for;*.fi\0"
    L"Asm Files (*.asm)\0*.asm\0";

OPENFILENAMEW Request(EditBuf& edit) {
  edit.fileName[0] = L'\0';
  OPENFILENAMEW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = edit.hwnd;
  request.lpstrFile = edit.fileName;
  request.nMaxFile = static_cast<DWORD>(std::size(edit.fileName));
  return request;
}

}  // namespace

bool ShowOpenDialog(EditBuf& edit, const wchar_t* title) {
  OPENFILENAMEW request = Request(edit);
  request.lpstrFilter = kOpenFilter;
  request.nFilterIndex = 1;
  request.lpstrTitle = title;
  return GetOpenFileNameW(&request) != 0;
}

bool ShowSaveDialog(EditBuf& edit) {
  OPENFILENAMEW request = Request(edit);
  return GetSaveFileNameW(&request) != 0;
}

void ShowFontDialog(EditBuf& edit) {
  // The dialog works on a copy: a cancelled dialog may have written into its LOGFONT.
  LOGFONTW chosen = edit.view.logFont;
  CHOOSEFONTW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = edit.hwnd;
  request.lpLogFont = &chosen;
  request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (ChooseFontW(&request))
    edit.view.logFont = chosen;
  // The font is made from the LOGFONT also after Cancel, when it is unchanged.
  LOGFONTW font = edit.view.logFont;
  edit.view.SetFont(edit.Viewing(), CreateFontIndirectW(&font), true);
  edit.RecomputeWidth();
  edit.view.RedrawAll(edit.Viewing());
}

}  // namespace zv
