// The property stream writers through a stream that keeps its bytes, and back through the reader.
#include <gtest/gtest.h>

#include <cstring>

#include "BytesStream.h"
#include "PropertyReader.h"
#include "PropertyVersion.h"
#include "PropertyWriter.h"

namespace {

TEST(PropertyWriter, LinesAsStored) {
  BytesStream s;
  // A null text is written like an empty one: the key, the colon and the line end, with nothing
  // between.
  EXPECT_TRUE(WritePropertyText(&s, u"TargetName", nullptr));
  // The value 2 is stored as 0, while the 1 on the next line is stored as 1; a flag is not written
  // as "any nonzero value".
  EXPECT_TRUE(WritePropertyBool(&s, u"Flag", 2));
  EXPECT_TRUE(WritePropertyBool(&s, u"On", 1));
  EXPECT_TRUE(WritePropertyInt(&s, u"Style", -5));
  EXPECT_TRUE(WritePropertyList(&s, u"None", {}));
  // The count comes on the key's line and each item takes a line of its own. A CR or LF inside an
  // item would break that layout, so each becomes a space and "b\r\nc" is stored as "b  c".
  EXPECT_TRUE(WritePropertyList(&s, u"Files", {u"a", u"", u"b\r\nc"}));
  EXPECT_EQ(u"TargetName:\r\nFlag:0\r\nOn:1\r\nStyle:-5\r\nNone:0\r\nFiles:3\r\na\r\n\r\nb  c\r\n", s.Text());
}

TEST(PropertyWriter, WhatIsWrittenReadsBack) {
  BytesStream s;
  ASSERT_TRUE(WritePropertyText(&s, u"Value", u"line one\r\nline two"));
  // Empty items at both ends are the hard case: only the count 3 tells the reader that those blank
  // lines belong to the list.
  ASSERT_TRUE(WritePropertyList(&s, u"Files", {u"", u"x", u""}));
  ASSERT_TRUE(WritePropertyBool(&s, u"After", 1));
  std::u16string text = s.Text();
  PropertyReader r(text);
  std::u16string value;
  std::vector<std::u16string> items;
  std::int32_t after = 0;
  ASSERT_TRUE(r.Text(u"Value", value));
  EXPECT_EQ(u"line one  line two", value);
  ASSERT_TRUE(r.List(u"Files", items));
  EXPECT_EQ((std::vector<std::u16string>{u"", u"x", u""}), items);
  ASSERT_TRUE(r.Bool(u"After", after)) << "the key after a list with empty items still matches";
  EXPECT_EQ(1, after);
}

TEST(PropertyWriter, VersionBlockRoundTrip) {
  VersionProperties version;
  version.Texts[0] = u"Shop";
  version.Texts[4] = u"2.1.0.7";
  for (int i = 0; i < 4; ++i) {
    version.AssemblyVersion[i] = i + 1;
    version.ProductVersion[i] = 10 + i;
    // The file version runs 0, -1, -2, -3, so the sign has to survive the round trip too.
    version.FileVersion[i] = -i;
  }
  BytesStream s;
  ASSERT_EQ(ZV_OK, WriteVersionProperties(&s, version));
  std::u16string text = s.Text();
  EXPECT_EQ(0u, text.find(u"ProductName:Shop\r\nCompanyName:\r\n"));
  EXPECT_NE(std::u16string::npos, text.find(u"FileVersionString:\r\nAssemblyVersionMajor:1\r\n"));
  PropertyReader r(text);
  VersionProperties back;
  ASSERT_EQ(ZV_OK, ReadVersionProperties(r, back));
  // Nothing may be left over, or the reader and the writer would disagree on how many lines a
  // version block has.
  EXPECT_TRUE(r.Rest().empty());
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(version.Texts[i], back.Texts[i]);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(version.AssemblyVersion[i], back.AssemblyVersion[i]);
    EXPECT_EQ(version.ProductVersion[i], back.ProductVersion[i]);
    EXPECT_EQ(version.FileVersion[i], back.FileVersion[i]);
  }

  // The keys have to come in the written order: the two texts are read, then "Other" stands where
  // the third key is expected and the read fails.
  PropertyReader partial(u"ProductName:P\r\nCompanyName:C\r\nOther:1\r\n");
  VersionProperties some;
  EXPECT_EQ(ZV_FAIL, ReadVersionProperties(partial, some));
  EXPECT_EQ(u"C", some.Texts[1]) << "values before the first mismatch stay read";
}

TEST(PropertyWriter, AShortWriteStops) {
  BytesStream s(10);  // five characters
  EXPECT_FALSE(WritePropertyText(&s, u"ServerName", u"localhost"));
  EXPECT_EQ(u"Serve", s.Text()) << "what was written stays";
  // Thirty bytes hold 15 characters. "ProductName:\r\n" takes 14 of them, so the write breaks off
  // one character into the second line and the failure has to travel up through the whole block.
  BytesStream v(30);
  EXPECT_EQ(ZV_FAIL, WriteVersionProperties(&v, VersionProperties()));
}

}  // namespace
