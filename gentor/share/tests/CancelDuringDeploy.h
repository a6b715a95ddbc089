// The user's Cancel during a deploy run: a thread of its own watches for the run's progress
// dialog and presses its Cancel button once the test's condition holds (checked every 100 ms, for
// at most five minutes: a loaded machine is slow to get there), while the test's thread runs
// Deploy. The stand-in tools the run starts carry this program's tag (OwnToolRunning).
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The tag of the stand-in tools this program starts (ZV_TOOL_TAG): its process id, so that tests
// run side by side tell their own tools from the others'.
inline std::wstring TagOwnTools() {
  const std::wstring tag = std::to_wstring(GetCurrentProcessId());
  SetEnvironmentVariableW(L"ZV_TOOL_TAG", tag.c_str());
  return tag;
}

// Whether a stand-in tool (its upper-case name: L"ZV2CS") that this program started runs now.
inline bool OwnToolRunning(const wchar_t* tool) {
  const std::wstring name = L"zvtool-" + TagOwnTools() + L"-" + tool;
  HANDLE running = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
  if (!running)
    return false;
  CloseHandle(running);
  return true;
}

// Whether that tool still runs after waiting up to two minutes for it to end (the answer comes as
// soon as it has ended: ending a process tree takes its time on a loaded machine).
inline bool OwnToolStillRunning(const wchar_t* tool) {
  for (int i = 0; i < 1200; ++i, Sleep(100))
    if (!OwnToolRunning(tool))
      return false;
  return true;
}

class CancelDuringDeploy {
public:
  explicit CancelDuringDeploy(std::function<bool()> ready)
      : user_([this, ready = std::move(ready)] {
          for (int i = 0; i < 3000 && !pressed_; ++i) {
            HWND dialog = FindWindowW(L"#32770", L"Deploying");
            if (dialog && ready()) {
              SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
              pressed_ = true;
            }
            Sleep(100);
          }
        }) {}
  ~CancelDuringDeploy() { Join(); }
  CancelDuringDeploy(const CancelDuringDeploy&) = delete;
  CancelDuringDeploy& operator=(const CancelDuringDeploy&) = delete;

  // Once the run has ended: whether Cancel was pressed.
  bool Pressed() {
    Join();
    return pressed_;
  }

private:
  void Join() {
    if (user_.joinable())
      user_.join();
  }

  const std::wstring tag_ = TagOwnTools();  // before the run's first tool starts
  std::atomic<bool> pressed_{false};
  std::thread user_;
};

