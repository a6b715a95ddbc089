/*
 * Loads an indenter plug-in and turns its answers, differences in columns, into edits of a line's
 * leading blanks. Until Bind has succeeded, the other two methods leave the text alone.
 * AfterTypedCharacter asks the plug-in's check and leaves the edit to Apply; between characters it
 * keeps its state in Module::outdentPending, one flag for all windows.
 */
#include "IndentLink.h"

#include <new>

#include "DLLList.h"
#include "Indentation.h"
#include "Module.h"
#include "OutdentWatch.h"
#include "text/C_Cursor.h"
#include "text/C_Line.h"
#include "text/UndoHistory.h"

namespace zv {

int32_t IndentLink::Bind(const std::wstring& fileName) {
  // Cleared first, so every failure below leaves the window without an indenter rather than with
  // the former one.
  curr_ = check_ = nullptr;
  if (fileName.empty())
    return 1;
  DLL_Handler* handler = DLLList::Instance().FindOrLoadDll(fileName);
  if (!handler)
    return 0;
  auto init = handler->Entry<wedit::IndentInitFn>(wedit::IndentInitName);
  auto curr = handler->Entry<wedit::IndentFn>(wedit::IndentCurrName);
  auto check = handler->Entry<wedit::IndentFn>(wedit::IndentCheckName);
  if (!init || !curr || !check || !init(wedit::IndenterVersion))
    return 0;
  curr_ = curr;
  check_ = check;
  return 1;
}

int32_t IndentLink::Apply(const IndentContext& context, C_Cursor& cursor, bool keepAfterIndent) {
  if (!curr_) {
    if (keepAfterIndent)
      cursor.SetColumn(0);
    return 0;
  }
  C_Line& line = *cursor.Line();
  int32_t tabWidth = context.tabWidth;
  int32_t column = std::min(cursor.Column(), line.Length());
  // Only blanks before the cursor are measured and replaced; those behind it stay in the text.
  LeadingBlanks old = MeasureLeadingBlanks(line.View(), column, tabWidth);
  // Taken before the edit shifts the text. With tab width 4, two tabs and a delta of -4, width 8
  // becomes 4, one tab replaces the two, and display column 9 becomes 5.
  int32_t displayColumn = cursor.DisplayColumn(column);
  int32_t delta = curr_(context.window, context.indentUnit, tabWidth, cursor.LineNumber(), line.Text(), column);
  if (delta == 0) {
    if (keepAfterIndent)
      cursor.SetColumn(old.count);
    return 0;
  }
  UndoHistory& history = context.history;
  // The breaks before and after the edit keep typing from merging with it.
  history.BreakMerge();
  std::u16string indent = MakeIndentation(old.width + delta, tabWidth, context.expandTabs);
  // The old blanks and the new indentation are exchanged in one edit, whole or not at all.
  cursor.SetColumn(0);
  if (!cursor.Replace(old.count, indent.data(), static_cast<int32_t>(indent.size())))
    throw std::bad_alloc();
  history.BreakMerge();
  if (keepAfterIndent)
    cursor.SetColumn(static_cast<int32_t>(indent.size()));
  else
    cursor.ToDisplayColumn(std::max(displayColumn + delta, 0));
  return 1;
}

void IndentLink::AfterTypedCharacter(const IndentContext& context, C_Cursor& caret) {
  if (!check_)
    return;
  C_Line& line = *caret.Line();
  int32_t tabWidth = context.tabWidth;
  int32_t column = std::min(caret.Column(), line.Length());
  if (check_(context.window, context.indentUnit, tabWidth, caret.LineNumber(), line.Text(), column)) {
    Apply(context, caret, false);
    Module::outdentPending = true;
    return;
  }
  if (!Module::outdentPending)
    return;
  switch (WatchOutdent(line.View().substr(0, static_cast<size_t>(column)))) {
    case OutdentWatch::KeepWatching:
      return;
    case OutdentWatch::Stands:
      Module::outdentPending = false;
      return;
    case OutdentWatch::Reindent:
      Apply(context, caret, false);
      Module::outdentPending = false;
      return;
  }
}

}  // namespace zv
