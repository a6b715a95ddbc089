// Cut, copy, paste and clear through the Windows clipboard (CF_UNICODETEXT).
#include <cstring>
#include <string>

#include "EditBuf.h"
#include "MessageTable.h"
#include "text/Region.h"

namespace zv {

namespace {

// Opens the clipboard for the window and closes it when done.
class OpenClipboardFor {
  bool open_;

public:
  explicit OpenClipboardFor(HWND window) : open_(OpenClipboard(window) != 0) {}
  ~OpenClipboardFor() {
    if (open_)
      CloseClipboard();
  }
  OpenClipboardFor(const OpenClipboardFor&) = delete;
  OpenClipboardFor& operator=(const OpenClipboardFor&) = delete;
  bool Open() const noexcept { return open_; }
};

LRESULT Copy(EditBuf& e, WPARAM, LPARAM) {
  Location start, end;
  if (!e.SelectionBounds(start, end))
    return 1;
  std::u16string text = Region(start, end).Text();
  OpenClipboardFor clipboard(e.hwnd);
  if (!clipboard.Open() || !EmptyClipboard())
    return 1;
  size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block)
    return 1;
  void* data = GlobalLock(block);
  if (!data) {
    GlobalFree(block);
    return 1;
  }
  std::memcpy(data, text.c_str(), bytes);
  GlobalUnlock(block);
  if (!SetClipboardData(CF_UNICODETEXT, block))
    GlobalFree(block);
  return 1;
}

void Clear(EditBuf& e) {
  e.undo->BeginGroup();
  if (e.HasSelection() && !e.SelectionEmpty())
    e.DeleteSelection(!e.trustHostEdits);
  e.undo->EndGroup();
  e.view.UpdateVRange();
  e.view.RedrawAll();
}

// The clipboard's text, read within the size of its block: a missing terminator does not
// make the editor read beyond it.
std::u16string ClipboardText(HWND window) {
  OpenClipboardFor clipboard(window);
  if (!clipboard.Open())
    return {};
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (!block)
    return {};
  size_t units = GlobalSize(block) / sizeof(char16_t);
  const auto* data = static_cast<const char16_t*>(GlobalLock(block));
  if (!data)
    return {};
  std::u16string text(data, units);
  GlobalUnlock(block);
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

LRESULT Paste(EditBuf& e, WPARAM, LPARAM) {
  Clear(e);
  if (e.HostRefused(e.caret.LineNumber()))
    return 1;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_OEMTEXT))
    return 1;
  std::u16string text = ClipboardText(e.hwnd);
  if (text.empty())
    return 1;
  e.undo->BeginGroup();
  e.InsertAtCaret(text);
  e.undo->EndGroup();
  e.colorer.Restart();
  e.RecomputeWidth();
  e.ShowCaret();
  e.view.RedrawAll();
  return 1;
}

const MessageEntry kEntries[] = {
    {WM_COPY, Copy},
    {WM_CUT,
     [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT {
       Copy(e, w, l);
       Clear(e);
       return 1;
     }},
    {WM_CLEAR,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       Clear(e);
       return 0;
     }},
    {WM_PASTE, Paste},
};

}  // namespace

MessageGroup ClipboardMessages() { return Group(kEntries); }

}  // namespace zv
