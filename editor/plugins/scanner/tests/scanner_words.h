// Test helper: every word of a scanner's lists is one keyword or data-type element, in any
// case, and every proper prefix that is not itself a word is an identifier.
#pragma once

#include "scan_line.h"
#include "scanner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

// Splits a scanner's keyword and data-type lists at white space and scans the words one by one,
// together with near misses made from them. The lists come from the scanner's own dialect, so a
// new word is tested without being repeated here, but the counts passed by the caller must be
// raised with it. Every text is scanned as a line of its own from state 0.
inline std::vector<std::string> wordsOf(const char* list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  for (std::string word; in >> word;)
    out.push_back(word);
  return out;
}

inline void expectWordsScanAsTheirStyles(const wedit::Scanner& scanner, size_t keywordCount, size_t typeCount) {
  auto scan = [&](const std::string& text) {
    return scanLine(scanner, std::u16string(text.begin(), text.end()), 0).elements;
  };
  const auto keywords = wordsOf(scanner.dialect().rules().keywords);
  const auto types = wordsOf(scanner.dialect().rules().dataTypes);
  EXPECT_EQ(keywords.size(), keywordCount);
  EXPECT_EQ(types.size(), typeCount);
  std::set<std::string> all(keywords.begin(), keywords.end());
  all.insert(types.begin(), types.end());
  // The set drops duplicates, so its size equals the sum only if no word occurs twice, be it
  // within one list or across both.
  EXPECT_EQ(all.size(), keywordCount + typeCount) << "a word is listed twice";

  for (const auto* list : {&keywords, &types}) {
    const int32_t style = list == &keywords ? wedit::style::Keyword : wedit::style::DataType;
    for (const std::string& word : *list) {
      std::string upper = word;
      for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const int32_t length = static_cast<int32_t>(word.size());
      EXPECT_EQ(scan(word), elementsOf({{style, length}})) << word;
      EXPECT_EQ(scan(upper), elementsOf({{style, length}})) << upper;
      for (size_t n = 1; n < word.size(); ++n) {
        std::string prefix = word.substr(0, n);
        // A prefix may be a word itself: for "inner", "in" is skipped when it is listed, while
        // "inn" must be an identifier.
        if (!all.count(prefix)) {
          EXPECT_EQ(scan(prefix), elementsOf({{wedit::style::Identifier, static_cast<int32_t>(n)}})) << prefix;
        }
      }
      // One more letter must turn the word into an identifier, unless the longer text is listed
      // too.
      if (!all.count(word + "x")) {
        EXPECT_EQ(scan(word + "x"), elementsOf({{wedit::style::Identifier, length + 1}})) << word << "x";
      }
    }
  }
}
