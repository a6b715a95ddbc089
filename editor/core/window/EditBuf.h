// The editor object of one wedit window: the text store extended by the window's caret,
// selection, undo history, search, view, colouring and indenter, its options, and the route of
// notifications to the IDE. Created at WM_CREATE and kept in window long 0.
//
// Notifications: WEN_CHANGED and WEN_CARETMOVED are collected and delivered together by a
// flush that the window posts to itself through the deferred queue, so any number of edits in
// one 200 ms tick give one of each (WEN_CHANGED preceded by EN_UPDATE to the parent).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EditView.h"
#include "ElementPool.h"
#include "IndentLink.h"
#include "SyntaxColorer.h"
#include "SearchHost.h"
#include "TextSearch.h"
#include "WeditMessages.h"
#include "WindowsAnsiCodePage.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/EditOwner.h"
#include "text/Location.h"
#include "text/UndoGroup.h"
#include "text/UndoHistory.h"

namespace zv {

// The element pool is the first base, so it outlives the lines whose elements come from it.
class EditBuf final : public ElementPoolHolder, public Buffer, public EditOwner, public SearchHost {
public:
  enum SelectionState : int32_t { kNoSelection = 0, kAnchored = 1, kFixed = 2 };

  // What the host and the user set; read by the view, the keys and the text store.
  struct Options {
    int32_t readOnly = 0;
    int32_t sticky = 1;         // vertical moves keep the display column
    int32_t dlgCode = 0x81;     // the WM_GETDLGCODE answer
    int32_t tabWidth = kDefaultTabWidth;  // as set; read through TabWidthOf
    int32_t indentUnit = 4;
    int32_t expandTabs = 0;
    int32_t wordMode = 0;       // words are colour elements
    bool hostLineStyles = false;
    bool lineProtection = false;
    bool trustHostEdits = true;
    bool beepOnRefusal = true;
  };
  // The route to the host: its callback and the notifications waiting for the next flush.
  struct Notices {
    wedit::EditNotifyProc callback = nullptr;
    intptr_t callbackUser = 0;
    bool pendingChanged = false;
    bool pendingCaretMoved = false;
    bool flushQueued = false;
    bool attrNotify = true;
  };

  // Where the view stands: its first visible line, and how far the key repeat of scrolling has
  // sped up (the end of a scroll starts it again).
  struct Scrolling {
    explicit Scrolling(Buffer* text) : top(text, 0, 0) {}
    C_Cursor top;
    int32_t repeat = 1;
  };
  // The selection runs from the anchor to the caret while anchored (it follows the caret) and
  // from the anchor to the end once fixed.
  struct SelectionMarks {
    Location anchor;
    Location end;
    int32_t state = kNoSelection;
    bool dragging = false;  // the selected text is being dragged with the mouse
  };
  // What was done to the text: the undo history, the groups the host opened with
  // WEM_BEGINUNDOGROUP and has not closed yet (innermost last), and the modified flag.
  struct Changes {
    explicit Changes(EditOwner* owner) : undo(std::make_unique<UndoHistory>(owner)) {}
    std::unique_ptr<UndoHistory> undo;
    std::vector<std::unique_ptr<UndoGroup>> hostGroups;
    int32_t modified = 0;
  };

  HWND hwnd;
  Options options;
  Notices notices;
  EditView view;
  SyntaxColorer colorer;
  IndentLink indenter;
  C_Cursor caret;
  Scrolling scrolling;
  SelectionMarks selection;
  Changes changes;
  std::unique_ptr<TextSearch> search;
  wchar_t fileName[256] = {};  // filled by the file dialogs

  explicit EditBuf(HWND window);
  ~EditBuf() override;

  // Notifications.
  int32_t Notify(int32_t code, intptr_t argument);
  int32_t CallHost(int32_t code, intptr_t argument);
  void QueueFlush();
  void Flush();
  void SetModified(int32_t value, bool announce);

  // The edit check: true when the edit at the line is refused (after WEN_EDITREFUSED and the beep).
  bool Refused(int32_t line);
  // The host-edit check: only while trust host edits is off.
  bool HostRefused(int32_t line) { return !options.trustHostEdits && Refused(line); }
  // The edit check for every line from first to last (either order).
  bool RefusedLines(int32_t first, int32_t last);
  bool HostRefusedLines(int32_t first, int32_t last) { return !options.trustHostEdits && RefusedLines(first, last); }

