// What the Sign pages of both sheets share: the crypto wrapper's lifetime, creating a
// strong-name key with the SDK tool, and the skeleton of the page's small dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "host/cipherbridge.h"

// Ends the wrapper on every path out of an attempt.
class CryptoWrapperHandle {
public:
  CryptoWrapperHandle() : wrapper_(ICryptoWrapper::CreateInstance()) {}
  ~CryptoWrapperHandle() {
    if (wrapper_)
      ICryptoWrapper::Destroy(wrapper_);
  }
  CryptoWrapperHandle(const CryptoWrapperHandle&) = delete;
  CryptoWrapperHandle& operator=(const CryptoWrapperHandle&) = delete;
  ICryptoWrapper* operator->() const { return wrapper_; }
  explicit operator bool() const { return wrapper_ != nullptr; }

private:
  ICryptoWrapper* wrapper_;
};

// The new-key dialog's OK: the typed name (".snk" appended unless it ends so) in `folder`,
// created by the SDK's strong-name tool started directly with quoted arguments. `End` is false
// when the name cannot be used (the dialog stays); `KeyPath` is the created key, empty when the
// tool failed (its message, strings `failTextId` and `failCaptionId`, is then shown).
struct NewKeyOutcome {
  bool End = false;
  std::u16string KeyPath;
};
NewKeyOutcome CreateStrongNameKey(HWND dialog, std::u16string_view typed, std::u16string_view folder, int failTextId,
                                  int failCaptionId);

// The skeleton of a Sign page's dialogs: the page is remembered and the focus put on the box
// `box`; OK runs `confirm`, which answers whether the dialog ends (with 1); Cancel ends it with
// 2. The box is emptied as the dialog ends, so no typed secret stays in it.
template <class Page, class Init, class Confirm>
INT_PTR SignPageDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int box, Init init, Confirm confirm) {
  try {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      init(dialog, *reinterpret_cast<Page*>(lParam));
      SetFocus(GetDlgItem(dialog, box));
      return FALSE;
    }
    auto* page = reinterpret_cast<Page*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message != WM_COMMAND || !page || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL))
      return FALSE;
    const INT_PTR result = LOWORD(wParam) == IDCANCEL ? 2 : confirm(dialog, *page) ? 1 : 0;
    if (result) {
      SetDlgItemTextW(dialog, box, L"");
      EndDialog(dialog, result);
    }
    return TRUE;
  } catch (...) {
    EndDialog(dialog, 2);
    return TRUE;
  }
}
