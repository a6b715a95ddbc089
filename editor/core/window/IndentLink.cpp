#include "IndentLink.h"

#include "DLLList.h"
#include "EditBuf.h"
#include "Indentation.h"
#include "Module.h"
#include "OutdentWatch.h"
#include "text/C_Line.h"

namespace zv {

int32_t IndentLink::Bind(const std::wstring& fileName) {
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

int32_t IndentLink::Apply(C_Cursor& cursor, bool keepAfterIndent) {
  if (!curr_) {
    if (keepAfterIndent)
      cursor.SetColumn(0);
    return 0;
  }
  C_Line& line = *cursor.Line();
  int32_t tabWidth = TabWidthOf(&window_);
  int32_t column = std::min(cursor.Column(), line.Length());
  LeadingBlanks old = MeasureLeadingBlanks(line.View(), column, tabWidth);
  int32_t displayColumn = cursor.DisplayColumn(column);
  int32_t delta = curr_(window_.hwnd, window_.IndentUnit(), tabWidth, cursor.LineNumber(), line.Text(), column);
  if (delta == 0) {
    if (keepAfterIndent)
      cursor.SetColumn(old.count);
    return 0;
  }
  UndoHistory& history = *window_.undo;
  history.BreakMerge();
  cursor.SetColumn(0);
  if (old.count > 0)
    cursor.Delete(old.count, true, true);
  std::u16string indent = MakeIndentation(old.width + delta, tabWidth, window_.ExpandTabs());
  if (!indent.empty())
    cursor.Insert(indent, true);
  history.BreakMerge();
  if (keepAfterIndent)
    cursor.SetColumn(static_cast<int32_t>(indent.size()));
  else
    cursor.ToDisplayColumn(std::max(displayColumn + delta, 0));
  return 1;
}

void IndentLink::AfterTypedCharacter(C_Cursor& caret) {
  if (!check_)
    return;
  C_Line& line = *caret.Line();
  int32_t tabWidth = TabWidthOf(&window_);
  int32_t column = std::min(caret.Column(), line.Length());
  if (check_(window_.hwnd, window_.IndentUnit(), tabWidth, caret.LineNumber(), line.Text(), column)) {
    Apply(caret, false);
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
      Apply(caret, false);
      Module::outdentPending = false;
      return;
  }
}

}  // namespace zv
