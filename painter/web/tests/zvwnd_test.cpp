// The window base under Wine, driven by messages: binding, reflection and the final message.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ZVWnd.h"

namespace {

constexpr wchar_t kClass[] = L"ZVWndTestWindow";
constexpr UINT kDestroyCommand = 77;

// Kept outside the window object, which holds it by reference, so it must be declared before the
// object and outlive it.
struct Log {
  std::vector<std::string> events;
  int finals = 0;
};

// Records what the window base calls and in which order. WM_COMMAND ends here; every other message
// goes on to the base.
class TestWnd : public ZVWnd {
public:
  TestWnd(Log& log, bool handlesReflection = false) : log_(log), handlesReflection_(handlesReflection) {
    // The tests make these objects as locals, so nothing may delete them when their window ends.
    autoDelete_ = false;
  }
  std::int32_t OnAttached() override {
    log_.events.push_back(firstMessageSeen_ ? "attached late" : "attached");
    return 0;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    firstMessageSeen_ = true;
    if (message == WM_COMMAND) {
      log_.events.push_back("command " + std::to_string(LOWORD(wParam)));
      if (LOWORD(wParam) == kDestroyCommand) {
        // DestroyWindow sends its messages before it returns, so WindowProc is entered again from
        // inside this handler. The next event is logged with the window already gone, and "final"
        // must still come after it.
        DestroyWindow(Window());
        log_.events.push_back("handler returns");
      }
      return 0;
    }
    return ZVWnd::WindowProc(message, wParam, lParam);
  }
  // The result is set even when the message is declined. The parent's answer of 0 in that case
  // shows that the 5 counts only together with a return of 1.
  std::int32_t OnReflectedMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override {
    if (message != WM_COMMAND)
      return 0;
    log_.events.push_back(handlesReflection_ ? "reflected, handled" : "reflected");
    *result = 5;
    return handlesReflection_ ? 1 : 0;
  }
  std::int32_t OnFinalMessage() override {
    log_.events.push_back("final");
    ++log_.finals;
    return 0;
  }

private:
  Log& log_;
  bool handlesReflection_;
  bool firstMessageSeen_ = false;
};

class ZVWndTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ZV_WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
  }
  HWND create(ZVWnd* object, HWND parent = nullptr, int id = 0) {
    // CreateWindowExW sends the first messages before it returns a handle, so the object has to be
    // waiting by then.
    ZVWnd::SetPending(object);
    // For a child window the menu argument carries the control identifier; a top-level window gets
    // 0 here, meaning no menu.
    return CreateWindowExW(0, kClass, L"", parent ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }
};

TEST_F(ZVWndTest, APendingObjectIsAttachedBeforeItsFirstMessage) {
  Log log;
  TestWnd object(log);
  HWND window = create(&object);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(object.Window(), window);
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.front(), "attached");
  DestroyWindow(window);
  EXPECT_EQ(log.finals, 1);
}

TEST_F(ZVWndTest, DestroyingTheWindowInsideItsOwnCommandEndsItOnceAfterTheHandler) {
  Log log;
  TestWnd object(log);
  HWND window = create(&object);
  SendMessageW(window, WM_COMMAND, kDestroyCommand, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(log.finals, 1);
  ASSERT_GE(log.events.size(), 2u);
  EXPECT_EQ(log.events[log.events.size() - 2], "handler returns");
  EXPECT_EQ(log.events.back(), "final");
}

TEST_F(ZVWndTest, AControlsOwnObjectAnswersItsNotificationsFirst) {
  // With true the child answers 5 and the parent sees no command; with false the parent's own
  // handler runs and answers 0.
  for (bool handles : {true, false}) {
    Log parentLog, childLog;
    TestWnd parentObject(parentLog);
    TestWnd childObject(childLog, handles);
    HWND parent = create(&parentObject);
    HWND child = create(&childObject, parent, 12);
    // The control's handle in lParam tells the parent which window the notification came from.
    LRESULT answer = SendMessageW(parent, WM_COMMAND, MAKEWPARAM(12, BN_CLICKED), reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(answer, handles ? 5 : 0);
    bool parentSaw = false;
    for (const auto& e : parentLog.events)
      parentSaw = parentSaw || e == "command 12";
    EXPECT_EQ(parentSaw, !handles);
    // A menu's WM_MEASUREITEM (no control identifier) is never reflected.
    MEASUREITEMSTRUCT measure{};
    SendMessageW(parent, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    // Destroying the parent destroys the child with it, so both objects must get their final
    // message, once each.
    DestroyWindow(parent);
    EXPECT_EQ(parentLog.finals, 1);
    EXPECT_EQ(childLog.finals, 1);
  }
}

TEST_F(ZVWndTest, SubclassingTakesOverAnExistingWindow) {
  // The window exists before any object does, so it is bound by Subclass and not through
  // SetPending.
  HWND edit = CreateWindowExW(0, L"EDIT", L"text", WS_OVERLAPPED, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  Log log;
  TestWnd object(log);
  EXPECT_EQ(object.Subclass(edit), 0);
  wchar_t text[10] = {};
  GetWindowTextW(edit, text, 10);  // the edit's own procedure still answers
  EXPECT_STREQ(text, L"text");
  DestroyWindow(edit);
  EXPECT_EQ(log.finals, 1);
}

TEST_F(ZVWndTest, AWindowWithoutAnObjectGetsTheDefaultProcedure) {
  // Created without SetPending, so no object is bound. The title can be read back only if the
  // messages reach the default procedure.
  HWND window = CreateWindowExW(0, kClass, L"plain", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  wchar_t text[10] = {};
  GetWindowTextW(window, text, 10);
  EXPECT_STREQ(text, L"plain");
  DestroyWindow(window);
}

}  // namespace
