// What the painter tests under the stand-in IDE share: message boxes answered as a user would
// click them, a scratch folder, and file texts.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "IdePainterFrame.h"
#include "zv/wtext.h"

namespace painterfixtures {

// Answers every message box of this thread with the next answer and keeps its text.
class BoxAnswers {
public:
  explicit BoxAnswers(int answer) {
    current() = this;
    answer_ = answer;
    hook_ = SetWindowsHookExW(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
  }
  ~BoxAnswers() {
    UnhookWindowsHookEx(hook_);
    current() = nullptr;
  }
  int shown = 0;
  std::wstring lastText;

private:
  static BoxAnswers*& current() {
    static BoxAnswers* answers = nullptr;
    return answers;
  }
  static BOOL CALLBACK findText(HWND child, LPARAM into) {
    wchar_t text[512] = {};
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextW(child, text, 512) > 0)
      *reinterpret_cast<std::wstring*>(into) = text;
    return TRUE;
  }
  static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam) {
    BoxAnswers* self = current();
    if (code == HCBT_ACTIVATE && self) {
      auto dialog = reinterpret_cast<HWND>(wParam);
      wchar_t className[16] = {};
      GetClassNameW(dialog, className, 16);
      if (lstrcmpW(className, L"#32770") == 0) {
        ++self->shown;
        EnumChildWindows(dialog, findText, reinterpret_cast<LPARAM>(&self->lastText));
        PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(self->answer_), 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_;
  int answer_;
};

inline std::wstring folder(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring path = std::wstring(temp) + name + std::wstring(L"_") + std::to_wstring(GetCurrentProcessId());
  // Wine hands out process ids again: an earlier run's folder of this name may still be there, and
  // a file left in it would turn a save into an unexpected overwrite question.
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(path), ignored);
  CreateDirectoryW(path.c_str(), nullptr);
  return path + L"\\";
}

inline void writeText(const std::wstring& path, const std::string& text) {
  std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
}

inline std::string readText(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

inline std::wstring title(HWND window) {
  wchar_t text[360] = {};
  GetWindowTextW(window, text, 360);
  return text;
}

// A test with the stand-in IDE's frame and a scratch folder of its own.
class PainterFrameTest : public testing::Test {
protected:
  explicit PainterFrameTest(const wchar_t* name) : dir_(folder(name)) {}
  void SetUp() override { ASSERT_TRUE(frame_.Loaded()); }
  // A painter through Web_Create, the messages its opening posted handled.
  HWND open(std::uint32_t kind, const std::wstring& path) {
    HWND window = frame_.Open(kind, zv::u16string(path));
    frame_.PumpPending();
    return window;
  }
  std::wstring dir_;
  zvide::IdePainterFrame frame_;
};

}  // namespace painterfixtures
