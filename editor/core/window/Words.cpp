// Words and brackets around a position of an editor window.
#include <algorithm>

#include "EditBuf.h"
#include "text/C_Line.h"

namespace zv {

namespace {

// 0 blank, 1 letters, digits and "_", 2 anything else.
int32_t WordClass(const EditBuf& e, char16_t c) {
  if (c == u' ' || c == u'\t')
    return 0;
  return c == u'_' || e.IsAlphaNumeric(c) ? 1 : 2;
}

struct BracketPair {
  char16_t open, close;
};
constexpr BracketPair kBrackets[] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};

}  // namespace

// On false, start and end are left as they were; on true they span the half-open range [start,
// end).
bool EditBuf::WordAround(int32_t line, int32_t column, int32_t& start, int32_t& end) {
  C_Line* text = LineAt(line);
  if (!text || text->Length() == 0 || column < 0)
    return false;
  // A column behind the text takes the last character: column 9 in a line of 5 becomes 4.
  int32_t at = std::min(column, text->Length() - 1);
  if (options.wordMode) {
    // The word here is a colouring element, so a line without elements is coloured first.
    if (!text->Elements())
      ColourLine(*text, true);
    const ElementList& elements = *text->Elements();
    for (size_t i = 0; i < elements.size(); ++i)
      if (at >= elements.Start(i) && at < elements.End(i)) {
        start = elements.Start(i);
        end = elements.End(i);
        return true;
      }
    return false;
  }
  const char16_t* chars = text->Text();
  int32_t cls = WordClass(*this, chars[at]);
  start = at;
  end = at + 1;
  // Blanks form a run too: in "ab  cd", column 2 gives start 2 and end 4.
  while (start > 0 && WordClass(*this, chars[start - 1]) == cls)
    --start;
  while (end < text->Length() && WordClass(*this, chars[end]) == cls)
    ++end;
  return true;
}

int32_t EditBuf::MatchBracket() {
  // The bracket at the caret, else the one before it.
  for (int32_t offset : {0, -1}) {
    const C_Line* line = caret.Line();
    int32_t column = caret.Column() + offset;
    if (column < 0 || column >= line->Length())
      continue;
    char16_t c = line->Text()[column];
    for (const BracketPair& pair : kBrackets) {
      if (c != pair.open && c != pair.close)
        continue;
      bool forward = c == pair.open;
      int32_t depth = 0;
      int32_t number = caret.LineNumber();
      // Only brackets of the same kind count, and the starting one makes the depth 1. From column
      // 0 of "(a(b))" the depth runs 1, 2, 1, 0 and the caret lands on column 5.
      for (const C_Line* scan = line; scan;) {
        for (; column >= 0 && column < scan->Length(); column += forward ? 1 : -1) {
          char16_t here = scan->Text()[column];
          if (here == pair.open)
            depth += forward ? 1 : -1;
          else if (here == pair.close)
            depth += forward ? -1 : 1;
          if (depth == 0) {
            caret = C_Cursor(this, number, column);
            return 1;
          }
        }
        number += forward ? 1 : -1;
        scan = LineAt(number);
        // Going backward, an empty line gives column -1, which skips the inner loop and moves on
        // to the line above.
        column = forward || !scan ? 0 : scan->Length() - 1;
      }
      // An unmatched bracket at the caret ends the search with the caret unmoved; the one before
      // it is not tried.
      return 0;
    }
  }
  return 0;
}

}  // namespace zv
