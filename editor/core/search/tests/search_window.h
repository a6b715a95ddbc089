// A small editor window for search tests: a buffer, caret, selection and undo history, with
// the host hooks recorded.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SearchHost.h"
#include "regex_test_support.h"
#include "TextSearch.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/C_Line.h"
#include "text/EditOwner.h"
#include "text/UndoHistory.h"

namespace zv::test {

class SearchWindow : public EditOwner, public SearchHost {
public:
  Buffer buffer{this};
  UndoHistory history{this};
  C_Cursor caret;
  C_Cursor anchor;
  C_Cursor selectionEnd;
  bool selected = false;
  bool beep = true;
  bool beepWasOff = false;
  std::set<int32_t> protectedLines;
  TextSearch search{buffer, *this};

  explicit SearchWindow(std::u16string_view text, int32_t line = 0, int32_t column = 0) {
    C_Cursor start(&buffer, 0, 0);
    buffer.InsertString(text, start, nullptr);
    caret = C_Cursor(&buffer, line, column);
    search.Begin(0);
  }

  // Selects from one place to another, as the user would before Begin.
  void SelectText(int32_t line1, int32_t column1, int32_t line2, int32_t column2) {
    anchor = C_Cursor(&buffer, line1, column1);
    selectionEnd = C_Cursor(&buffer, line2, column2);
    caret = selectionEnd;
    selected = true;
  }

  int32_t Find(int32_t options, const char16_t* pattern) {
    search.SetOptions(options);
    return search.Find(pattern);
  }

  // "line:column-line:column" of the selection, or "none".
  std::string Selected() const {
    if (!selected) return "none";
    auto place = [](const C_Cursor& c) { return std::to_string(c.LineNumber()) + ":" + std::to_string(c.Column()); };
    return place(anchor) + "-" + place(selectionEnd);
  }
  std::string CaretAt() const { return std::to_string(caret.LineNumber()) + ":" + std::to_string(caret.Column()); }

  // EditOwner
  C_Cursor* Caret() override { return &caret; }
  bool Selection(PositionTriple& start, PositionTriple& end) const override {
    if (!selected) return false;
    start = anchor.Triple();
    end = selectionEnd.Triple();
    return true;
  }
  UndoHistory* History() override { return &history; }

  // SearchHost
  void Select(const C_Cursor& from, const C_Cursor& to, const C_Cursor& at) override {
    anchor.CopyFrom(from);
    selectionEnd.CopyFrom(to);
    caret.CopyFrom(at);
    selected = true;
  }
  // Elements: runs of units other than space.
  void ScanLine(C_Line& line) override {
    line.SetElements(MakeElementList());
    std::u16string_view text = line.View();
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find(u' ', at);
      if (end == std::u16string_view::npos) end = text.size();
      if (end > at)
        line.Elements()->push_back(ColorElement{0, static_cast<int32_t>(at), static_cast<int32_t>(end - at)});
      at = end + 1;
    }
  }
  bool CanEditLines(int32_t first, int32_t last) override {
    for (int32_t line = first; line <= last; ++line)
      if (protectedLines.count(line)) return false;
    return true;
  }
  void SetRefusalBeep(bool on) override {
    beep = on;
    beepWasOff = beepWasOff || !on;
  }
};

}  // namespace zv::test
