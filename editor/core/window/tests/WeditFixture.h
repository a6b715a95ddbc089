// Test fixture (win32): one stand-in editor host per test program and a fresh wedit window per
// test, with small helpers that send the private messages the way the IDE does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EditorHost.h"
#include "WeditMessages.h"

// The client area as the window paints it, drawn into a memory bitmap with WM_PRINTCLIENT, so
// that no other window on the display can cover what the test reads.
class ClientImage {
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;

public:
  explicit ClientImage(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  ~ClientImage() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  ClientImage(const ClientImage&) = delete;
  ClientImage& operator=(const ClientImage&) = delete;

  int Count(RECT box, COLORREF colour) const {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        count += GetPixel(dc_, x, y) == colour;
    return count;
  }
};

// The clipboard as another program fills and reads it.
inline void PutClipboard(HWND owner, const void* data, size_t bytes) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), data, bytes);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

inline std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner))
    return text;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

inline void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

inline std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

// Holds modifier keys (VK_SHIFT, VK_CONTROL) down for the keys a test sends while it lives: the
// editor reads them with GetKeyState, which answers from the thread's keyboard state.
class Holding {
  BYTE before_[256] = {};

public:
  explicit Holding(const std::vector<int>& keys) {
    GetKeyboardState(before_);
    BYTE state[256];
    std::copy(std::begin(before_), std::end(before_), state);
    for (int key : keys)
      state[key] = 0x80;
    SetKeyboardState(state);
  }
  ~Holding() { SetKeyboardState(before_); }
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;
};

// The stand-in host allocator, which the editor's memory comes from, fails from the count-th
// allocation on; -1 lets every allocation through again.
inline void FailAllocationsAfter(int32_t count) {
  using Fn = void(__cdecl*)(int32_t);
  static const auto fail =
      reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"hostshared.dll"), "ZVStubFailAllocationsAfter")));
  ASSERT_NE(fail, nullptr);
  fail(count);
}

class WeditTest : public ::testing::Test {
protected:
  static editorhost::EditorHost* host;
  HWND edit = nullptr;

  static void SetUpTestSuite() {
    if (!host)
      host = new editorhost::EditorHost;
  }

  void SetUp() override {
    ASSERT_TRUE(host->Loaded());
    edit = host->CreateEditor();
    ASSERT_NE(edit, nullptr);
    host->ClearEvents();
    host->answer = nullptr;
  }
  void TearDown() override {
    host->answer = nullptr;
    host->DestroyEditor(edit);
    host->PumpPending();
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(edit, message, wParam, lParam);
  }
  template <typename Record>
  LRESULT SendRecord(UINT message, WPARAM wParam, Record& record) const {
    return SendMessageW(edit, message, wParam, reinterpret_cast<LPARAM>(&record));
  }

  void SetText(const wchar_t* text) const { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
  // The whole text with CR LF between lines.
  std::wstring Text() const {
    auto length = Send(WM_GETTEXTLENGTH);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    auto n = Send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
  }
  std::wstring Line(int line) const {
    auto length = Send(wedit::WEM_GETLINELENGTH, 0, line);
    std::u16string text(static_cast<size_t>(length), u'\0');
    wedit::LineTextRequest request{line, 0, text.data(), static_cast<int32_t>(length)};
    SendRecord(wedit::WEM_GETLINETEXT, 0, request);
    return std::wstring(text.begin(), text.end());
  }
  void Caret(int line, int column) const { Send(wedit::WEM_SETCARETPOS, column, line); }
  void Select(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) const {
    wedit::LineRange range{startLine, startColumn, endLine, endColumn};
    SendRecord(wedit::WEM_SETSELECTION, 0, range);
  }
  void Type(const std::wstring& text) const {
    for (wchar_t c : text)
      Send(WM_CHAR, c, 1);
  }
  void Key(UINT key) const {
    Send(WM_KEYDOWN, key, 1);
    Send(WM_KEYUP, key, 0xC0000001);
  }
  // Lets the deferred queue's 200 ms timer fire (where nothing is to arrive, so there is nothing
  // to wait for).
  static void Tick() { host->Pump(450); }
  // Pumps messages until the host has had count notices of the code, which the deferred queue's
  // timer delivers: on a busy machine that can take several of its periods.
  static bool WaitForNotices(int32_t code, size_t count) {
    const DWORD start = GetTickCount();
    while (host->Count(code) < count) {
      if (GetTickCount() - start > 30000)
        return false;
      host->Pump(20);
    }
    return true;
  }
};
