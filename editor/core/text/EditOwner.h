// What the text store asks of the editor window that owns it.
//
// The store, its cursors and the undo history ask these for the window's settings (tabs, sticky
// column) and the host's line attributes, and report each change once through TextChanged (the
// modified flag, rescanning changed lines, restarting the recolouring pass). Every hook
// has a neutral default, so a buffer without an owner, or an owner that cares about only a few
// hooks, behaves like a plain text store.
#pragma once

#include <cstdint>

#include "text/TextChange.h"

namespace zv {

class AnsiCodePage;
class C_Cursor;
class C_Line;
class UndoHistory;
struct PositionTriple;

// WEN_ATTRJOIN: the host merges the attributes of two lines being joined.
struct AttrJoinRecord {
  int32_t line = 0;    // number of the first line
  int32_t first = 0;
  int32_t second = 0;
  int32_t merged = 0;  // out
};

// WEN_ATTRSPLIT and WEN_ATTRSPLITMID: the host shares a line's attribute between the two halves.
struct AttrSplitRecord {
  int32_t line = 0;          // number of the line being split
  int32_t attribute = 0;     // in/out (WEN_ATTRSPLIT)
  int32_t newAttribute = 0;  // out: the new line's attribute
};

// The tab width in columns: the window's setting, or 8 when it is unset (0 or less) or there is no
// window. Every tab stop of the editor is measured with it.
constexpr int32_t kDefaultTabWidth = 8;

class EditOwner;
int32_t TabWidthOf(const EditOwner* owner);
// The display column a tab at `column` reaches. Widths are summed in 64 bits, so that a host's
// huge tab width cannot wrap them negative.
constexpr int64_t NextTabColumn(int64_t column, int32_t tabWidth) { return (column / tabWidth + 1) * tabWidth; }

class EditOwner : public ChangeWatcher {
public:

  // Settings of the window.
  virtual int32_t TabWidth() const { return kDefaultTabWidth; }  // as set; read through TabWidthOf
  virtual int32_t IndentUnit() const { return 4; }
  virtual bool ExpandTabs() const { return false; }
  virtual bool StickyColumn() const { return true; }
  virtual bool IsAlphaNumeric(char16_t c) const;
  virtual const AnsiCodePage& CodePage() const;

  // The window's caret, selection and undo history (undo records move the caret).
  virtual C_Cursor* Caret() { return nullptr; }
  virtual bool Selection(PositionTriple& /*start*/, PositionTriple& /*end*/) const { return false; }
  virtual UndoHistory* History() { return nullptr; }

  // Host line attributes.
  virtual int32_t AttrJoin(AttrJoinRecord& /*record*/) { return 0; }
  virtual int32_t AttrSplit(AttrSplitRecord& /*record*/) { return 0; }
  virtual int32_t AttrSplitMid(AttrSplitRecord& /*record*/) { return 0; }
  virtual void AttrReleased(int32_t /*attribute*/) {}

  // Whether a change carries the old text of a line that loses characters before its first scan,
  // for a scanner's rescan test: a window without such a test is spared a copy of the whole line
  // on every keystroke.
  virtual bool WantsUnscannedText() const { return true; }

  // A region edit is about to move whole runs of lines: the background recolouring pass must not
  // run over them (host notices during the edit may let it run) until the change is reported.
  virtual void StopRecolour() {}

  // The indenter step after a typed line break: the cursor is at the end of the new line and is
  // left after its indentation.
  virtual void IndentNewLine(C_Cursor& /*cursor*/) {}
};

}  // namespace zv
