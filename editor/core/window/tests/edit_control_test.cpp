// The standard edit-control messages, compared with Wine's own multi-line EDIT control where
// the editor follows it.
#include "WeditFixture.h"

#include <vector>

namespace {

// Pairs the editor window with a system EDIT control so that one message can be sent to both and
// the answers compared. SetBoth gives the two the same text first. Tests that call only SetText
// leave the peer empty and check the editor against fixed values instead.
class EditControl : public WeditTest {
protected:
  HWND peer = nullptr;
  void SetUp() override {
    WeditTest::SetUp();
    // ES_AUTOHSCROLL turns off word wrap, so lines end only at CR LF and the answers about lines
    // do not depend on the 300-pixel width.
    peer = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0, 300, 200,
                           host->Frame(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(peer, nullptr);
  }
  // The peer is a child of the host's frame, so it goes first: destroying a parent window destroys
  // its children too and would leave this handle stale.
  void TearDown() override {
    DestroyWindow(peer);
    WeditTest::TearDown();
  }
  void SetBoth(const wchar_t* text) {
    SetText(text);
    SendMessageW(peer, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
};

TEST_F(EditControl, QueriesAnswerAsWinesEditDoes) {
  // Covers no text, a plain break, an empty line in the middle, and breaks alone, which make three
  // empty lines.
  const wchar_t* texts[] = {L"", L"ab\r\ncd", L"one\r\n\r\nthree long line\r\nx", L"\r\n\r\n"};
  struct Query {
    UINT message;
    WPARAM wParam;
    const char* name;
  } queries[] = {
      {EM_GETLINECOUNT, 0, "EM_GETLINECOUNT"},   {EM_LINEINDEX, 0, "EM_LINEINDEX 0"},
      {EM_LINEINDEX, 1, "EM_LINEINDEX 1"},       {EM_LINEINDEX, 3, "EM_LINEINDEX 3"},
      {EM_LINEINDEX, 9, "EM_LINEINDEX 9"},       {EM_LINELENGTH, 0, "EM_LINELENGTH 0"},
      {EM_LINELENGTH, 5, "EM_LINELENGTH 5"},     {EM_LINEFROMCHAR, 0, "EM_LINEFROMCHAR 0"},
      {EM_LINEFROMCHAR, 4, "EM_LINEFROMCHAR 4"}, {EM_LINEFROMCHAR, 6, "EM_LINEFROMCHAR 6"},
      {WM_GETTEXTLENGTH, 0, "WM_GETTEXTLENGTH"},
  };
  for (const wchar_t* text : texts) {
    SetBoth(text);
    // Decides which offset queries are compared. With L"\r\n\r\n" it is 4, so offset 4, just at
    // the end, is still asked, while 5 and 6 are skipped. EM_LINEINDEX takes a line number and is
    // not filtered.
    auto length = static_cast<WPARAM>(Send(WM_GETTEXTLENGTH));
    for (const Query& q : queries) {
      // Beyond the text the editor answers -1 where Windows' control clamps.
      if ((q.message == EM_LINELENGTH || q.message == EM_LINEFROMCHAR) && q.wParam > length)
        continue;
      EXPECT_EQ(Send(q.message, q.wParam), SendMessageW(peer, q.message, q.wParam, 0)) << q.name << " on " << testing::PrintToString(std::wstring(text));
    }
  }
}

TEST_F(EditControl, SelectionOffsetsAsWinesEdit) {
  SetBoth(L"ab\r\ncd\r\nefgh");
  // The text is 12 characters long. The pairs cover a range across a break, the same range
  // reversed, the whole text (0, -1), empty ranges at the start and end of the second line, and an
  // end beyond the text.
  struct Range {
    int start, end;
  } ranges[] = {{2, 5}, {5, 2}, {0, -1}, {4, 4}, {6, 6}, {1, 100}};
  for (const Range& r : ranges) {
    Send(EM_SETSEL, r.start, r.end);
    SendMessageW(peer, EM_SETSEL, r.start, r.end);
    DWORD a = 0, b = 0, pa = 0, pb = 0;
    LRESULT packed = Send(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    LRESULT peerPacked = SendMessageW(peer, EM_GETSEL, reinterpret_cast<WPARAM>(&pa), reinterpret_cast<LPARAM>(&pb));
    EXPECT_EQ(packed, peerPacked) << r.start << "," << r.end;
    EXPECT_EQ(a, pa);
    EXPECT_EQ(b, pb);
  }
}

TEST_F(EditControl, CaretAtEndOfTwoLinesIsOffsetSix) {
  SetText(L"ab\r\ncd");
  // Row and column count from zero: two letters, CR LF and two more letters put this caret at
  // offset 6.
  Caret(1, 2);
  DWORD a = 0, b = 0;
  EXPECT_EQ(Send(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)), MAKELRESULT(6, 6));
  EXPECT_EQ(a, 6u);
  EXPECT_EQ(b, 6u);
}

// Offsets above 65535 do not fit the packed answer: it is -1, as Windows' control answers (Wine's
// packs them cut to 16 bits), and the out values keep the full offsets, as both do.
TEST_F(EditControl, GetSelBeyond16BitsKeepsFullOffsets) {
  // One unbroken line, long enough that both ends of the selection need more than 16 bits; 66000
  // cut to 16 bits would read 464.
  std::wstring big(70000, L'x');
  SetBoth(big.c_str());
  Send(EM_SETSEL, 66000, 66010);
  SendMessageW(peer, EM_SETSEL, 66000, 66010);
  DWORD a = 0, b = 0;
  EXPECT_EQ(Send(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)), -1);
  EXPECT_EQ(a, 66000u);
  EXPECT_EQ(b, 66010u);
  DWORD pa = 0, pb = 0;
  SendMessageW(peer, EM_GETSEL, reinterpret_cast<WPARAM>(&pa), reinterpret_cast<LPARAM>(&pb));
  EXPECT_EQ(pa, a);
  EXPECT_EQ(pb, b);
}

TEST_F(EditControl, SetSelMinusOneWithoutSelectionChangesNothing) {
  SetText(L"abc");
  Caret(0, 2);
  // A start of -1 only drops a selection. With none to drop, the end value 0 must not pull the
  // caret from column 2 to the line start.
  EXPECT_EQ(Send(EM_SETSEL, static_cast<WPARAM>(-1), 0), 1);
  EXPECT_EQ(Send(wedit::WEM_HASSELECTION), 0);
  EXPECT_EQ(Send(wedit::WEM_GETCARETCOL), 2);
}

TEST_F(EditControl, GetLineCopiesWithinTheCapacityWord) {
  SetText(L"hello\r\nworld");
  wchar_t buffer[8] = {};
  // EM_GETLINE reads the buffer's first word as its capacity in characters, so it must be set
  // again before each call: the copied text overwrites it.
  buffer[0] = 3;
  EXPECT_EQ(Send(EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::wstring(buffer, 3), L"wor");
  // This element was zero from the initialiser, so the check shows that no fourth character was
  // copied, not that a terminator was written.
  EXPECT_EQ(buffer[3], 0);
  buffer[0] = 8;
  EXPECT_EQ(Send(EM_GETLINE, 7, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(buffer[0], 8);  // untouched
}

TEST_F(EditControl, GetTextHonoursTheCapacity) {
  SetText(L"ab\r\ncd");
  wchar_t buffer[4] = {L'?', L'?', L'?', L'?'};
  EXPECT_EQ(Send(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(buffer[0], L'?');
  // The capacity counts the terminator, so 4 leaves room for three characters and the cut falls
  // between CR and LF.
  EXPECT_EQ(Send(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::wstring(buffer), L"ab\r");
}

TEST_F(EditControl, SetTextKeepsModifiedAndCannotBeUndone) {
  Send(EM_SETMODIFY, 1);
  SetText(L"new text");
  EXPECT_EQ(Send(EM_GETMODIFY), 1);
  Send(EM_SETMODIFY, 0);
  SetText(L"other");
  EXPECT_EQ(Send(EM_GETMODIFY), 0);
  EXPECT_EQ(Send(EM_CANUNDO), 0);
  Send(EM_UNDO);
  EXPECT_EQ(Text(), L"other");
}

TEST_F(EditControl, ReplaceSelAndUndo) {
  SetText(L"hello world");
  Send(EM_SETSEL, 0, 5);
  // A wParam of 0 asks a standard edit control for a replacement that cannot be undone; the editor
  // is expected to keep an undo step all the same.
  Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"bye\r\nnow"));
  EXPECT_EQ(Text(), L"bye\r\nnow world");
  EXPECT_EQ(Send(wedit::WEM_HASSELECTION), 0);
  EXPECT_NE(Send(EM_CANUNDO), 0);
  Send(EM_UNDO);
  EXPECT_EQ(Text(), L"hello world");
}

TEST_F(EditControl, MessagesAfterDestroyReachDefWindowProc) {
  HWND window = host->CreateEditor(false, 200);
  // The procedure is called directly, because SendMessageW on a destroyed handle would fail before
  // reaching it.
  auto proc = host->Export<WNDPROC>("DefEditWindowProc");
  host->DestroyEditor(window);
  // The window is gone: the procedure answers as DefWindowProcW would, without an editor object.
  EXPECT_EQ(proc(window, WM_GETTEXTLENGTH, 0, 0), DefWindowProcW(window, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace

namespace {

TEST_F(EditControl, OffsetsBeyondTheTextAnswerMinusOne) {
  SetText(L"ab\r\ncd");
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 9), -1);
  EXPECT_EQ(Send(EM_LINELENGTH, 9), -1);
  EXPECT_EQ(Send(EM_LINEINDEX, 2), -1);
}

}  // namespace
