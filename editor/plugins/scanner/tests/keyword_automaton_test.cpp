/*
 * Checks the automaton on whole words through classify() and on single steps through next() and
 * accepts(), including input outside its tables.
 */
#include "keyword_automaton.h"

#include <gtest/gtest.h>

using wedit::KeywordAutomaton;

// "end" begins "endif" and "int" begins "integer", so an accepting node must still lead onward,
// while "endi" and "inte" stop on nodes that accept nothing.
TEST(KeywordAutomaton, AcceptsExactlyItsWords) {
  const KeywordAutomaton words("end endif #if progma_pack", "int integer");
  const struct { std::u16string text; KeywordAutomaton::Accept accept; } table[] = {
      {u"end", KeywordAutomaton::Keyword},  {u"endif", KeywordAutomaton::Keyword},
      {u"en", KeywordAutomaton::None},      {u"endi", KeywordAutomaton::None},
      {u"endifs", KeywordAutomaton::None},  {u"#if", KeywordAutomaton::Keyword},
      {u"#", KeywordAutomaton::None},       {u"progma_pack", KeywordAutomaton::Keyword},
      {u"int", KeywordAutomaton::DataType}, {u"integer", KeywordAutomaton::DataType},
      {u"inte", KeywordAutomaton::None},    {u"", KeywordAutomaton::None},
      {u"END", KeywordAutomaton::None},     // callers lower the text first
  };
  for (const auto& row : table)
    EXPECT_EQ(words.classify(row.text), row.accept) << std::string(row.text.begin(), row.text.end());
}

TEST(KeywordAutomaton, UnknownCharactersAndNodesLeadNowhere) {
  const KeywordAutomaton words("ab", "");
  EXPECT_EQ(words.next(KeywordAutomaton::Start, u'z'), 0);
  // This character is 233, past the 128 columns, whereas 'z' has an entry of -1.
  EXPECT_EQ(words.next(KeywordAutomaton::Start, u'\u00e9'), 0);
  // 'a' does have a column, so the 0 comes from the node check: "ab" makes just three nodes.
  EXPECT_EQ(words.next(0xFFFF, u'a'), 0);
  EXPECT_EQ(words.accepts(0xFFFF), KeywordAutomaton::None);
  uint16_t a = words.next(KeywordAutomaton::Start, u'a');
  ASSERT_NE(a, 0);
  EXPECT_EQ(words.accepts(words.next(a, u'b')), KeywordAutomaton::Keyword);
}
