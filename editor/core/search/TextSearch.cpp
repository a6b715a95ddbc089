#include "TextSearch.h"

#include <algorithm>

#include "CaseMap.h"
#include "PlainMatcher.h"
#include "SearchHost.h"
#include "WholeWord.h"
#include "text/Buffer.h"
#include "text/C_Line.h"
#include "text/EditOwner.h"
#include "text/Fcb.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {
namespace {

// A line and column, ordered as in the text.
struct Place {
  int32_t line;
  int32_t column;
  bool operator<(const Place& o) const { return line != o.line ? line < o.line : column < o.column; }
  bool operator>=(const Place& o) const { return !(*this < o); }
  bool operator<=(const Place& o) const { return !(o < *this); }
  bool operator>(const Place& o) const { return o < *this; }
};

Place PlaceOf(const C_Cursor& cursor) { return {cursor.LineNumber(), cursor.Column()}; }

// A line reached by walking blocks, so that stepping to the next line costs nothing.
struct LineWalk {
  Fcb* block;
  int32_t index;

  C_Line& Line() const { return *block->Line(index); }
  int32_t Number() const { return block->FirstLine() + index; }

  bool Down() {
    if (index + 1 < block->Count()) {
      ++index;
      return true;
    }
    for (Fcb* next = block->Next(); next; next = next->Next()) {
      if (next->Count() > 0) {
        block = next;
        index = 0;
        return true;
      }
    }
    return false;
  }

  bool Up() {
    if (index > 0) {
      --index;
      return true;
    }
    for (Fcb* prev = block->Prev(); prev; prev = prev->Prev()) {
      if (prev->Count() > 0) {
        block = prev;
        index = prev->Count() - 1;
        return true;
      }
    }
    return false;
  }
};

LineWalk FirstLine(const Buffer& buffer) { return {buffer.Block(0), 0}; }

LineWalk LastLine(const Buffer& buffer) {
  Fcb* last = buffer.Block(buffer.BlockCount() - 1);
  return {last, last->Count() - 1};
}

}  // namespace

TextSearch::TextSearch(Buffer& buffer, SearchHost& host) : buffer_(buffer), host_(host) { Begin(0); }

EditOwner* TextSearch::Owner() const noexcept { return buffer_.Owner(); }

void TextSearch::SetOptions(int32_t bits) noexcept {
  regex_ = (bits & kSearchRegex) != 0;
  forward_ = (bits & kSearchBackward) == 0;
  caseSensitive_ = (bits & kSearchIgnoreCase) == 0;
  wrap_ = (bits & kSearchWrap) != 0;
  scoped_ = (bits & kSearchScoped) != 0;
  oneElement_ = (bits & kSearchOneElement) != 0;
  wholeWord_ = (bits & kSearchWholeWord) != 0;
}

void TextSearch::WholeTextScope() {
  scopeStart_ = C_Cursor(&buffer_, 0, 0);
  scopeEnd_ = C_Cursor(&buffer_, -1, -1);
}

void TextSearch::Begin(int32_t startMode) {
  pattern_.clear();
  hasPattern_ = built_ = false;
  program_.reset();
  wrapped_ = started_ = 0;
  startMode_ = startMode;
  PositionTriple start, end;
  EditOwner* owner = Owner();
  if (owner && owner->Selection(start, end) && !(start == end)) {
    if (Place{end.line, end.column} < Place{start.line, start.column}) std::swap(start, end);
    scopeStart_ = C_Cursor(&buffer_, start.line, start.column);
    scopeEnd_ = C_Cursor(&buffer_, end.line, end.column);
  } else {
    WholeTextScope();
  }
}

// Makes the matcher for the pattern and the current options. A pattern kept from an earlier
// find is made again when the options changed its kind, so a repeated find never runs a plain
// pattern as a program or the reverse.
bool TextSearch::Build() {
  bool regex = regex_ != 0;
  bool caseSensitive = caseSensitive_ != 0;
  if (built_ && builtRegex_ == regex && builtCaseSensitive_ == caseSensitive) return true;
  program_.reset();
  built_ = false;
  if (regex) {
    program_ = RegexCompile(caseSensitive ? u"@" + pattern_ : pattern_);
    if (!program_) {
      pattern_.clear();
      hasPattern_ = false;
      return false;
    }
  } else {
    plain_ = pattern_;
    if (!caseSensitive) LowerText(plain_);
    plainScan_ = ScanFor(plain_, !caseSensitive);
  }
  built_ = true;
  builtRegex_ = regex;
  builtCaseSensitive_ = caseSensitive;
  return true;
}

