// A deterministic automaton that recognises a fixed set of words, one character at a time.
//
// The scanners read a word character by character and may stop in the middle of a line (or
// carry the word over to the next line), so the automaton's position is a small node number
// that fits the 16-bit sub-state of the scanner's state word. Node 0 is the start; it is never
// the target of a transition, so next() answers 0 for "no transition".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wedit {

class KeywordAutomaton {
  std::vector<int8_t> column_;     // character (below 128) -> column of the transition table, -1 for none
  size_t width_ = 0;               // columns per node
  std::vector<uint16_t> next_;     // node * width_ + column -> next node, 0 for none
  std::vector<uint8_t> accept_;    // node -> Accept

public:
  enum Accept : uint8_t { None, Keyword, DataType };
  static constexpr uint16_t Start = 0;

  // Words are lower-case ASCII, separated by single spaces.
  KeywordAutomaton(std::string_view keywords, std::string_view dataTypes);

  // The node after reading c (already lowered) from node, or 0 when no word continues so.
  uint16_t next(uint16_t node, char16_t c) const noexcept {
    if (c >= column_.size() || column_[c] < 0 || node >= accept_.size())
      return 0;
    return next_[node * width_ + static_cast<size_t>(column_[c])];
  }
  Accept accepts(uint16_t node) const noexcept {
    return node < accept_.size() ? static_cast<Accept>(accept_[node]) : None;
  }
  // Which word, if any, the whole text is.
  Accept classify(std::u16string_view lowered) const noexcept;

private:
  void add(std::string_view words, Accept kind);
};

}  // namespace wedit
