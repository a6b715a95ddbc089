// The window procedure's dispatch: every message the editor handles is one row of a table
// mapping the message number to its handler. Each group of messages keeps its own table.
#pragma once

#include <windows.h>

#include <cstddef>

namespace zv {

class EditBuf;

using MessageHandler = LRESULT (*)(EditBuf& edit, WPARAM wParam, LPARAM lParam);

struct MessageEntry {
  UINT message;
  MessageHandler handler;
};

struct MessageGroup {
  const MessageEntry* entries;
  size_t count;
};

template <size_t N>
constexpr MessageGroup Group(const MessageEntry (&entries)[N]) {
  return {entries, N};
}

// The groups, one per file that handles them.
MessageGroup StandardMessages();   // window and edit-control messages
MessageGroup TextMessages();       // text, lines, files, undo and search
MessageGroup SelectionMessages();  // caret, selection and words
MessageGroup ViewMessages();       // view, colours, styles, options and bindings
MessageGroup KeyboardMessages();   // keys and characters
MessageGroup MouseMessages();      // buttons, movement, wheel, the auto-scroll timer
MessageGroup ClipboardMessages();  // cut, copy, paste, clear

}  // namespace zv
