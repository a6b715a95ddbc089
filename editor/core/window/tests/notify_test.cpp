// Notifications to the host: the coalesced flush, the edit check and line attributes.
#include "WeditFixture.h"

using namespace wedit;
using editorhost::kEnUpdate;

namespace {

using Notifications = WeditTest;

TEST_F(Notifications, TenCharactersInOneTickGiveOneSetOfNotifications) {
  host->Pump(250);
  host->ClearEvents();
  Type(L"0123456789");
  EXPECT_EQ(host->Count(WEN_CHANGED), 0u);
  ASSERT_TRUE(WaitForNotices(WEN_CARETMOVED, 1));  // the last notice of a flush
  EXPECT_EQ(host->Count(WEN_CHANGED), 1u);
  EXPECT_EQ(host->Count(kEnUpdate), 1u);
  EXPECT_EQ(host->Count(WEN_CARETMOVED), 1u);
  // EN_UPDATE comes first, then WEN_CHANGED.
  size_t update = 0, changed = 0;
  for (size_t i = 0; i < host->events.size(); ++i) {
    if (host->events[i].code == kEnUpdate)
      update = i;
    if (host->events[i].code == WEN_CHANGED)
      changed = i;
  }
  EXPECT_LT(update, changed);
  EXPECT_EQ(Line(0), L"0123456789");
}

TEST_F(Notifications, SuspendedRedrawQueuesNoFlushUntilResumed) {
  Tick();  // the flush queued at creation
  host->ClearEvents();
  Send(WEM_SETREDRAW, 0, 0);
  Type(L"abc");
  Tick();
  EXPECT_EQ(host->Count(WEN_CHANGED), 0u);
  Send(WEM_SETREDRAW, 0, 1);
  ASSERT_TRUE(WaitForNotices(WEN_CHANGED, 1));
}

// A save clears the flag; the keys typed after it extend the same undo record and must set it
// again, or the host would close the window without asking.
TEST_F(Notifications, TypingAfterASaveIsModifiedAgain) {
  Type(L"hello");
  Send(EM_SETMODIFY, 0);
  Type(L" world");
  EXPECT_EQ(Send(WEM_GETMODIFIED), 1);
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);
}

// One key per timer period: each period that saw a change sends its notices.
TEST_F(Notifications, EachTickWithTypingSendsItsNotices) {
  Tick();
  host->ClearEvents();
  size_t typed = 0;
  for (wchar_t c : std::wstring(L"hello")) {
    Type(std::wstring(1, c));
    ASSERT_TRUE(WaitForNotices(WEN_CHANGED, ++typed));
  }
  EXPECT_EQ(host->Count(WEN_CHANGED), 5u);
  EXPECT_EQ(host->Count(kEnUpdate), 5u);
}

TEST_F(Notifications, NoChangedWhenModifiedWasClearedBeforeTheFlush) {
  Type(L"abc");
  Send(EM_SETMODIFY, 0);
  ASSERT_TRUE(WaitForNotices(WEN_CARETMOVED, 1));  // the flush has run
  EXPECT_EQ(host->Count(WEN_CHANGED), 0u);
  EXPECT_EQ(host->Count(kEnUpdate), 0u);
}

TEST_F(Notifications, ReadOnlyRefusesTypingButTrustedHostEditsGoThrough) {
  SetText(L"x");
  Send(WEM_SETREADONLY, 1);
  Type(L"a");
  EXPECT_EQ(Line(0), L"x");
  EXPECT_EQ(host->Count(WEN_EDITREFUSED), 1u);
  Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"host"));
  EXPECT_EQ(Line(0), L"hostx");
  Send(WEM_SETTRUSTHOSTEDITS, 0);
  Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"again"));
  EXPECT_EQ(Line(0), L"hostx");
  EXPECT_EQ(host->Count(WEN_EDITREFUSED), 2u);
}

