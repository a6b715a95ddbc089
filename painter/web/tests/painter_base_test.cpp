// The painter base under Wine: its window procedure, its IOleWindow tear-off and its life by
// reference count, driven by messages to a real window.
#include <gtest/gtest.h>

#include <windows.h>

#include "CWeb_Painter.h"

namespace {

constexpr wchar_t kClass[] = L"PainterBaseTestWindow";

struct Log {
  int closes = 0;
  int ended = 0;
};

class TestPainter : public CWeb_Painter {
public:
  explicit TestPainter(Log& log) : log_(log) {}
  std::int32_t OnClose() override { return ++log_.closes, 1; }

private:
  ~TestPainter() override { ++log_.ended; }
  Log& log_;
};

class PainterBase : public testing::Test {
protected:
  static void SetUpTestSuite() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
  }

  // A painter bound to a new window, the creator's reference given back as the factory does.
  TestPainter* open() {
    auto* painter = new TestPainter(log_);
    window_ = CreateWindowW(kClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    painter->Subclass(window_);
    SendMessageW(window_, WM_CREATE, 0, 0);
    painter->Release();
    return painter;
  }

  Log log_;
  HWND window_ = nullptr;
};

TEST_F(PainterBase, AnswersItsOwnMessagesAndZeroForEveryOther) {
  open();
  EXPECT_EQ(SendMessageW(window_, WM_CLOSE, 1, 0), 0);
  EXPECT_EQ(log_.closes, 0);
  EXPECT_EQ(SendMessageW(window_, WM_CLOSE, 0, 0), 1);  // the close question refused
  EXPECT_EQ(log_.closes, 1);
  EXPECT_EQ(SendMessageW(window_, WM_SIZE, 0, MAKELPARAM(10, 10)), 0);
  EXPECT_EQ(SendMessageW(window_, WM_USER + 74, 0, 0), 1);
  EXPECT_EQ(SendMessageW(window_, WM_USER + 55, 0, 0), 0);
  DestroyWindow(window_);
  EXPECT_EQ(log_.ended, 1);
}

TEST_F(PainterBase, TheOleWindowNamesThePainterWindowAndCountsOnThePainter) {
  TestPainter* painter = open();
  IOleWindow* oleWindow = nullptr;
  ASSERT_EQ(painter->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&oleWindow)), S_OK);
  IOleWindow* again = nullptr;
  ASSERT_EQ(painter->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&again)), S_OK);
  EXPECT_EQ(again, oleWindow);
  again->Release();
  HWND named = nullptr;
  EXPECT_EQ(oleWindow->GetWindow(&named), S_OK);
  EXPECT_EQ(named, window_);
  EXPECT_EQ(oleWindow->ContextSensitiveHelp(TRUE), E_NOTIMPL);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(painter->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
  EXPECT_EQ(unknown, nullptr);

  DestroyWindow(window_);
  EXPECT_EQ(log_.ended, 0);  // the reference handed out keeps the object
  oleWindow->Release();
  EXPECT_EQ(log_.ended, 1);
}

}  // namespace