int32_t TextSearch::Find(const char16_t* pattern) {
  wrapped_ = 0;
  return Search(pattern, false);
}

bool TextSearch::MatchOnLine(std::u16string_view line, int32_t column, RegexBudget& budget, Span& match) {
  auto length = static_cast<int32_t>(line.size());
  column = std::clamp(column, 0, length);
  bool ignoreCase = !caseSensitive_;
  if (!regex_) {
    int32_t at = forward_ ? FindPlainForward(line, plainScan_, column)
                          : FindPlainBackward(line, plain_, column, ignoreCase);
    if (at < 0) return false;
    match = {at, at + static_cast<int32_t>(plain_.size())};
    return true;
  }
  if (forward_) {
    RegexResult result = RegexRun(*program_, line.substr(static_cast<size_t>(column)), column == 0, ignoreCase, budget);
    tooComplex_ = result == RegexResult::OverBudget;
    if (result != RegexResult::Match)
      return false;
    int32_t start = column + program_->matchStart;
    match = {start, start + static_cast<int32_t>(program_->matchText.size())};
    return true;
  }
  // Backwards: the matches from the line start on, each try starting one match length after
  // the previous try (at least one unit); the last non-empty one that ends by the column.
  // Tries that would find the same match again are skipped.
  int32_t found = -1;
  for (int32_t from = 0; from < column;) {
    RegexResult result = RegexRun(*program_, line.substr(static_cast<size_t>(from)), from == 0, ignoreCase, budget);
    if (result == RegexResult::OverBudget) {
      tooComplex_ = true;
      return false;
    }
    if (result != RegexResult::Match)
      break;
    int32_t start = from + program_->matchStart;
    auto size = static_cast<int32_t>(program_->matchText.size());
    if (size > 0 && start + size <= column) {
      found = from;
      match = {start, start + size};
    }
    int32_t step = std::max(size, 1);
    from += step * ((start - from) / step + 1);
  }
  if (found < 0) return false;
  // Leave the groups of the chosen match in the program for the replacement.
  RegexRun(*program_, line.substr(static_cast<size_t>(found)), found == 0, ignoreCase, budget);
  return true;
}

bool TextSearch::OneElement(C_Line& line, const Span& match) {
  host_.ScanLine(line);
  if (!line.Elements()) return false;
  const ElementList& elements = *line.Elements();
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements.Start(i) == match.start && elements.End(i) == match.end) return true;
  return false;
}