  // Selection.
  void AnchorAt(const C_Cursor& at);
  void FixEndAt(const C_Cursor& at);
  void DropSelection();
  void Reanchor();
  bool HasSelection() const noexcept { return selection.state != kNoSelection; }
  // The ordered ends of the selection (in state 1 the end is first refreshed from the caret);
  // false without a selection.
  bool SelectionBounds(Location& start, Location& end);
  bool SelectionEmpty();
  void SelectRange(const C_Cursor& from, const C_Cursor& to);  // anchor at from, caret at to, fixed

  // Edits shared by keys, mouse and messages.
  // The whole text becomes the given one (empty: cleared), with the state of a new text, or stays
  // with its caret and history when memory runs out (std::bad_alloc).
  void ReplaceText(std::u16string_view text);
  // The history and search of a new text, made before the old text goes.
  struct Fresh {
    std::unique_ptr<UndoHistory> undo;
    std::unique_ptr<TextSearch> search;
  };
  Fresh MakeFresh();
  // The window's state for a new text: no selection, the caret and the view at its start, and the
  // fresh undo history and search.
  void StartOver(Fresh fresh) noexcept;
  // The view follows a new text; what it cannot do now waits for the next paint.
  void ShowNewText() noexcept;
  bool DeleteSelection(bool checkLines, int32_t room = 0);
  // Inserts text (line breaks allowed) at the caret with one undo record; the caret goes behind.
  void InsertAtCaret(std::u16string_view text);
  // Inserts text (line breaks allowed) at a place with its undo record, or nothing at all; end
  // goes behind it. False when nothing went in.
  bool InsertRecorded(C_Cursor at, std::u16string_view text, C_Cursor& end);
  // Replaces the selection (not empty) by the text, whole or not at all; the caret goes behind it.
  // False when a line of the selection is refused (checkLines) and nothing changed.
  bool ReplaceSelectedText(std::u16string_view text, bool checkLines);
  void TypeCharacter(char16_t c);
  void SplitAtCaret();
  void BreakMerge() { changes.undo->BreakMerge(); }
  void ShowCaret(bool center = false) { view.ShowCaret(Viewing(), center); }
  int32_t UndoSteps(bool redo);

  // Words: the extent of the word around a position (classes, or colour elements in word mode).
  bool WordAround(int32_t line, int32_t column, int32_t& start, int32_t& end);
  int32_t MatchBracket();

  void SetRedraw(bool on);

  // Colouring, with what the colourer reads of this window.
  ColourContext Colouring();
  uint32_t ColourLine(C_Line& line, bool forced, bool resume = false) {
    return colorer.ScanLine(line, Colouring(), forced, resume);
  }
  void RestartColouring() { colorer.Restart(view.redraw); }
  void ContinueColouring(bool synchronous);
  // What the indenter reads, read now.
  IndentContext Indenting() { return {hwnd, IndentUnit(), TabWidthOf(this), ExpandTabs(), *changes.undo}; }
  // What the view's caret, scrolling and clicks read.
  ViewSource Viewing();
  // What the view paints, read now.
  PaintSource Painting();
  void CheckWidth();

  // Buffer.
  void WidthChanged() override;

  // EditOwner.
  int32_t TabWidth() const override { return options.tabWidth; }
  int32_t IndentUnit() const override { return options.indentUnit; }
  bool ExpandTabs() const override { return options.expandTabs != 0; }
  bool StickyColumn() const override { return options.sticky != 0; }
  bool IsAlphaNumeric(char16_t c) const override;
  // ANSI files are read and written in the system's ANSI code page.
  const AnsiCodePage& CodePage() const override { return WindowsAnsiCodePage::Instance(); }
  C_Cursor* Caret() override { return &caret; }
  bool Selection(PositionTriple& start, PositionTriple& end) const override;
  UndoHistory* History() override { return changes.undo.get(); }
  int32_t AttrJoin(AttrJoinRecord& record) override;
  int32_t AttrSplit(AttrSplitRecord& record) override;
  int32_t AttrSplitMid(AttrSplitRecord& record) override;
  void AttrReleased(int32_t attribute) override;
  void TextChanged(TextChange& change) override;
  bool WantsUnscannedText() const override;
  void StopRecolour() override { colorer.Stop(); }
  void IndentNewLine(C_Cursor& cursor) override { indenter.Apply(Indenting(), cursor, true); }

  // SearchHost.
  void Select(const C_Cursor& anchorAt, const C_Cursor& end, const C_Cursor& caretAt) override;
  void ScanLine(C_Line& line) override { ColourLine(line, true); }
  bool CanEditLines(int32_t first, int32_t last) override { return !HostRefusedLines(first, last); }
  void SetRefusalBeep(bool on) override { options.beepOnRefusal = on; }

  static EditBuf* From(HWND window) { return reinterpret_cast<EditBuf*>(GetWindowLongPtrW(window, 0)); }
};

}  // namespace zv
