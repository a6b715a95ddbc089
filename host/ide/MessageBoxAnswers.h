// The stand-in IDE's answers to message boxes: while it lives, every message box that the
// process shows is recorded (caption and text) and closed with its default button, as a user
// who reads and confirms it would. Needs an X display under Wine.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zvide {

class MessageBoxAnswers {
public:
  MessageBoxAnswers();
  ~MessageBoxAnswers();
  MessageBoxAnswers(const MessageBoxAnswers&) = delete;
  MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

  struct Box {
    std::u16string Caption;
    std::u16string Text;
  };
  std::vector<Box> Boxes() const;

private:
  void watch();

  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::vector<Box> boxes_;
  std::thread watcher_;
};

}  // namespace zvide
