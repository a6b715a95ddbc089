// Text typed after whole lines were taken out goes where they were: the selection replaced by a
// typed character or a paste, and Delete, Backspace and their Ctrl forms at an empty line, leave
// the caret at the start of the line that followed the removed ones, never at the end of the
// line before them.
#include "WeditFixture.h"

#include <functional>

using namespace wedit;

namespace {

using ReplacingLines = WeditTest;

TEST_F(ReplacingLines, WhatIsTypedNextLandsWhereTheLinesWere) {
  struct Case {
    const char* name;
    const wchar_t* text;
    int line, column;  // the caret before
    std::function<void()> remove;
    const wchar_t* after;  // X typed afterwards
  };
  auto key = [this](UINT vk, std::vector<int> held) {
    return [this, vk, held] {
      Holding hold(held);
      Key(vk);
    };
  };
  auto selectThenKey = [this](UINT select, UINT vk) {
    return [this, select, vk] {
      {
        Holding hold({VK_SHIFT});
        Key(select);
      }
      Key(vk);
    };
  };
  const wchar_t* const three = L"a\r\nb\r\nz";
  const wchar_t* const gap = L"ab\r\n\r\ncd";
  const Case cases[] = {
      {"Shift+Down, then typing", three, 1, 0, key(VK_DOWN, {VK_SHIFT}), L"a\r\nXz"},
      {"WEM_SETSELECTION, then typing", three, 1, 0, [this] { Select(1, 0, 2, 0); }, L"a\r\nXz"},
      {"EM_SETSEL, then typing", three, 1, 0, [this] { Send(EM_SETSEL, 3, 6); }, L"a\r\nXz"},
      {"two whole lines selected", L"a\r\nb\r\nc\r\nz", 1, 0, [this] { Select(1, 0, 3, 0); }, L"a\r\nXz"},
      {"Delete on an empty line", gap, 1, 0, key(VK_DELETE, {}), L"ab\r\nXcd"},
      {"Ctrl+Delete on an empty line", gap, 1, 0, key(VK_DELETE, {VK_CONTROL}), L"ab\r\nXcd"},
      {"Shift+Right, then Delete", gap, 1, 0, selectThenKey(VK_RIGHT, VK_DELETE), L"ab\r\nXcd"},
      {"Backspace below an empty line", gap, 2, 0, key(VK_BACK, {}), L"ab\r\nXcd"},
      {"Ctrl+Backspace below an empty line", gap, 2, 0, key(VK_BACK, {VK_CONTROL}), L"ab\r\nXcd"},
      {"WEM_DELETELINE of the caret's line", three, 1, 0, [this] { Send(WEM_DELETELINE, 0, 1); },
       L"a\r\nXz"},
  };
  for (const Case& c : cases) {
    SetText(c.text);
    Caret(c.line, c.column);
    c.remove();
    Type(L"X");
    EXPECT_EQ(Text(), c.after) << c.name;
    // One undo takes the X back, the next restores the lines.
    Send(WEM_UNDO);
    Send(WEM_UNDO);
    EXPECT_EQ(Text(), c.text) << c.name;
  }
}

// A paste over whole selected lines puts the clipboard's text where they were.
TEST_F(ReplacingLines, PasteOverWholeLines) {
  PutClipboard(edit, L"X", sizeof(L"X"));
  SetText(L"a\r\nb\r\nz");
  Select(1, 0, 2, 0);
  Send(WM_PASTE);
  EXPECT_EQ(Text(), L"a\r\nXz");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"a\r\nb\r\nz");
}

}  // namespace

// Ctrl+Delete takes the rest of the line, or the line break where there is no rest, and leaves
// no selection behind, empty or not.
TEST_F(ReplacingLines, CtrlDeleteLeavesNoSelection) {
  struct Case {
    const char* name;
    const wchar_t* text;
    int line, column;
    const wchar_t* after;
  };
  const Case cases[] = {
      {"within a line", L"ab cd\r\nef", 0, 2, L"ab\r\nef"},
      {"at a line end", L"ab cd\r\nef", 0, 5, L"ab cdef"},
      {"on an empty line", L"ab\r\n\r\ncd", 1, 0, L"ab\r\ncd"},
  };
  for (const Case& c : cases) {
    SetText(c.text);
    Caret(c.line, c.column);
    {
      Holding hold({VK_CONTROL});
      Key(VK_DELETE);
    }
    EXPECT_EQ(Text(), c.after) << c.name;
    EXPECT_EQ(Send(WEM_HASSELECTION), 0) << c.name;
  }
}
