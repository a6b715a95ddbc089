// Real X input: keys typed with xdotool reach the focused wedit window through Wine's X11
// driver, and the clipboard is shared with X clients (checked with xclip).
#include "WeditFixture.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using namespace wedit;

namespace {

class XInput : public WeditTest {
protected:
  // Runs a shell command line on the Unix side and waits for it.
  static void RunUnix(const std::wstring& command) {
    std::wstring line = L"start.exe /wait /unix /bin/sh -c \"" + command + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &process));
    // Keep the message queue moving while the X client talks to this process's windows.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
      host->PumpPending();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  // The keys an X client sends arrive through the X server and Wine's driver some time after the
  // client has ended: the window's state is read until it holds, on a busy machine too.
  static bool Eventually(const std::function<bool()>& holds) {
    const DWORD start = GetTickCount();
    while (!holds()) {
      if (GetTickCount() - start > 30000)
        return false;
      host->Pump(20);
    }
    return true;
  }

  static void Xdotool(const std::wstring& arguments) { RunUnix(L"xdotool " + arguments); }

  void SetUp() override {
    WeditTest::SetUp();
    RECT client;
    GetClientRect(host->Frame(), &client);
    MoveWindow(edit, 0, 0, client.right, client.bottom, TRUE);
    host->FillFrameWith(edit);
    SetForegroundWindow(host->Frame());
    SetFocus(edit);
    ASSERT_TRUE(Eventually([this] { return GetFocus() == edit && GetForegroundWindow() == host->Frame(); }));
  }
};

TEST_F(XInput, TypingSelectingWithShiftAndUndo) {
  Xdotool(L"type --delay 30 'hello world'");
  EXPECT_TRUE(Eventually([this] { return Line(0) == L"hello world"; }));
  Xdotool(L"key --delay 30 shift+Left shift+Left shift+Left shift+Left shift+Left");
  LineRange selection{};
  EXPECT_TRUE(Eventually([&] { return SendRecord(WEM_GETSELECTION, 0, selection) == 1 && selection.startColumn == 6; }));
  EXPECT_EQ(selection.startColumn, 6);
  EXPECT_EQ(selection.endColumn, 10);  // inclusive
  Xdotool(L"type --delay 30 X");
  EXPECT_TRUE(Eventually([this] { return Line(0) == L"hello X"; }));
  Xdotool(L"key ctrl+z");
  EXPECT_TRUE(Eventually([this] { return Line(0) == L"hello world"; }));
}

TEST_F(XInput, ClipboardCopyAndPasteWithXClients) {
  std::wstring out = L"/tmp/wedit-xclip.txt";
  SetText(L"copy me");
  LineRange word{0, 5, 0, 7};
  SendRecord(WEM_SETSELECTION, 0, word);
  Xdotool(L"key ctrl+c");
  EXPECT_TRUE(Eventually([this] { return ClipboardText(edit) == L"me"; }));
  // start.exe does not wait for a Unix program: its output is waited for.
  RunUnix(L"xclip -o -selection clipboard > " + out + L".part && mv " + out + L".part " + out);
  auto copied = [] {
    std::ifstream in("Z:\\tmp\\wedit-xclip.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(Eventually([&] { return copied() == "me"; })) << copied();
  // xclip serves the selection until another client owns it; its output must not hold the
  // test runner's pipes meanwhile.
  RunUnix(L"printf pasted | xclip -i -selection clipboard >/dev/null 2>&1");
  EXPECT_TRUE(Eventually([this] { return ClipboardText(edit) == L"pasted"; }));
  Send(WEM_CLEARSELECTION);
  Caret(0, 0);
  Xdotool(L"key ctrl+v");
  EXPECT_TRUE(Eventually([this] { return Line(0) == L"pastedcopy me"; }));
  // Taking the clipboard back ends xclip.
  LineRange all{0, 0, 0, -1};
  SendRecord(WEM_SETSELECTION, 0, all);
  Send(WM_COPY);
  RunUnix(L"rm -f " + out);
}

}  // namespace
