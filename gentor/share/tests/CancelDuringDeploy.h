// The user's Cancel during a deploy run: a thread of its own watches for the run's progress
// dialog and presses its Cancel button once the test's condition holds (checked every 100 ms, for
// at most a minute), while the test's thread runs Deploy.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "Processes.h"

class CancelDuringDeploy {
public:
  explicit CancelDuringDeploy(std::function<bool()> ready)
      : user_([this, ready = std::move(ready)] {
          for (int i = 0; i < 600 && !pressed_; ++i) {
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

  std::atomic<bool> pressed_{false};
  std::thread user_;
};

// Whether a program of that name still runs after up to five seconds of waiting for it to end.
inline bool StillRunningAfterAWhile(const wchar_t* name) {
  for (int i = 0; i < 50; ++i, Sleep(100))
    if (!zvide::ProcessRunning(name))
      return false;
  return true;
}
