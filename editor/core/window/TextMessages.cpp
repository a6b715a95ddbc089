// Private messages that read or change the text, load and save files, control undo and search.
// Every number, column and capacity from the host is checked before it reaches the text.
#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "EditBuf.h"
#include "FileDialogs.h"
#include "MessageTable.h"
#include "text/C_Line.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {

namespace {

// The cast checks nothing, so each handler tests the pointer for null before using the record.
template <typename Record>
Record* RecordArg(LPARAM lParam) {
  return reinterpret_cast<Record*>(lParam);
}

// A null pointer or a count of zero or less gives an empty string, so callers need no test of
// their own.
std::u16string TextOf(const char16_t* characters, int32_t count) {
  return characters && count > 0 ? std::u16string(characters, static_cast<size_t>(count)) : std::u16string();
}

std::u16string u16string(const wchar_t* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }

// The column may equal the length, which is the position behind the last character: a line of 5
// characters accepts 0 to 5. An unknown line fails here too, so callers may use the line
// afterwards.
bool ValidPosition(EditBuf& e, int32_t line, int32_t column) {
  const C_Line* text = e.LineAt(line);
  return text && column >= 0 && column <= text->Length();
}

// Inserts text (line breaks allowed) at a position with one undo record; answers its end.
C_Cursor InsertWithUndo(EditBuf& e, C_Cursor at, std::u16string_view text) {
  C_Cursor end(at);
  e.InsertRecorded(at, text, end);
  return end;
}

LRESULT LoadFile(EditBuf& e, const wchar_t* name) {
  if (!name)
    return 0;
  // The fresh state is made before the load but handed to StartOver only after it succeeded; a
  // failed load answers 0 without starting over.
  EditBuf::Fresh fresh = e.MakeFresh();
  if (!e.Load(u16string(name)))
    return 0;
  e.StartOver(std::move(fresh));
  e.ShowNewText();
  return 1;
}

LRESULT InsertFile(EditBuf& e, const wchar_t* name) {
  if (!name || e.HostRefused(e.caret.LineNumber()))
    return 0;
  C_Cursor end;
  // The record first: the file goes in with it or not at all.
  auto record = e.changes.undo->PrepareInsertRegion(e.caret.Triple(), e.caret.Triple());
  if (!e.InsertFile(u16string(name), e.caret, &end))
    return 0;
  // Without an end position nothing is committed: the prepared record is dropped and the caret
  // stays where it was.
  if (end.Buf()) {
    e.changes.undo->CommitInsertRegion(std::move(record), end.Triple());
    e.caret.CopyFrom(end);
  }
  e.RestartColouring();
  e.view.RedrawAll(e.Viewing());
  return 1;
}

// The answer is 0 whether or not anything was inserted, so the host can't tell a refusal from it.
// Only the caret's line is repainted.
LRESULT InsertChars(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  auto count = static_cast<int32_t>(wParam);
  auto* characters = reinterpret_cast<const char16_t*>(lParam);
  if (count <= 0 || !characters || e.HostRefused(e.caret.LineNumber()))
    return 0;
  e.caret.Insert(characters, count, true);
  e.view.RepaintLines(e.Viewing(), e.caret.LineNumber(), e.caret.LineNumber(), false);
  return 0;
}

LRESULT InsertText(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* text = reinterpret_cast<const char16_t*>(lParam);
  // A refusal is the only case that answers 0; null or empty text changes nothing and still
  // answers 1.
  if (e.HostRefused(e.caret.LineNumber()))
    return 0;
  if (text && *text) {
    e.InsertAtCaret(text);
    e.view.RedrawAll(e.Viewing());
  }
  return 1;
}

LRESULT InsertLineAbove(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  auto count = static_cast<int32_t>(wParam);
  auto* characters = reinterpret_cast<const char16_t*>(lParam);
  // A count of 0 is allowed even with a null pointer and inserts an empty line.
  if (count < 0 || (count > 0 && !characters) || e.HostRefused(e.caret.LineNumber()))
    return 0;
  // The new line goes in with its break as one insertion: both or neither.
  e.caret.SetColumn(0);
  // Declared outside the call because Typed gets it as working storage for its result; the result
  // is copied into line before the break is added.
  std::u16string expanded;
  std::u16string line(e.caret.Typed(characters, count, expanded));
  line += u"\r\n";
  {
    // The inner scope closes the undo group before the repaint.
    UndoGroup step(e.changes.undo.get());
    e.InsertAtCaret(line);
  }
  e.view.RedrawAll(e.Viewing());
  return 0;
}

LRESULT DeleteRange(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* range = RecordArg<wedit::LineRange>(lParam);
  // An end column of -1 is valid and takes nothing from the end line, while the start must be a
  // real position.
  if (!range || !ValidPosition(e, range->startLine, range->startColumn) || !e.LineAt(range->endLine) ||
      range->endColumn < -1)
    return 0;
  if (e.HostRefusedLines(range->startLine, range->endLine))
    return 0;
  C_Cursor from(&e, range->startLine, range->startColumn);
  // The end column is inclusive, the cursor exclusive: 4 becomes 5, -1 becomes 0, and on a line of
  // 3 characters a 4 is cut to 3.
  C_Cursor to(&e, range->endLine, std::min(range->endColumn + 1, e.LineAt(range->endLine)->Length()));
  Region(from, to).Delete();
  e.view.RedrawAll(e.Viewing());
  return 1;
}

LRESULT LineLength(EditBuf& e, LPARAM lParam) {
  // An unknown line answers 0, the same as an empty one.
  const C_Line* line = e.LineAt(static_cast<int32_t>(lParam));
  return line ? line->Length() : 0;
}

LRESULT GetLineText(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LineTextRequest>(lParam);
  if (!request || !request->buffer || request->capacity <= 0)
    return 0;
  const C_Line* line = e.LineAt(request->line);
  if (!line)
    return 0;
  // Copies at most capacity characters and adds no terminator; the host must go by the count
  // answered. With a capacity of 4 and a line of 10, it gets 4.
  int32_t n = std::min(request->capacity, line->Length());
  std::copy_n(line->Text(), n, request->buffer);
  return n;
}

LRESULT DeleteLine(EditBuf& e, WPARAM, LPARAM lParam) {
  auto line = static_cast<int32_t>(lParam);
  const C_Line* text = e.LineAt(line);
  if (!text || e.HostRefused(line))
    return 0;
  int32_t last = e.LastLineNumber();
  // A line goes together with one line break. Any but the last takes the break behind it; the last
  // has none there, so the break before it goes instead. A sole line is only emptied, as the text
  // keeps at least one line.
  if (line < last)
    Region(C_Cursor(&e, line, 0), C_Cursor(&e, line + 1, 0)).Delete();
  else if (line > 0)
    Region(C_Cursor(&e, line - 1, -1), C_Cursor(&e, line, -1)).Delete();
  else
    Region(C_Cursor(&e, 0, 0), C_Cursor(&e, 0, -1)).Delete();
  e.view.UpdateVRange(e.Viewing());
  // The repaint starts at the deleted number, because the lines behind it have moved up.
  e.view.RepaintLines(e.Viewing(), line, -1, false);
  return 0;
}

LRESULT InsertLine(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LineChars>(lParam);
  if (!request || request->count < 0 || (request->count > 0 && !request->characters))
    return 0;
  int32_t line = request->line;
  // -1 means behind the last line; any other number must name an existing line, before which the
  // new one goes.
  if (line != -1 && !e.LineAt(line))
    return 0;
  if (e.HostRefused(line == -1 ? e.LastLineNumber() : line))
    return 0;
  std::u16string text = TextOf(request->characters, request->count);
  // In an empty text the characters fill the existing line; adding a break here would leave an
  // empty line beside them.
  if (line == -1 && e.IsEmptyText()) {
    InsertWithUndo(e, C_Cursor(&e, 0, 0), text);
  } else if (line == -1) {
    Fcb* last = e.Block(e.BlockCount() - 1);
    // Fast path for a host that adds many lines with painting off: while the last block has room,
    // the line is appended to it directly. This bypasses InsertWithUndo and returns before the
    // recolouring and repaint below, leaving only the line's width to be noted.
    if (!e.view.redraw && last->Count() < last->capacity) {
      last->AppendLine(C_Line(text));
      e.NoteLineWidth(last->lines.back());
      return 0;
    }
    // The break goes before the text when appending, and after it when inserting before an
    // existing line; either way one insertion carries both.
    InsertWithUndo(e, C_Cursor(&e, -1, -1), u"\n" + text);
  } else {
    InsertWithUndo(e, C_Cursor(&e, line, 0), text + u"\n");
  }
  e.RestartColouring();
  e.view.UpdateVRange(e.Viewing());
  e.view.RepaintLines(e.Viewing(), line == -1 ? e.LastLineNumber() : line, -1, false);
  return 0;
}

LRESULT GetLinePart(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LinePart>(lParam);
  if (!request || !request->buffer || request->count <= 0 || request->start < 0)
    return 0;
  // Any negative line number means the last line, unlike GetLineText, which passes the number on
  // as it is.
  const C_Line* line = e.LineAt(request->line < 0 ? e.LastLineNumber() : request->line);
  if (!line || request->start >= line->Length())
    return 0;
  // The check above leaves at least one character: from 7 in a line of 10, a request for 5 copies
  // 3. No terminator is added.
  int32_t n = std::min(request->count, line->Length() - request->start);
  std::copy_n(line->Text() + request->start, n, request->buffer);
  return n;
}

LRESULT DeleteChars(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LineChars>(lParam);
  if (!request || !ValidPosition(e, request->line, request->column) || e.HostRefused(request->line))
    return 0;
  C_Cursor at(&e, request->line, request->column);
  int32_t rest = at.LineLength() - request->column;
  // A negative count is passed on as -1. Any other is cut to the rest of the line, so it can't
  // reach into the next: at column 7 of 10, a count of 5 deletes 3.
  at.Delete(request->count < 0 ? -1 : std::min(request->count, rest), true, true);
  e.view.RepaintLines(e.Viewing(), request->line, request->line, false);
  return 0;
}

LRESULT InsertCharsAt(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LineChars>(lParam);
  if (!request || request->count <= 0 || !request->characters || !ValidPosition(e, request->line, request->column) ||
      e.HostRefused(request->line))
    return 0;
  // A temporary cursor does the insertion, so the caret is not what places the text, unlike in
  // InsertChars.
  C_Cursor(&e, request->line, request->column).Insert(request->characters, request->count, true);
  e.view.RepaintLines(e.Viewing(), request->line, request->line, false);
  return 0;
}

LRESULT SetLineAttr(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LineAttr>(lParam);
  C_Line* line = request ? e.LineAt(request->line) : nullptr;
  if (!line)
    return 0;
  line->SetAttribute(request->attribute);
  // With host line styles the attribute is passed to the host's style query, so the line must be
  // coloured again before it is repainted.
  if (e.options.hostLineStyles)
    e.ColourLine(*line, false);
  e.view.RepaintLines(e.Viewing(), request->line, request->line, true);
  return 0;
}

LRESULT InsertTextAt(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::TextAt>(lParam);
  if (!request || !request->text)
    return 0;
  std::u16string_view text(request->text);
  int32_t line = request->line;
  if (line != -1 && !ValidPosition(e, line, request->column))
    return 0;
  if (e.HostRefused(line == -1 ? e.LastLineNumber() : line))
    return 0;
  {
    UndoGroup step(e.changes.undo.get());
    // Behind the last line the text goes in with the line break before it: both or neither.
    bool behindLast = line == -1 && !e.IsEmptyText();
    // For line -1 in a text that isn't empty, "ab" goes in as a break followed by "ab" at the end
    // of the last line. Otherwise the text goes in unaltered at the given column.
    InsertWithUndo(e, C_Cursor(&e, line, behindLast ? -1 : request->column),
                   behindLast ? u"\n" + std::u16string(text) : std::u16string(text));
  }
  e.RestartColouring();
  e.view.RedrawAll(e.Viewing());
  return 0;
}

LRESULT LoadFromCallback(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::LoadCallbackRequest>(lParam);
  if (!request || !request->callback)
    return 0;
  // Asked once before the loop: only the first line delivered can fill the empty line, and the
  // ones after it are appended.
  bool replaceFirst = e.IsEmptyText();
  for (int32_t index = 0;; ++index) {
    wedit::LoadCallbackLine line{};
    // The callback ends the load by answering 0; the record from that last call is not used.
    if (!request->callback(&line, index, request->user))
      break;
    std::u16string characters = TextOf(line.characters, line.count);
    if (replaceFirst) {
      // Filled in place: the cursors on the empty first line stay valid.
      C_Line* first = e.LineAt(0);
      if (!characters.empty())
        first->Insert(characters.data(), static_cast<int32_t>(characters.size()), 0);
      first->SetAttribute(line.attribute);
      replaceFirst = false;
    } else {
      C_Line text(characters);
      text.SetAttribute(line.attribute);
      Fcb* last = e.Block(e.BlockCount() - 1);
      // Bulk loading opens a new block once the last is more than two thirds full.
      if (last->Count() > 2 * last->capacity / 3) {
        e.AppendBlock(std::make_unique<Fcb>(&e));
        last = e.Block(e.BlockCount() - 1);
      }
      last->lines.push_back(std::move(text));
      // The last block is renumbered before the width is noted, because that step finds the line
      // again by its number.
      e.Renumber(e.BlockCount() - 1);
    }
    e.NoteLineWidth(*e.LineAt(e.LastLineNumber()));
  }
  e.caret.Attach(&e);
  e.scrolling.top.Attach(&e);
  e.SetModified(1, true);
  e.RestartColouring();
  e.view.RedrawAll(e.Viewing());
  return 0;
}

LRESULT EnumLines(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::EnumLinesRequest>(lParam);
  if (!request || !request->callback)
    return 0;
  // The last line number is read anew on each round, so the loop follows a text whose length
  // changes during a callback.
  for (int32_t number = 0; number <= e.LastLineNumber(); ++number) {
    const C_Line* line = e.LineAt(number);
    // The callback gets a pointer to the line's own characters with their length, not a copy.
    // Answering 0 stops the walk and makes the message answer 0 as well; 1 means each line was
    // delivered.
    if (!request->callback(number, line->Text(), line->Length(), line->Attribute(), request->user))
      return 0;
  }
  return 1;
}

LRESULT Find(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  e.search->SetOptions(static_cast<int32_t>(wParam));
  // Taken before the search, so that the test below compares the match with the lines that were on
  // view when the search began.
  int32_t top = EditView::TopLine(e.scrolling.top);
  int32_t result = e.search->Find(reinterpret_cast<const char16_t*>(lParam));
  if (result == kSearchFound) {
    int32_t line = e.caret.LineNumber();
    e.ShowCaret(line < top || line >= top + e.view.visibleLines);
    e.view.UpdateHighlight(e.Viewing());
  }
  return result;
}

LRESULT Replace(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  auto* text = reinterpret_cast<const char16_t*>(lParam);
  e.search->SetOptions(static_cast<int32_t>(wParam));
  // Null text counts as an empty replacement.
  int32_t done = e.search->Replace(text ? std::u16string_view(text) : std::u16string_view());
  e.ShowCaret();
  e.view.RedrawAll(e.Viewing());
  return done;
}

LRESULT ReplaceAll(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  auto* request = RecordArg<wedit::ReplaceAllRequest>(lParam);
  if (!request)
    return 0;
  e.search->SetOptions(static_cast<int32_t>(wParam));
  int32_t count = 0;
  std::u16string_view replacement = request->replacement ? request->replacement : u"";
  int32_t result = 0;
  try {
    // count is passed by reference, so the replacements made before an exception are still known
    // here; result keeps its 0 in that case.
    result = e.search->ReplaceAll(request->pattern, replacement, count);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the replace-all stops, and the replacements made (each whole) are counted.
  }
  // Placed behind the catch so that it runs on both outcomes.
  e.options.beepOnRefusal = true;
  request->count = count;
  if (count > 0) {
    e.ShowCaret();
    e.view.RedrawAll(e.Viewing());
  }
  return result;
}

LRESULT Undo(EditBuf& e, bool redo) {
  // The host is notified after the step whether or not there was anything to undo or redo.
  e.UndoSteps(redo);
  e.Notify(wedit::WEN_CHANGED, 0);
  return 0;
}

// Ties each message to its handler; the handlers share one signature, so plain functions and
// captureless lambdas can stand side by side. The LENGTH and SIZE messages for a line give the
// same answer, as do GETENDOFFSET and GETTEXTLENGTH.
const MessageEntry kEntries[] = {
    {wedit::WEM_HASTEXT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.IsEmptyText() ? 0 : 1; }},
    {wedit::WEM_INSERTCHARS, InsertChars},
    {wedit::WEM_INSERTTEXT, InsertText},
    {wedit::WEM_INSERTLINEABOVE, InsertLineAbove},
    {wedit::WEM_DELETERANGE, DeleteRange},
    {wedit::WEM_GETLINECOUNT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.LineCount(); }},
    {wedit::WEM_GETCARETLINELENGTH, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.caret.LineLength(); }},
    {wedit::WEM_GETCARETLINESIZE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.caret.LineLength(); }},
    {wedit::WEM_GETENDOFFSET, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return C_Cursor(&e, -1, -1).Offset(); }},
    {wedit::WEM_GETTEXTLENGTH, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return C_Cursor(&e, -1, -1).Offset(); }},
    {wedit::WEM_GETLINELENGTH, [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return LineLength(e, lParam); }},
    {wedit::WEM_GETLINESIZE, [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return LineLength(e, lParam); }},
    {wedit::WEM_GETLINETEXT, GetLineText},
    {wedit::WEM_DELETELINE, DeleteLine},
    {wedit::WEM_INSERTLINE, InsertLine},
    {wedit::WEM_GETLINEPART, GetLinePart},
    {wedit::WEM_DELETECHARS, DeleteChars},
    {wedit::WEM_INSERTCHARSAT, InsertCharsAt},
    {wedit::WEM_CLEARTEXT,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.ReplaceText(u"");
       e.ShowNewText();
       return 0;
     }},
    {wedit::WEM_SETLINEATTR, SetLineAttr},
    {wedit::WEM_GETLINEATTR,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       const C_Line* line = e.LineAt(static_cast<int32_t>(lParam));
       return line ? line->Attribute() : 0;
     }},
    {wedit::WEM_INSERTTEXTAT, InsertTextAt},
    {wedit::WEM_LOADFROMCALLBACK, LoadFromCallback},
    {wedit::WEM_ENUMLINES, EnumLines},
    // Files.
    {wedit::WEM_LOADFILE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return LoadFile(e, reinterpret_cast<const wchar_t*>(lParam)); }},
    {wedit::WEM_INSERTFILE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return InsertFile(e, reinterpret_cast<const wchar_t*>(lParam)); }},
    {wedit::WEM_SAVEFILE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* name = reinterpret_cast<const wchar_t*>(lParam);
       return name ? e.Save(u16string(name)) : 0;
     }},
    {wedit::WEM_SAVEFILEENCODED,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       auto* name = reinterpret_cast<const wchar_t*>(lParam);
       if (!name)
         return 0;
       // Success answers 1 and failure the last error code, so a host must compare with 1 and not
       // just test for non-zero.
       return e.SaveEncoded(u16string(name), static_cast<int32_t>(wParam)) ? 1 : e.LastErrorCode();
     }},
    {wedit::WEM_OPENFILEDLG,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // The chosen name arrives in e.fileName, and cancelling the dialog skips the load. The
       // answer is the address of that member, not a copy, so it shows whatever name is stored
       // there later.
       if (!ShowOpenDialog(e, nullptr) || !LoadFile(e, e.fileName))
         return 0;
       return reinterpret_cast<LRESULT>(e.fileName);
     }},
    {wedit::WEM_INSERTFILEDLG,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // The host is asked before the dialog opens, so the user doesn't choose a file for an
       // insertion that is refused. InsertFile asks again, as it also serves WEM_INSERTFILE.
       if (e.HostRefused(e.caret.LineNumber()) || !ShowOpenDialog(e, L"Insert From File") || !InsertFile(e, e.fileName))
         return 0;
       return reinterpret_cast<LRESULT>(e.fileName);
     }},
    {wedit::WEM_SAVEFILEDLG,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       if (!ShowSaveDialog(e) || !e.Save(u16string(e.fileName)))
         return 0;
       return reinterpret_cast<LRESULT>(e.fileName);
     }},
    {wedit::WEM_SETFINALLINEEND,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.SetFinalLineEnd(wParam ? 1 : 0);
       return 0;
     }},
    // Undo.
    {wedit::WEM_BEGINUNDOGROUP,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // The host's open groups form a stack of UndoGroup objects, each lasting until its matching
       // end message destroys it.
       e.changes.hostGroups.push_back(std::make_unique<UndoGroup>(e.changes.undo.get()));
       return 0;
     }},
    {wedit::WEM_ENDUNDOGROUP,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // An end without a begin is ignored; popping an empty vector would be undefined behaviour.
       if (!e.changes.hostGroups.empty())
         e.changes.hostGroups.pop_back();
       return 0;
     }},
    {wedit::WEM_UNDO, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return Undo(e, false); }},
    {wedit::WEM_REDO, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return Undo(e, true); }},
    {wedit::WEM_GETUNDOCOUNT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.changes.undo->UndoCount(); }},
    {wedit::WEM_GETREDOCOUNT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.changes.undo->RedoCount(); }},
    {wedit::WEM_CLEARUNDO,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.changes.undo->Clear();
       return 0;
     }},
    {wedit::WEM_BREAKUNDOMERGE,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.changes.undo->BreakMerge();
       return 0;
     }},
    {wedit::WEM_SETMODIFIED,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.SetModified(wParam ? 1 : 0, false);
       return 0;
     }},
    {wedit::WEM_GETMODIFIED, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.changes.modified; }},
    {wedit::WEM_SETREADONLY,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.options.readOnly = wParam ? 1 : 0;
       return 0;
     }},
    {wedit::WEM_GETREADONLY, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.readOnly; }},
    // Search.
    {wedit::WEM_BEGINSEARCH,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.search->Begin(static_cast<int32_t>(wParam));
       return 0;
     }},
    {wedit::WEM_FIND, Find},
    {wedit::WEM_REPLACE, Replace},
    {wedit::WEM_REPLACEALL, ReplaceAll},
    {wedit::WEM_GETLASTMATCH,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* out = RecordArg<wedit::LineRange>(lParam);
       PositionTriple start, end;
       // Without a match the host's record is left untouched, and the answer is 1 all the same.
       if (out && e.search->LastMatch(start, end))
         *out = wedit::LineRange{start.line, start.column, end.line, end.column};
       return 1;
     }},
    {wedit::WEM_RESETSEARCHWRAP,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.search->ClearWrap();
       return 0;
     }},
};

}  // namespace

MessageGroup TextMessages() { return Group(kEntries); }

}  // namespace zv
