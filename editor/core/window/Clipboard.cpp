// Cut, copy, paste and clear through the Windows clipboard (CF_UNICODETEXT).
#include <cstring>
#include <string>

#include "EditBuf.h"
#include "MessageTable.h"
#include "text/ChangeScope.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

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

// Puts the selection's text on the clipboard; false when the clipboard did not take it (another
// program holds it open, or memory ran out), so that a cut keeps its text. An empty selection is
// no selection: the clipboard keeps what the user put there.
bool CopySelection(EditBuf& e) {
  Location start, end;
  if (!e.SelectionBounds(start, end) || start.SamePlace(end))
    return false;
  std::u16string text = Region(start, end).Text();
  OpenClipboardFor clipboard(e.hwnd);
  if (!clipboard.Open() || !EmptyClipboard())
    return false;
  size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block)
    return false;
  void* data = GlobalLock(block);
  if (!data) {
    GlobalFree(block);
    return false;
  }
  std::memcpy(data, text.c_str(), bytes);
  GlobalUnlock(block);
  if (!SetClipboardData(CF_UNICODETEXT, block)) {
    GlobalFree(block);
    return false;
  }
  return true;
}

LRESULT Copy(EditBuf& e, WPARAM, LPARAM) {
  CopySelection(e);
  return 1;
}

void Clear(EditBuf& e) {
  {
    UndoGroup step(e.changes.undo.get());
    if (e.HasSelection() && !e.SelectionEmpty())
      e.DeleteSelection(!e.options.trustHostEdits);
  }
  e.view.UpdateVRange(e.Viewing());
  e.view.RedrawAll(e.Viewing());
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

// A paste is one undo step of its own: with the selection it replaces, and apart from the
// typing before and after it. It is also one change, so the lines it touches are rescanned once.
LRESULT Paste(EditBuf& e, WPARAM, LPARAM) {
  e.BreakMerge();
  {
    UndoGroup step(e.changes.undo.get());
    ChangeScope change(&e);
    // The text is read before the selection goes: it replaces the selection whole or not at all.
    std::u16string text;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_OEMTEXT))
      text = ClipboardText(e.hwnd);
    if (!text.empty() && e.HasSelection() && !e.SelectionEmpty()) {
      e.ReplaceSelectedText(text, !e.options.trustHostEdits);
      e.view.UpdateVRange(e.Viewing());
    } else {
      Clear(e);
      if (e.HostRefused(e.caret.LineNumber()) || text.empty())
        return 1;
      e.InsertAtCaret(text);
    }
  }
  e.BreakMerge();
  e.RestartColouring();
  e.RecomputeWidth();
  e.ShowCaret();
  e.view.RedrawAll(e.Viewing());
  return 1;
}

const MessageEntry kEntries[] = {
    {WM_COPY, Copy},
    {WM_CUT,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // The text goes only once the clipboard holds it.
       if (CopySelection(e))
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
