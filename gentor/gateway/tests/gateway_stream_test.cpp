// The project stream as the IDE stores it: lines written by StreamLine, read back by
// ReadGatewayStream.
#include <gtest/gtest.h>

#include <string>

#include "GatewayStream.h"

namespace {

// Each of the ten settings gets a text that isn't empty, because an empty value in a stream leaves
// most settings as they were and would prove nothing about loading.
GatewayTexts sample() {
  GatewayTexts texts;
  texts[index(GatewaySetting::FunctionName)] = u"of_total";
  texts[index(GatewaySetting::FileName)] = u"C:\\web\\total.htm";
  texts[index(GatewaySetting::PageTitle)] = u"Totals";
  texts[index(GatewaySetting::PageStyle)] = u"form";
  texts[index(GatewaySetting::FormMethod)] = u"Post";
  texts[index(GatewaySetting::LinkText)] = u"Show";
  texts[index(GatewaySetting::Interface)] = u"ISAPI";
  texts[index(GatewaySetting::UrlPath)] = u"/scripts";
  texts[index(GatewaySetting::IniFile)] = u"C:\\web\\Zvweb.ini";
  texts[index(GatewaySetting::Section)] = u"shop";
  return texts;
}

// Walks the settings by their numeric value, so FUNC comes out as the first line.
// textBeforeOnItsLine and shuffled cut the stream on that assumption.
std::u16string streamOf(const GatewayTexts& texts) {
  std::u16string text;
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i)
    text += StreamLine(static_cast<GatewaySetting>(i), texts[i]);
  return text;
}

// Applies what a stream sets to `texts`, as the generator does.
GatewayTexts load(const std::u16string& stream, GatewayTexts texts = {}) {
  // The reader takes a count of bytes, not characters, hence the multiplication.
  auto values = ReadGatewayStream(stream.data(), stream.size() * sizeof(char16_t));
  EXPECT_TRUE(values.has_value());
  // EXPECT_TRUE doesn't stop the function, so the loop tests `values` itself before dereferencing.
  // A setting without a value keeps what `texts` already held.
  for (std::size_t i = 0; values && i < kGatewaySettingCount; ++i)
    if ((*values)[i])
      texts[i] = *(*values)[i];
  return texts;
}

std::u16string replaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  // The search resumes behind the inserted text. Without that, a replacement that contains `from`,
  // as in indented, would be found again without end.
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(GatewayStream, LinesAreKeyTextAndCrLfInSettingOrder) {
  EXPECT_EQ(streamOf(sample()),
            u"FUNC:of_total\r\nFILENAME:C:\\web\\total.htm\r\nPAGETITLE:Totals\r\nPAGESTYLE:form\r\nMETHOD:Post\r\n"
            u"LINKTEXT:Show\r\nINTERFACE:ISAPI\r\nURLPATH:/scripts\r\nINIFILE:C:\\web\\Zvweb.ini\r\nSECTION:shop\r\n");
  // An empty text still produces its line: the key, then the line end.
  EXPECT_EQ(StreamLine(GatewaySetting::Section, u""), u"SECTION:\r\n");
}

// One case: `saved` is written as a stream, changed by `transform`, loaded over `before`, and must
// come back equal to `saved`.
struct RoundTrip {
  const char* name;
  GatewayTexts saved;
  std::u16string (*transform)(std::u16string);
  GatewayTexts before;  // the settings the stream is loaded over
};

std::u16string same(std::u16string s) { return s; }
std::u16string lfOnly(std::u16string s) { return replaceAll(std::move(s), u"\r\n", u"\n"); }
// The wrong SECTION and METHOD values stand ahead of the FUNC line, and the result must still be
// "shop" and "Post".
std::u16string textBefore(std::u16string s) { return u"junk SECTION:wrong\r\nMETHOD:Get\r\n" + s; }
// substr(5) drops the leading "FUNC:", which is put back behind the junk, so the first line reads
// "SECTION:wrong junkFUNC:of_total" and the key must be found in mid-line.
std::u16string textBeforeOnItsLine(std::u16string s) { return u"SECTION:wrong junkFUNC:" + s.substr(5); }
std::u16string indented(std::u16string s) { return u" \t" + replaceAll(std::move(s), u"\r\n", u"\r\n  \t "); }
// Keeps the FUNC line first, since nothing is read before it, then moves LINKTEXT to SECTION ahead
// of FILENAME to METHOD. The +2 steps over the CR LF that ends the FUNC line.
std::u16string shuffled(std::u16string s) {
  std::size_t cut = s.find(u"LINKTEXT:");
  return s.substr(0, s.find(u"\r\n") + 2) + s.substr(cut) + s.substr(s.find(u"\r\n") + 2, cut - s.find(u"\r\n") - 2);
}

