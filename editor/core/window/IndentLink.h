// The indenter plug-in bound to one editor window, and the rewriting of a line's leading blanks
// by the amount the indenter answers.
#pragma once

#include <cstdint>
#include <string>

#include <wedit/plugin_protocol.h>

namespace zv {

class C_Cursor;
class UndoHistory;

// What the indenter reads of its window on each call.
struct IndentContext {
  void* window;  // the window handle, handed on to the plug-in
  int32_t indentUnit;
  int32_t tabWidth;
  bool expandTabs;
  UndoHistory& history;  // a re-indent is an undo step of its own
};

class IndentLink {
  wedit::IndentFn curr_ = nullptr;
  wedit::IndentFn check_ = nullptr;

public:

  // WEM_SETINDENTER: an empty name unbinds and answers 1.
  int32_t Bind(const std::wstring& fileName);
  bool Bound() const noexcept { return curr_ != nullptr; }

  // Re-indents the cursor's line; with keepAfterIndent the cursor ends behind the indentation,
  // otherwise it keeps its place relative to the text. Answers 1 when the line changed.
  int32_t Apply(const IndentContext& context, C_Cursor& cursor, bool keepAfterIndent);
  // After a typed character: the indenter's check, or the outdent watcher while one runs.
  void AfterTypedCharacter(const IndentContext& context, C_Cursor& caret);
};

}  // namespace zv
