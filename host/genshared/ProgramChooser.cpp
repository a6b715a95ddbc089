// The Run pages' program chooser: the host's open-file dialog for a program, starting where the
// program now named lies.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "host/ZVGBaseProperties.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

std::int32_t PropBasePage::ChooseRunTabApplicationFileName(char16_t* path) {
  if (!path)
    return 0;
  const std::u16string current = path;
  // "C:\Tools\run.exe" gives the folder "C:\Tools" and the proposed name "run.exe". Without a
  // backslash both stay empty.
  const size_t slash = current.rfind(u'\\');
  const std::u16string folder = slash == std::u16string::npos ? std::u16string() : current.substr(0, slash);
  wchar_t chosen[ZV_PATH_CHARS] = {};
  if (slash != std::u16string::npos)
    current.substr(slash + 1).copy(reinterpret_cast<char16_t*>(chosen), ZV_PATH_CHARS - 1);
  // Caption and pattern alternate, each ended by a zero; the literal's own terminator adds the
  // second zero that closes the list.
  static constexpr wchar_t kFilter[] = L"Programs (*.exe)\0*.exe\0All Files (*.*)\0*.*\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = static_cast<HWND>(Window);
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = chosen;
  dialog.nMaxFile = ZV_PATH_CHARS;
  dialog.lpstrTitle = L"Choose the Program to Run";
  dialog.lpstrDefExt = L"exe";
  dialog.lpstrInitialDir = folder.empty() ? nullptr : zv::wide(folder.c_str());
  // OFN_NOCHANGEDIR keeps browsing from changing the process's current directory, on which
  // relative paths depend.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // On cancel or failure the caller's path stays as it was.
  if (!ZVGetOpenFileName(&dialog) || !chosen[0])
    return 0;
  const std::u16string answer = reinterpret_cast<const char16_t*>(chosen);
  // The caller's buffer must hold ZV_PATH_CHARS characters, including the closing zero.
  path[answer.copy(path, ZV_PATH_CHARS - 1)] = 0;
  return 1;
}