// One title holds keys in mid-value and the link text starts with one, giving the line
// "LINKTEXT:URLPATH:/elsewhere". Only the key at the start of the line may count.
GatewayTexts withValueHoldingKeys() {
  GatewayTexts texts = sample();
  texts[index(GatewaySetting::PageTitle)] = u"Use SECTION:x and FUNC:y";
  texts[index(GatewaySetting::LinkText)] = u"URLPATH:/elsewhere";
  return texts;
}

GatewayTexts allEmpty() { return GatewayTexts{}; }

TEST(GatewayStream, RoundTrips) {
  const RoundTrip cases[] = {
      {"plain", sample(), same, {}},
      {"empty values over empty defaults", allEmpty(), same, {}},
      {"line feeds only", sample(), lfOnly, {}},
      {"text before the first FUNC line", sample(), textBefore, {}},
      {"text before FUNC on its own line", sample(), textBeforeOnItsLine, {}},
      {"blanks before the keys", sample(), indented, {}},
      {"lines in another order", sample(), shuffled, {}},
      {"values holding other keys' text", withValueHoldingKeys(), same, {}},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load(c.transform(streamOf(c.saved)), c.before), c.saved);
  }
}

// Loading ten empty values over a filled set clears the function name alone; the other nine
// settings keep the sample's texts.
TEST(GatewayStream, EmptyValuesKeepSettingsButAnEmptyFunctionEmptiesIt) {
  GatewayTexts empty{};
  GatewayTexts loaded = load(streamOf(empty), sample());
  GatewayTexts expected = sample();
  expected[index(GatewaySetting::FunctionName)].clear();
  EXPECT_EQ(loaded, expected);
}

TEST(GatewayStream, ALineFeedInsideATextEndsItsValue) {
  GatewayTexts texts = sample();
  // StreamLine writes the line feed unescaped, so the stream holds "PAGETITLE:two", then
  // "PAGESTYLE:lines" as if it were a setting.
  texts[index(GatewaySetting::PageTitle)] = u"two\nPAGESTYLE:lines";
  GatewayTexts loaded = load(streamOf(texts));
  EXPECT_EQ(loaded[index(GatewaySetting::PageTitle)], u"two");
  // The rest is a line of its own; the later PAGESTYLE line still wins.
  EXPECT_EQ(loaded[index(GatewaySetting::PageStyle)], u"form");
}

TEST(GatewayStream, NothingIsReadWithoutAFuncLineAndOddByteCountsAreRefused) {
  std::u16string stream = u"SECTION:shop\r\nTITLE:x\r\n";
  auto values = ReadGatewayStream(stream.data(), stream.size() * 2);
  ASSERT_TRUE(values);
  for (const auto& value : *values)
    EXPECT_FALSE(value.has_value());
  // Seven bytes can't be a whole number of two-byte characters, so the answer is no result at all,
  // unlike the empty result above.
  EXPECT_FALSE(ReadGatewayStream(stream.data(), 7).has_value());
  // A null pointer with a zero count is an empty stream, not an error.
  EXPECT_TRUE(ReadGatewayStream(nullptr, 0).has_value());
}

TEST(GatewayStream, AHundredThousandCharacterValueRoundTrips) {
  GatewayTexts texts = sample();
  texts[index(GatewaySetting::PageTitle)] = std::u16string(100000, u'x');
  EXPECT_EQ(load(streamOf(texts)), texts);
}

}  // namespace