int32_t TextSearch::Search(const char16_t* pattern, bool holdStart) {
  if (pattern) {
    pattern_ = pattern;
    hasPattern_ = true;
    built_ = false;
  }
  if (!hasPattern_ || !Build()) return kSearchBadPattern;
  EditOwner* owner = Owner();
  C_Cursor* caret = owner ? owner->Caret() : nullptr;
  if (!scopeStart_.Block() || !scopeEnd_.Block()) WholeTextScope();  // the text was replaced meanwhile
  C_Cursor work;
  if (started_) {
    work.CopyFrom(caret ? *caret : scopeStart_);
  } else {
    started_ = 1;
    if (scoped_) {
      work.CopyFrom(forward_ ? scopeStart_ : scopeEnd_);
    } else {
      WholeTextScope();
      work.CopyFrom(startMode_ == 1 || (startMode_ == 0 && !caret) ? scopeStart_
                    : startMode_ == 2                           ? scopeEnd_
                                                                : *caret);
    }
  }
  if (!work.Block()) work.CopyFrom(scopeStart_);
  if (!holdStart || !searchStart_.Block()) searchStart_.CopyFrom(work);

  const Place start = PlaceOf(searchStart_);
  const Place scopeStart = PlaceOf(scopeStart_);
  const Place scopeEnd = PlaceOf(scopeEnd_);
  const bool forward = forward_ != 0;
  RegexBudget budget;
  tooComplex_ = false;
  LineWalk walk{work.Block(), work.Block()->IndexOf(work.Line())};
  int32_t column = work.Column();
  for (;;) {
    C_Line& line = walk.Line();
    std::u16string_view text = line.View();
    const int32_t number = walk.Number();
    Span match;
    while (MatchOnLine(text, column, budget, match)) {
      if (match.end == match.start) {  // empty matches are never reported
        if (column >= static_cast<int32_t>(text.size())) break;
        column = std::max(column, match.start) + 1;
        continue;
      }
      // A match reaching out of the scope is outside it (the selection must stay within).
      if (scoped_ && (forward ? Place{number, match.end} > scopeEnd : Place{number, match.start} < scopeStart))
        return kSearchNotFound;
      if (wrapped_ && (forward ? Place{number, match.start} >= start : Place{number, match.end} <= start))
        return kSearchNotFound;
      if ((wholeWord_ && !IsWholeWord(text, match.start, match.end, owner)) ||
          (oneElement_ && !OneElement(line, match))) {
        column = forward ? match.end : match.start;
        continue;
      }
      C_Cursor anchor(&buffer_, number, match.start);
      C_Cursor end(&buffer_, number, match.end);
      lastStart_ = anchor.Triple();
      lastEnd_ = end.Triple();
      hasLastMatch_ = true;
      host_.Select(anchor, end, forward ? end : anchor);
      return kSearchFound;
    }
    // A matcher that gave up may have missed a match: the search fails rather than answer
    // "not found".
    if (tooComplex_) return kSearchBadPattern;
    if (forward ? (scoped_ && number >= scopeEnd.line) || (wrapped_ && number >= start.line)
                : (scoped_ && number <= scopeStart.line) || (wrapped_ && number <= start.line))
      return kSearchNotFound;
    if (forward ? walk.Down() : walk.Up()) {
      column = forward ? 0 : walk.Line().Length();
      continue;
    }
    if (!wrap_) {
      if (forward) return start.line == scopeStart.line && start.column == scopeStart.column ? kSearchNotFound : kSearchEndOfText;
      return start.line == scopeEnd.line && start.column == scopeEnd.column ? kSearchNotFound : kSearchStartOfText;
    }
    // The pass goes over the text again: what replace-all gathered is in place before it does.
    ReplaceGathered(false);
    wrapped_ = 1;
    walk = forward ? FirstLine(buffer_) : LastLine(buffer_);
    column = forward ? 0 : walk.Line().Length();
  }
}

int32_t TextSearch::ExpandReplacement(std::u16string_view replacement, std::u16string& out) {
  PositionTriple start, end;
  EditOwner* owner = Owner();
  if (!owner || !owner->Selection(start, end)) return 0;
  if (regex_ && program_)
    RegexExpand(*program_, replacement, out);
  else
    out.assign(replacement);
  return 1;
}

int32_t TextSearch::Replace(std::u16string_view replacement) {
  std::u16string text;
  if (!ExpandReplacement(replacement, text)) return 0;
  PositionTriple first, last;
  EditOwner* owner = Owner();
  owner->Selection(first, last);
  if (Place{last.line, last.column} < Place{first.line, first.column}) std::swap(first, last);
  if (!host_.CanEditLines(first.line, last.line)) return 0;
  UndoHistory* history = owner->History();
  UndoGroup group(history);
  // A match within one line replaced by text without a line break is an edit of that line alone:
  // no region is cut out and linked back, so a replace-all costs the same for every match.
  if (first.line == last.line && text.find_first_of(u"\r\n") == std::u16string::npos) {
    C_Cursor from(&buffer_, first.line, first.column);
    const int32_t count = last.column - first.column, before = from.LineLength();
    if (!from.Replace(count, text.data(), static_cast<int32_t>(text.size()))) return 0;
    C_Cursor end(&buffer_, first.line, first.column + from.LineLength() - (before - count));
    host_.Select(from, end, forward_ ? end : from);
    return 1;
  }
  C_Cursor from(&buffer_, first.line, first.column);
  C_Cursor end(from);
  if (!Region(from, C_Cursor(&buffer_, last.line, last.column)).Replace(text, end)) return 0;
  host_.Select(from, end, forward_ ? end : from);
  return 1;
}

