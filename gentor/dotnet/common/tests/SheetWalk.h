// A user's walk through a modal property sheet: every page shown in turn, then OK or Cancel.
// The walk runs on a helper thread while the sheet's modal loop runs on the calling thread. A
// sheet that will not close is ended by a quit message to that loop, so a sheet that refuses to
// close makes the test fail instead of hang.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ClippedTexts.h"

struct SheetWalk {
  int Pages = 0;            // tabs of the sheet when the walk began
  int Reached = 0;          // pages that became the current page when asked for
  std::wstring Stuck;       // the title of the first page that could not be left, if any
  std::wstring Changed;     // the title of the first page whose showing enabled Apply, if any
  std::vector<std::wstring> Clipped;  // "<page>, <control id>: <text>" for each text a control cuts
  bool Closed = false;      // the button closed the sheet
};

inline std::wstring tabTitle(HWND tabs, LRESULT at) {
  wchar_t title[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = title;
  item.cchTextMax = 128;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  return title;
}

// The sheet's Apply button.
constexpr int kApplyButton = 0x3021;

// Opens the sheet with `open` (which returns when the modal sheet has ended), finds it by its
// caption, walks it and presses `button` (PSBTN_OK or PSBTN_CANCEL).
inline SheetWalk WalkModalSheet(const wchar_t* caption, int button, const std::function<void()>& open) {
  SheetWalk walk;
  std::atomic<bool> ended{false};
  const DWORD modalThread = GetCurrentThreadId();
  std::thread user([&] {
    HWND sheet = nullptr;
    for (int i = 0; i < 300 && !sheet && !ended; ++i) {
      sheet = FindWindowW(L"#32770", caption);
      if (!sheet)
        Sleep(100);
    }
    if (!sheet) {
      // A sheet that never showed is ended too, should it come later.
      if (!ended)
        PostThreadMessageW(modalThread, WM_QUIT, 0, 0);
      return;
    }
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    walk.Pages = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    // ZV_SHEET_WALK_PAUSE (milliseconds) keeps each page on show, for pictures of the walk.
    wchar_t pause[16] = {};
    const DWORD pauseMs = GetEnvironmentVariableW(L"ZV_SHEET_WALK_PAUSE", pause, 16) ? wcstoul(pause, nullptr, 10) : 0;
    for (int page = 0; page < walk.Pages; ++page) {
      SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
      Sleep(pauseMs < 5000 ? pauseMs : 5000);
      HWND current = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      const LRESULT at = SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(current), 0);
      if (at == page)
        ++walk.Reached;
      else if (walk.Stuck.empty())
        walk.Stuck = tabTitle(tabs, at);
      if (walk.Changed.empty() && IsWindowEnabled(GetDlgItem(sheet, kApplyButton)))
        walk.Changed = tabTitle(tabs, at);
      for (const std::wstring& text : cliptest::ClippedTexts(current))
        walk.Clipped.push_back(tabTitle(tabs, at) + L", " + text);
    }
    // Posted, as a click is: the sheet's modal loop looks whether it has ended only after a
    // message it takes from its queue, and a press sent from this thread leaves none there.
    PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    for (int i = 0; i < 50 && !ended; ++i)
      Sleep(100);
    walk.Closed = ended;
    if (!ended)
      PostThreadMessageW(modalThread, WM_QUIT, 0, 0);
  });
  open();
  ended = true;
  user.join();
  // The sheet's loop hands an ending quit message on; it is the walk's own, not the test's.
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return walk;
}

// What every walk must show: each page reached, none enabling Apply by being shown, every text
// whole, and the sheet closed by its button.
inline void ExpectWholeWalk(const SheetWalk& walk) {
  EXPECT_EQ(walk.Pages, walk.Reached) << "the sheet stayed on " << std::string(walk.Stuck.begin(), walk.Stuck.end());
  EXPECT_EQ(L"", walk.Changed) << "showing a page is no change";
  for (const std::wstring& clipped : walk.Clipped)
    ADD_FAILURE() << "a text does not show whole: " << std::string(clipped.begin(), clipped.end());
  EXPECT_TRUE(walk.Closed);
}
