/*
 * Checks by direct calls how a name or a text is made fit for Quillon source: CheckName puts ws_
 * before a clashing name, and the text functions escape literals or turn characters such as dots
 * into underscores. No document is loaded, so a failure points at these functions alone.
 */
#include "QuillonText.h"
#include "ZVCheckReservedWords.h"

#include <gtest/gtest.h>

namespace {

// ws_type coming back unchanged shows that a checked name can be checked again without gaining a
// second prefix.
TEST(ReservedWords, PrefixesClashingNamesOnce) {
  const struct {
    const char16_t* name;
    const char16_t* expected;
  } cases[] = {
      {u"resultset", u"ws_resultset"}, {u"Resultsets", u"ws_Resultsets"}, {u"results", u"results"},
      {u"_debug", u"ws__debug"},       {u"debug", u"debug"},               {u"Int", u"ws_Int"},
      {u"Integer32", u"Integer32"},    {u"Type", u"ws_Type"},              {u"STRING", u"ws_STRING"},
      {u"TypeName", u"TypeName"},      {u"", u""},                         {u"ws_type", u"ws_type"},
      {u"zvtypes", u"ws_zvtypes"},     {u"NonVisualObject", u"ws_NonVisualObject"},
      // Only A to Z are lowered: a capital outside them keeps the name apart from "close".
      {u"CL\u00d3SE", u"CL\u00d3SE"},  {u"\u00c9vent", u"\u00c9vent"},
  };
  const ZVCheckReservedWords words;
  for (const auto& c : cases)
    EXPECT_EQ(words.CheckName(c.name), c.expected);
}

TEST(QuillonText, EscapesWhatWouldEndOrBendALiteral) {
  EXPECT_EQ(QuillonLiteralText(u"http://example.com/a b"), u"http://example.com/a b");
  // The tilde is doubled too, or it would escape whatever follows it.
  EXPECT_EQ(QuillonLiteralText(u"say \"hi\" ~ now"), u"say ~\"hi~\" ~~ now");
  EXPECT_EQ(QuillonLiteralText(u"a\nb\rc\td\x01"), u"a~nb~rc~td~h01");
  EXPECT_EQ(QuillonLiteralText(u"it's"), u"it's");
  // The flag is for text that stands between single quotes, as textual enumeration values do.
  EXPECT_EQ(QuillonLiteralText(u"it's", true), u"it~'s");
  EXPECT_EQ(IdentifierText(u"a.b/c\\d"), u"a_b_c_d");
  EXPECT_EQ(IdentifierTextOutsideQuotes(u"a.b = \"x.y\" c.d"), u"a_b = \"x.y\" c_d");
}

}  // namespace
