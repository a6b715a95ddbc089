// Shows the Web Forms property sheet inside a painter window, as the project painter does, and
// saves a picture of each of its eleven pages (a 24-bit BMP per page) into the folder given as
// the first argument, for a person to look at.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVIGenerator.h"

namespace {

// Handles what is queued and returns once the queue is empty, without waiting for more. The page
// loop calls it so that posted messages and paints are done before the picture is taken.
void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The window as it is drawn now, as a bottom-up 24-bit BMP file.
bool savePicture(HWND window, const std::wstring& path) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The pixels come from the screen, not from the window itself, so the window has to be visible
  // and anything lying over it is in the picture too.
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes back
  // first.
  SelectObject(memory, old);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // BMP rows are padded to a multiple of four bytes: a width of 721 needs 2163 bytes and gets
  // 2164.
  const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
  std::vector<BYTE> pixels(stride * static_cast<DWORD>(height));
  // A 24-bit picture has no colour table, so the header alone can stand for the BITMAPINFO.
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out)
    return false;
  const bool ok = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&info, sizeof(info), 1, out) == 1 &&
                  fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
  // fclose comes first in the test so that the file is closed after a failed write too, and its
  // own failure counts, since buffered bytes may be written only then.
  return fclose(out) == 0 && ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fwprintf(stderr, L"usage: sheet_pictures FOLDER\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  zvide::PrepareSession();
  zvide::GeneratorModule module(zvide::BesideProgram(L"aspxtarget.dll"));
  ZVIGenerator* generator = module.Loaded() ? module.CreateGenerator() : nullptr;
  if (!generator) {
    fwprintf(stderr, L"sheet_pictures: aspxtarget.dll cannot be loaded\n");
    return 1;
  }
  HWND painter = CreateWindowExW(0, L"STATIC", L"Web Forms project", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720,
                                 560, nullptr, nullptr, nullptr, nullptr);
  auto* framework = static_cast<ZVIGeneratorBaseImpl*>(generator);
  // Stays 1 when the window or the pages cannot be made; it becomes 0 once there is a sheet, and
  // one failed picture sets it back without stopping the others.
  int status = 1;
  if (painter && framework->CreatePages(0, painter) == ZV_OK && framework->SheetWindow) {
    HWND sheet = static_cast<HWND>(framework->SheetWindow);
    ShowWindow(sheet, SW_SHOW);
    status = 0;
    for (int page = 0; page < 11; ++page) {
      PropSheet_SetCurSel(sheet, nullptr, page);
      pump();
      // Draws the painter and its child windows before returning, so the copy from the screen does
      // not show the page before.
      RedrawWindow(painter, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      pump();
      wchar_t title[128] = {};
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = title;
      tab.cchTextMax = 128;
      TabCtrl_GetItem(PropSheet_GetTabControl(sheet), page, &tab);
      wchar_t name[160];
      swprintf(name, 160, L"%ls\\page-%02d.bmp", folder.c_str(), page + 1);
      if (!savePicture(painter, name))
        status = 1;
      wprintf(L"page %d: %ls\n", page + 1, title);
    }
  }
  // Released while the painter window and the module still exist.
  generator->Release();
  if (painter)
    DestroyWindow(painter);
  return status;
}
