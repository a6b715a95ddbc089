#include "MessageBoxAnswers.h"

#include "zv/wtext.h"

namespace zvide {

namespace {

struct Found {
  DWORD process;
  HWND answered;  // the box answered last: it may stay visible for a moment after its answer
  HWND box;
};

BOOL CALLBACK findBox(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (owner == found->process && window != found->answered && IsWindowVisible(window) &&
      std::wstring(cls) == L"#32770") {
    found->box = window;
    return FALSE;
  }
  return TRUE;
}

// The button a box marks as its default, else its first button (the default of a box that
// names none).
HWND defaultButton(HWND box) {
  HWND first = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (_wcsicmp(cls, L"Button") != 0 || !IsWindowVisible(child))
      continue;
    if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return child;
    if (!first)
      first = child;
  }
  return first;
}

std::u16string windowText(HWND window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return zv::u16string(text);
}

}  // namespace

MessageBoxAnswers::MessageBoxAnswers() : watcher_([this] { watch(); }) {}

MessageBoxAnswers::~MessageBoxAnswers() {
  stop_ = true;
  watcher_.join();
}

std::vector<MessageBoxAnswers::Box> MessageBoxAnswers::Boxes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return boxes_;
}

void MessageBoxAnswers::watch() {
  HWND answered = nullptr;
  while (!stop_) {
    Found found{GetCurrentProcessId(), IsWindow(answered) ? answered : nullptr, nullptr};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&found));
    if (found.box) {
      answered = found.box;
      Box box{windowText(found.box), windowText(GetDlgItem(found.box, 0xFFFF))};
      {
        std::lock_guard<std::mutex> hold(lock_);
        boxes_.push_back(box);
      }
      // Its default button: IDOK would close a Yes/No box too, but answer neither Yes nor No.
      const HWND button = defaultButton(found.box);
      const int id = button ? GetDlgCtrlID(button) : IDOK;
      SendMessageW(found.box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      Sleep(50);
    }
    Sleep(20);
  }
}

}  // namespace zvide
