/*
 * Builds a trie over both word lists as one flat transition table and walks it to classify text.
 * The constructor first gives each distinct character a column, because the row width must be
 * final before add() lays out rows. add() then appends a node for each new prefix and marks the
 * last node of each word.
 */
#include "keyword_automaton.h"

#include <stdexcept>

namespace wedit {

namespace {

template <typename Visit>
void forEachWord(std::string_view words, Visit visit) {
  while (!words.empty()) {
    size_t end = words.find(' ');
    std::string_view word = words.substr(0, end);
    if (!word.empty())
      visit(word);
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
  }
}

}  // namespace

KeywordAutomaton::KeywordAutomaton(std::string_view keywords, std::string_view dataTypes) : column_(128, -1) {
  for (std::string_view words : {keywords, dataTypes})
    forEachWord(words, [this](std::string_view word) {
      for (char c : word)
        if (column_[static_cast<unsigned char>(c) & 0x7F] < 0)
          column_[static_cast<unsigned char>(c) & 0x7F] = static_cast<int8_t>(width_++);
    });
  accept_.push_back(None);
  next_.assign(width_, 0);
  add(keywords, Keyword);
  add(dataTypes, DataType);
}

void KeywordAutomaton::add(std::string_view words, Accept kind) {
  forEachWord(words, [this, kind](std::string_view word) {
    size_t node = Start;
    for (char c : word) {
      size_t slot = node * width_ + static_cast<size_t>(column_[static_cast<unsigned char>(c) & 0x7F]);
      // Words share their prefixes: for "end endif", "end" creates nodes 1 to 3 and "endif" adds
      // only 4 and 5.
      if (next_[slot] == 0) {
        if (accept_.size() > 0xFFFF)
          throw std::length_error("keyword automaton exceeds 16-bit node numbers");
        next_[slot] = static_cast<uint16_t>(accept_.size());
        accept_.push_back(None);
        next_.resize(next_.size() + width_, 0);
      }
      node = next_[slot];
    }
    // Data types are added second, so a word in both lists ends as DataType.
    accept_[node] = kind;
  });
}

// Empty text stays at Start, which accepts nothing because empty words are never added.
KeywordAutomaton::Accept KeywordAutomaton::classify(std::u16string_view lowered) const noexcept {
  uint16_t node = Start;
  for (char16_t c : lowered)
    if ((node = next(node, c)) == 0)
      return None;
  return accepts(node);
}

}  // namespace wedit
