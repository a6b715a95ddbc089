// Find and replace of one editor window.
//
// A search begins with Begin (the scope: the selection, or the whole text), takes its options
// with SetOptions before each request, and finds line by line from the caret with Find; a
// found match becomes the selection and the caret moves behind it (or before it, backwards),
// so the next Find goes on from there. Replace expands the replacement against the last match
// and puts it in place of the selection within one undo group; ReplaceAll repeats both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "LiteralScan.h"
#include "Regex.h"
#include "text/C_Cursor.h"
#include "text/PositionTriple.h"

namespace zv {

class Buffer;
class C_Line;
class EditOwner;
class SearchHost;

// Option bits of WEM_FIND, WEM_REPLACE and WEM_REPLACEALL.
enum SearchOption : int32_t {
  kSearchRegex = 1,
  kSearchBackward = 2,
  kSearchIgnoreCase = 4,
  kSearchWrap = 8,
  kSearchScoped = 16,
  kSearchOneElement = 32,
  kSearchWholeWord = 64,
};

enum SearchResult : int32_t {
  kSearchBadPattern = 0,    // also: no pattern yet and none given
  kSearchFound = 1,
  kSearchNotFound = 2,      // not in the whole scope
  kSearchEndOfText = 3,     // forward without wrap, begun elsewhere than at the scope start
  kSearchStartOfText = 4,   // backward without wrap, begun elsewhere than at the scope end
};

class TextSearch {
  Buffer& buffer_;
  SearchHost& host_;
  std::u16string pattern_;  // as given, without the @ of a case-sensitive regular expression
  bool hasPattern_ = false;
  bool built_ = false;      // program_ or plain_ matches pattern_ and the kind of search below
  bool builtRegex_ = false;
  bool builtCaseSensitive_ = false;
  std::unique_ptr<RegexProgram> program_;
  std::u16string plain_;    // plain pattern, lowered when case does not matter
  LiteralScan plainScan_;   // plain_ ready for scanning (a view of it)
  int32_t regex_ = 0;
  int32_t forward_ = 1;
  int32_t caseSensitive_ = 1;
  int32_t wrap_ = 0;
  int32_t scoped_ = 0;
  int32_t oneElement_ = 0;
  int32_t wholeWord_ = 0;
  C_Cursor scopeStart_;
  C_Cursor scopeEnd_;
  C_Cursor searchStart_;
  int32_t wrapped_ = 0;
  int32_t started_ = 0;
  int32_t startMode_ = 0;  // 0 caret, 1 scope start, 2 scope end
  PositionTriple lastStart_;
  PositionTriple lastEnd_;
  bool hasLastMatch_ = false;
  bool tooComplex_ = false;  // the last search gave up on the pattern's cost
  // Replace-all gathers the matches of one line and replaces them in one edit: replacing them one
  // by one would move the rest of a long line once for every match.
  struct LineReplacement {
    int32_t line = -1;         // -1: nothing gathered
    int32_t from = 0, to = 0;  // the columns the gathered matches span, in the unchanged line
    std::u16string text;       // what goes in their place
    int32_t lastStart = 0;     // where the last replacement starts within the text
    int32_t lastLength = 0;
    int32_t matches = 0;
  } gathered_;
  int32_t* replaced_ = nullptr;  // replace-all's count of replacements made, while it runs

public:
  TextSearch(Buffer& buffer, SearchHost& host);
  TextSearch(const TextSearch&) = delete;
  TextSearch& operator=(const TextSearch&) = delete;

  void SetOptions(int32_t bits) noexcept;
  void Begin(int32_t startMode);
  // pattern null: the last one again.
  int32_t Find(const char16_t* pattern);
  // 0 without a selection; else the replacement, expanded from the last match of a regular
  // expression, and 1.
  int32_t ExpandReplacement(std::u16string_view replacement, std::u16string& out);
  // 1 when the selection was replaced.
  int32_t Replace(std::u16string_view replacement);
  // Finds and replaces until a find answers other than found, from one fixed start; count is
  // the replacements made. Answers the last find's result, or found when the search ended with
  // not found after at least one replacement.
  int32_t ReplaceAll(const char16_t* pattern, std::u16string_view replacement, int32_t& count);

  void ScopeStart(C_Cursor& out) const { out.CopyFrom(scopeStart_); }
  void ScopeEnd(C_Cursor& out) const { out.CopyFrom(scopeEnd_); }
  void ClearWrap() noexcept { wrapped_ = 0; }
  int32_t Wrapped() const noexcept { return wrapped_; }
  // The last match found (for WEM_GETLASTMATCH).
  bool LastMatch(PositionTriple& start, PositionTriple& end) const;

private:
  struct Span {
    int32_t start = 0;
    int32_t end = 0;
  };
  EditOwner* Owner() const noexcept;
  bool Build();
  void WholeTextScope();
  int32_t Search(const char16_t* pattern, bool holdStart);
  // False for no match; tooComplex_ tells a matcher that ran out of its budget from a miss.
  bool MatchOnLine(std::u16string_view line, int32_t column, RegexBudget& budget, Span& match);
  bool OneElement(C_Line& line, const Span& match);
  // Replace-all's step for the selected match: gathered with the earlier matches of its line, or
  // replaced at once where the search must see the replaced text; false when not replaced.
  void GatherOrReplace(std::u16string_view replacement, bool overStart);
  // Replaces the gathered matches, selecting the last replacement when asked.
  void ReplaceGathered(bool select);
};

}  // namespace zv
