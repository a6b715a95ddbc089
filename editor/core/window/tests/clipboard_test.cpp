// The clipboard and dragging text with the mouse.
#include "WeditFixture.h"

#include <functional>
#include <thread>

using namespace wedit;

namespace {

using Clipboard = WeditTest;

TEST_F(Clipboard, CopyCutAndPaste) {
  SetText(L"one\r\ntwo");
  LineRange range{0, 1, 1, 1};
  SendRecord(WEM_SETSELECTION, 0, range);
  Send(WM_COPY);
  EXPECT_EQ(ClipboardText(edit), L"ne\r\nt");
  Send(WM_CUT);
  EXPECT_EQ(Text(), L"owo");
  Caret(0, 3);
  Send(WM_PASTE);
  EXPECT_EQ(Text(), L"owone\r\nt");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"owo");
  EXPECT_EQ(Send(WEM_CANPASTE), 1);
}

// While another program holds the clipboard open, a cut cannot copy and so keeps its text.
TEST_F(Clipboard, CutKeepsTheTextWhileTheClipboardIsBusy) {
  SetText(L"one two");
  LineRange range{0, 0, 0, 4};
  SendRecord(WEM_SETSELECTION, 0, range);
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool held = false;
  std::thread holder([&] {
    held = OpenClipboard(nullptr) != 0;
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    if (held)
      CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  Send(WM_CUT);
  std::wstring whileBusy = Text();
  SetEvent(release);
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
  ASSERT_TRUE(held);
  EXPECT_EQ(whileBusy, L"one two");
  Send(WM_CUT);
  EXPECT_EQ(Text(), L"two");
  EXPECT_EQ(ClipboardText(edit), L"one ");
}

// A paste is one undo step: apart from the typing around it, and with the selection it replaces.
TEST_F(Clipboard, PasteIsOneUndoStepOfItsOwn) {
  PutClipboard(edit, L"xyz", 8);
  Type(L"abc");
  Send(WM_PASTE);
  Type(L"d");
  EXPECT_EQ(Text(), L"abcxyzd");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"abcxyz");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"abc");
  LineRange range{0, 1, 0, 2};
  SendRecord(WEM_SETSELECTION, 0, range);
  Send(WM_PASTE);
  EXPECT_EQ(Text(), L"axyzc");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"abc");
}

TEST_F(Clipboard, CopyWithoutSelectionLeavesTheClipboard) {
  PutClipboard(edit, L"keep", 10);
  SetText(L"abc");
  Send(WM_COPY);
  EXPECT_EQ(ClipboardText(edit), L"keep");
}

// An empty selection is no selection: copying or cutting it leaves the clipboard and the text
// as they were, however the selection came to be empty and whichever command asks.
TEST_F(Clipboard, EmptySelectionLeavesTheClipboard) {
  struct Way {
    const char* name;
    std::function<void()> select;
  };
  const Way ways[] = {
      {"Shift+Right, then Shift+Left",
       [this] {
         Holding shift({VK_SHIFT});
         Key(VK_RIGHT);
         Key(VK_LEFT);
       }},
      {"WEM_SETSELECTION with equal ends", [this] { Select(0, 1, 0, 1); }},
      {"Ctrl+Delete at the line end",
       [this] {
         Caret(0, 3);
         Holding ctrl({VK_CONTROL});
         Key(VK_DELETE);
       }},
  };
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  auto ctrlKey = [this](UINT key) {
    return [this, key] {
      Holding ctrl({VK_CONTROL});
      Key(key);
    };
  };
  const Command commands[] = {
      {"Ctrl+C", ctrlKey('C')},
      {"Ctrl+X", ctrlKey('X')},
      {"Ctrl+Insert", ctrlKey(VK_INSERT)},
      {"WM_COPY", [this] { Send(WM_COPY); }},
      {"WM_CUT", [this] { Send(WM_CUT); }},
  };
  for (const Way& way : ways) {
    for (const Command& command : commands) {
      PutClipboard(edit, L"keep", 10);
      SetText(L"abc\r\ndef");
      Caret(0, 1);
      way.select();
      std::wstring before = Text();
      command.run();
      EXPECT_EQ(ClipboardText(edit), L"keep") << way.name << ", " << command.name;
      EXPECT_EQ(Text(), before) << way.name << ", " << command.name;
    }
  }
}

// A clipboard block whose text has no terminator is read within the block's size.
TEST_F(Clipboard, PasteReadsWithinTheBlock) {
  PutClipboard(edit, L"abcd", 8);
  Send(WM_PASTE);
  // Wine's clipboard may end the block with its own terminator; nothing beyond the block comes in.
  std::wstring text = Text();
  EXPECT_TRUE(text == L"abcd" || text == L"abc") << testing::PrintToString(text);
}

// Dragging moves the text in memory: the clipboard keeps what it held.
TEST_F(Clipboard, DragMovesTextWithoutTheClipboard) {
  PutClipboard(edit, L"keep", 10);
  SetText(L"word other");
  LineRange range{0, 0, 0, 4};
  SendRecord(WEM_SETSELECTION, 0, range);
  HDC dc = GetDC(edit);
  SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  SIZE size{};
  GetTextExtentPoint32W(dc, L"word other", 10, &size);
  ReleaseDC(edit, dc);
  int charWidth = size.cx / 10;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(charWidth, 3));
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(size.cx + 2, 3));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(size.cx + 2, 3));
  EXPECT_EQ(Text(), L" otherword");
  EXPECT_EQ(ClipboardText(edit), L"keep");
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"word other");
}

}  // namespace