TEST_F(Notifications, LineProtectionAsksTheHost) {
  SetText(L"free\r\nlocked");
  LineAttr attr{1, 77};
  SendRecord(WEM_SETLINEATTR, 0, attr);
  Send(WEM_SETLINEPROTECTION, 1);
  host->answer = [](HWND, int32_t code, intptr_t argument) -> int32_t {
    return code == WEN_QUERYPROTECTED && reinterpret_cast<ProtectedRecord*>(argument)->attribute == 77 ? 1 : 0;
  };
  Caret(1, 0);
  Type(L"a");
  Caret(0, 0);
  Type(L"b");
  EXPECT_EQ(Text(), L"bfree\r\nlocked");
}

// A drag-move onto a protected line is refused before anything is taken out: the text stays.
TEST_F(Notifications, DragMoveOntoAProtectedLineLeavesTheText) {
  SetText(L"free\r\nlocked\r\nmore");
  LineAttr attr{2, 77};
  SendRecord(WEM_SETLINEATTR, 0, attr);
  Send(WEM_SETLINEPROTECTION, 1);
  Send(WEM_SETTRUSTHOSTEDITS, 0);
  host->answer = [](HWND, int32_t code, intptr_t argument) -> int32_t {
    return code == WEN_QUERYPROTECTED && reinterpret_cast<ProtectedRecord*>(argument)->attribute == 77 ? 1 : 0;
  };
  auto pointAt = [this](int line, int column) {
    Caret(line, column);
    CaretPoint point{};
    SendRecord(WEM_GETCARETPOS, 0, point);
    return POINT{point.x + 1, point.y + 2};
  };
  const POINT press = pointAt(0, 2), release = pointAt(2, 2);
  Select(0, 1, 1, 2);
  host->ClearEvents();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(release.x, release.y));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
  EXPECT_EQ(Text(), L"free\r\nlocked\r\nmore");
  EXPECT_EQ(host->Count(WEN_EDITREFUSED), 1u);
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 0);
}

TEST_F(Notifications, JoinWithoutAttributeNotificationsReleasesBothAttributes) {
  SetText(L"ab\r\ncd");
  LineAttr first{0, 5}, second{1, 6};
  SendRecord(WEM_SETLINEATTR, 0, first);
  SendRecord(WEM_SETLINEATTR, 0, second);
  Send(WEM_SETATTRNOTIFY, 0);
  host->ClearEvents();
  Caret(0, 2);
  Key(VK_DELETE);
  EXPECT_EQ(Text(), L"abcd");
  EXPECT_EQ(host->Count(WEN_ATTRJOIN), 0u);
  EXPECT_EQ(host->Count(WEN_ATTRRELEASED), 2u);
  EXPECT_EQ(Send(WEM_GETLINEATTR, 0, 0), 0);
}

TEST_F(Notifications, SplitAtColumnZeroMovesTheAttributeDown) {
  SetText(L"ab");
  LineAttr attr{0, 9};
  SendRecord(WEM_SETLINEATTR, 0, attr);
  host->ClearEvents();
  Caret(0, 0);
  Key(VK_RETURN);
  EXPECT_EQ(host->Count(WEN_ATTRSPLIT), 1u);
  EXPECT_EQ(Send(WEM_GETLINEATTR, 0, 0), 0);
  EXPECT_EQ(Send(WEM_GETLINEATTR, 0, 1), 9);
}

TEST_F(Notifications, SubclassedWindowPassesMessagesOn) {
  HWND sub = host->CreateEditor(true, 300);
  SendMessageW(sub, WM_CHAR, L'q', 1);
  SendMessageW(sub, WM_CHAR, L'r', 1);
  EXPECT_EQ(host->SubclassCharCount(sub), 2);
  EXPECT_EQ(SendMessageW(sub, WM_GETTEXTLENGTH, 0, 0), 2);
  host->DestroyEditor(sub);
}

}  // namespace