int32_t TextSearch::ReplaceAll(const char16_t* pattern, std::u16string_view replacement, int32_t& count) {
  count = 0;
  EditOwner* owner = Owner();
  UndoGroup group(owner ? owner->History() : nullptr);
  host_.SetRefusalBeep(false);
  // Matches gathered and not yet replaced are dropped however the loop ends.
  struct Forget {
    TextSearch& search;
    ~Forget() {
      search.gathered_ = {};
      search.replaced_ = nullptr;
    }
  } forget{*this};
  gathered_ = {};
  replaced_ = &count;
  // Every find after the first keeps the first one's start and wrapped state, so that with
  // wrap the loop makes exactly one pass even when the replacement matches again.
  int32_t result = Find(pattern);
  while (result == kSearchFound) {
    // A replacement over the start keeps the start at the near end of the new text, so the
    // pass ends there instead of going through the new text again.
    const Place start = PlaceOf(searchStart_);
    const bool overStart = Place{lastStart_.line, lastStart_.column} <= start && start <= Place{lastEnd_.line, lastEnd_.column};
    GatherOrReplace(replacement, overStart);
    result = Search(nullptr, true);
  }
  ReplaceGathered(true);
  host_.SetRefusalBeep(true);
  return result == kSearchNotFound && count > 0 ? kSearchFound : result;
}

// A match is gathered when the search after it reads the same text whether it is replaced or
// not: forwards, within its line, without a whole-word or one-element test (they read the text
// around the match), with a replacement without line breaks or tabs (tabs may be expanded by
// where they land). The search then goes on in the unchanged line from the match's end.
void TextSearch::GatherOrReplace(std::u16string_view replacement, bool overStart) {
  LineReplacement& g = gathered_;
  // The search start within the gathered columns would move differently in one edit than in many;
  // a match behind the gathered ones starts a new pass over the line (neither happens without wrap).
  const bool sameLine = g.line == lastStart_.line;
  const bool startWithin = sameLine && searchStart_.LineNumber() == g.line && searchStart_.Column() > g.from &&
                           searchStart_.Column() <= lastEnd_.column;
  const bool gatherable = forward_ && !wholeWord_ && !oneElement_ && !overStart && lastStart_.line == lastEnd_.line &&
                          !startWithin && !(sameLine && lastStart_.column < g.to);
  std::u16string text;
  if (!gatherable || !ExpandReplacement(replacement, text) || text.find_first_of(u"\r\n\t") != std::u16string::npos) {
    ReplaceGathered(false);
    if (!Replace(replacement))
      return;
    ++*replaced_;
    PositionTriple first, last;
    if (overStart && Owner()->Selection(first, last)) {
      const PositionTriple& at = forward_ ? first : last;
      searchStart_ = C_Cursor(&buffer_, at.line, at.column);
    }
    return;
  }
  // Another line: the gathered one is replaced first, which moves nothing on this one.
  if (g.line >= 0 && !sameLine)
    ReplaceGathered(false);
  if (g.line < 0) {
    g.line = lastStart_.line;
    g.from = g.to = lastStart_.column;
  }
  const C_Line& line = *buffer_.LineAt(g.line);
  g.text.append(line.Text() + g.to, static_cast<size_t>(lastStart_.column - g.to));
  g.lastStart = static_cast<int32_t>(g.text.size());
  g.lastLength = static_cast<int32_t>(text.size());
  g.text += text;
  g.to = lastEnd_.column;
  ++g.matches;
  // A search from the line's start reads it as the start: one from where everything before was
  // removed must find the line as it is then.
  if (g.from == 0 && g.text.empty())
    ReplaceGathered(false);
}

void TextSearch::ReplaceGathered(bool select) {
  LineReplacement g = std::move(gathered_);
  gathered_ = {};
  if (g.line < 0 || !host_.CanEditLines(g.line, g.line))
    return;
  C_Cursor from(&buffer_, g.line, g.from);
  if (!from.Replace(g.to - g.from, g.text.data(), static_cast<int32_t>(g.text.size()), true))
    return;
  if (replaced_)
    *replaced_ += g.matches;
  if (select) {
    C_Cursor start(&buffer_, g.line, g.from + g.lastStart);
    C_Cursor end(&buffer_, g.line, g.from + g.lastStart + g.lastLength);
    host_.Select(start, end, end);
  }
}

bool TextSearch::LastMatch(PositionTriple& start, PositionTriple& end) const {
  if (!hasLastMatch_) return false;
  start = lastStart_;
  end = lastEnd_;
  return true;
}

}  // namespace zv
