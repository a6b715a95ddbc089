// The property stream reader on stored texts, including texts written by older versions.
#include <gtest/gtest.h>

#include "PropertyLine.h"
#include "PropertyReader.h"

namespace {

TEST(PropertyReader, TextBoolIntInOrder) {
  // The keys are asked for below in the order they are stored, as each read moves the position
  // past its line. The text after -42 is there to show that a number ends at the first character
  // that is no digit.
  PropertyReader r(u"Name:shop\r\nEmpty:\r\nFlag:1\r\nOff:2\r\nCount:-42 items\r\n");
  std::u16string text = u"x";
  std::int32_t flag = 7, off = 7, count = 0;
  ASSERT_TRUE(r.Text(u"Name", text));
  EXPECT_EQ(u"shop", text);
  // A key with an empty value is a hit, and it overwrites the text read before.
  ASSERT_TRUE(r.Text(u"Empty", text));
  EXPECT_EQ(u"", text);
  ASSERT_TRUE(r.Bool(u"Flag", flag));
  EXPECT_EQ(1, flag);
  ASSERT_TRUE(r.Bool(u"Off", off));
  EXPECT_EQ(0, off) << "only a leading 1 is true";
  ASSERT_TRUE(r.Int(u"Count", count));
  EXPECT_EQ(-42, count);
  EXPECT_TRUE(r.Rest().empty());
}

TEST(PropertyReader, AMissConsumesNothing) {
  const struct {
    const char16_t* text;
    const char16_t* key;
  } cases[] = {
      {u"Other:1\r\n", u"Name"},       // a different key
      {u"Name:no line end", u"Name"},  // no CR LF
      {u"Nam", u"Name"},               // text shorter than the key
      {u"Name", u"Name"},              // the key alone
  };
  for (const auto& c : cases) {
    PropertyReader r(c.text);
    std::u16string value = u"kept";
    std::int32_t number = 5;
    std::vector<std::u16string> items{u"kept"};
    EXPECT_FALSE(r.Text(c.key, value)) << c.text[0];
    EXPECT_FALSE(r.Int(c.key, number));
    EXPECT_FALSE(r.List(c.key, items));
    // The position stays at the start after three failed reads of different kinds, which is what
    // lets a caller pass over an optional key and try the next one on the same line.
    EXPECT_EQ(0u, r.Position());
    EXPECT_EQ(u"kept", value);
    EXPECT_EQ(5, number);
  }
  // Here the key matches and only the value is unusable, yet the line is not consumed either.
  PropertyReader notANumber(u"Count:abc\r\n");
  std::int32_t number = 5;
  EXPECT_FALSE(notANumber.Int(u"Count", number));
  EXPECT_EQ(0u, notANumber.Position());
}

// The key "Name" covers four characters, the L is skipped where the colon would be, and "ong:x" is
// left. A key that begins another key therefore matches that one's line too, so reads must follow
// the stored order.
TEST(PropertyReader, APrefixOfTheStoredKeyMatches) {
  PropertyReader r(u"NameLong:x\r\n");
  std::u16string value;
  ASSERT_TRUE(r.Text(u"Name", value));
  EXPECT_EQ(u"ong:x", value) << "the character after the key is skipped unchecked";
}

TEST(PropertyReader, Lists) {
  std::vector<std::u16string> items{u"kept"};
  PropertyReader none(u"L:0\r\nNext:1\r\n");
  ASSERT_TRUE(none.List(u"L", items));
  EXPECT_TRUE(items.empty());
  // Reading Next straight after a list shows that the list took exactly its own lines.
  std::int32_t next = 0;
  EXPECT_TRUE(none.Bool(u"Next", next));

  // An empty item is an item: the count is read exactly, and the key after the list still matches.
  PropertyReader withEmpty(u"L:3\r\na\r\n\r\nc\r\nNext:1\r\n");
  ASSERT_TRUE(withEmpty.List(u"L", items));
  EXPECT_EQ((std::vector<std::u16string>{u"a", u"", u"c"}), items);
  EXPECT_TRUE(withEmpty.Bool(u"Next", next));

  // A negative count is taken as 0: the read succeeds and empties the list.
  PropertyReader negative(u"L:-3\r\n");
  ASSERT_TRUE(negative.List(u"L", items));
  EXPECT_TRUE(items.empty());

  items = {u"kept"};
  // One item too few, a huge count with no items, a count too large for 32 bits, and an item
  // without its line end, which does not count as a line. Each refusal leaves the position and the
  // old items alone.
  for (const char16_t* text : {u"L:2\r\na\r\n", u"L:2147483647\r\n", u"L:99999999999999\r\na\r\n", u"L:1\r\na"}) {
    PropertyReader tooMany(text);
    EXPECT_FALSE(tooMany.List(u"L", items)) << "a count beyond the lines left is not taken";
    EXPECT_EQ(0u, tooMany.Position());
    EXPECT_EQ(std::vector<std::u16string>{u"kept"}, items);
  }
}

TEST(PropertyReader, IntegersSaturate) {
  // Leading blanks and a sign are allowed, and reading stops at the first character that is no
  // digit. Values out of range stick at the nearest limit; without a digit the parse fails, and
  // the 0 in the table is then not compared.
  const struct {
    const char16_t* text;
    bool ok;
    std::int32_t value;
  } cases[] = {{u"0", true, 0},           {u"  +17x", true, 17},          {u"-2147483648", true, INT32_MIN},
               {u"99999999999", true, INT32_MAX}, {u"-99999999999", true, INT32_MIN}, {u"", false, 0},
               {u"-", false, 0},          {u" x1", false, 0}};
  for (const auto& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(c.ok, PropertyReader::ParseInt(c.text, value)) << std::u16string(c.text).size();
    if (c.ok) {
      EXPECT_EQ(c.value, value);
    }
  }
}

// The reader ends a value at CR LF, so a line break kept inside one would cut it short and leave
// the rest to be taken for the next key.
TEST(PropertyLine, LineBreaksInAValueBecomeBlanks) {
  // Each CR and each LF becomes one blank, so CR LF gives two and the length stays at 6.
  EXPECT_EQ(u"a b  c", PropertyLineText(u"a\rb\r\nc"));
  EXPECT_EQ(u"plain", PropertyLineText(u"plain"));
}

}  // namespace
