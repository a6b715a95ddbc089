// weditor: a top-level window holding one wedit editor, for the demonstration.
// Usage: weditor.exe <file> [scanner.dll] [indenter.dll]
// Ctrl+S saves the file in the encoding it was read in; the title then says "saved".
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "EditorHost.h"
#include "WeditMessages.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count < 2)
    return 2;
  std::wstring file = args[1];
  editorhost::EditorHost host;
  if (!host.Loaded())
    return 3;
  HWND editor = host.CreateEditor();
  host.FillFrameWith(editor);
  RECT client;
  GetClientRect(host.Frame(), &client);
  MoveWindow(editor, 0, 0, client.right, client.bottom, TRUE);
  if (count > 2)
    host.Send(editor, wedit::WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(args[2]));
  if (count > 3)
    host.Send(editor, wedit::WEM_SETINDENTER, 0, reinterpret_cast<LPARAM>(args[3]));
  if (!host.Send(editor, wedit::WEM_LOADFILE, 0, reinterpret_cast<LPARAM>(file.c_str())))
    return 4;
  std::wstring name = file.substr(file.find_last_of(L"\\/") + 1);
  SetWindowTextW(host.Frame(), (L"weditor - " + name).c_str());
  SetFocus(editor);
  MSG message;
  while (IsWindow(host.Frame()) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_KEYDOWN && message.wParam == 'S' && GetKeyState(VK_CONTROL) < 0) {
      bool saved = host.Send(editor, wedit::WEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(file.c_str())) != 0;
      SetWindowTextW(host.Frame(), (L"weditor - " + std::wstring(saved ? L"saved - " : L"not saved - ") + name).c_str());
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  LocalFree(args);
  return 0;
}
