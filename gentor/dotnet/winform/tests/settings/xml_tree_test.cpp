// The desktop target's element tree: serialising and parsing.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "settings/XmlTree.h"

namespace {

TEST(XmlTree, SerialisesIndentedElementsWithEscapedText) {
  XmlElement root(u"r");
  root.Attributes.emplace_back(u"Type", u"a\"b");
  // Each character shows one rule: markup characters become entities, the quote stays as it is in
  // element text but not in an attribute, CR becomes &#13; so that it survives parsing, LF and tab
  // stay literal, and U+0001 is dropped because XML 1.0 cannot carry it.
  root.AddText(u"t", u"x<&>\"\r\n\t\x01y");
  root.Add(u"empty");
  root.Add(u"list").AddText(u"i", u"1");
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
            "<r Type=\"a&quot;b\">\r\n"
            "  <t>x&lt;&amp;&gt;\"&#13;\n\ty</t>\r\n"
            "  <empty/>\r\n"
            "  <list>\r\n"
            "    <i>1</i>\r\n"
            "  </list>\r\n"
            "</r>\r\n",
            Narrow(SerializeXml(root, u"UTF-16")));
}

TEST(XmlTree, ParsesWhatItWrites) {
  XmlElement root(u"r");
  // The text contains "&#;", which would be a malformed reference if the ampersand were not
  // escaped, and a leading and a trailing blank that must not be trimmed.
  root.AddText(u"t", u" a\r\nb &#; ");
  root.Add(u"deep").Add(u"deeper").AddText(u"x", u"]]>");
  std::optional<XmlElement> read = ParseXml(SerializeXml(root, u"UTF-16"));
  ASSERT_TRUE(read);
  EXPECT_EQ(" a\r\nb &#; ", Narrow(read->Children[0].Text));
  EXPECT_EQ("]]>", Narrow(read->Children[1].Children[0].Children[0].Text));
  EXPECT_TRUE(read->Text.empty()) << "layout between elements is not content";
}

TEST(XmlTree, AcceptsAndRefuses) {
  // The first row gathers what is accepted: a byte-order mark, a comment, both quote styles, CDATA
  // and both kinds of character reference. Its text is the CDATA part "<x>" followed by 0x41 = A
  // and 66 = B.
  struct Case {
    const char16_t* text;
    bool accepted;
  } cases[] = {
      {u"\xFEFF<?xml version='1.0'?><!-- c --><a b='1' c=\"&lt;\"><![CDATA[<x>]]>&#x41;&#66;</a>", true},
      {u"<a/>  ", true},
      {u"", false},
      {u"<a>", false},
      {u"<a></b>", false},
      {u"<a/><b/>", false},
      {u"text<a/>", false},
      {u"<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>", false},
      {u"<a>&unknown;</a>", false},
      {u"<a>&#0;</a>", false},
      {u"<a>&#xD800;</a>", false},
      {u"<a b='1'c='2'/>", false},
      {u"<a b=1/>", false},
      {u"<a><!-- open</a>", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.accepted, ParseXml(c.text).has_value()) << Narrow(c.text);
  std::optional<XmlElement> a = ParseXml(cases[0].text);
  ASSERT_TRUE(a);
  EXPECT_EQ("<x>AB", Narrow(a->Text));
}

TEST(XmlTree, NestingIsBounded) {
  auto nested = [](std::size_t depth) {
    std::u16string text;
    for (std::size_t i = 0; i < depth; ++i)
      text += u"<e>";
    for (std::size_t i = 0; i < depth; ++i)
      text += u"</e>";
    return text;
  };
  // The limit is inclusive: kXmlMaxDepth nested elements parse and one more is refused.
  EXPECT_TRUE(ParseXml(nested(kXmlMaxDepth)));
  EXPECT_FALSE(ParseXml(nested(kXmlMaxDepth + 1)));
  EXPECT_FALSE(ParseXml(nested(10000)));
}

TEST(XmlTree, SerialisesAMegabyteDocument) {
  XmlElement root(u"r");
  // Each line takes about 61 UTF-16 units, so 20000 of them give some 1.2 million.
  for (int i = 0; i < 20000; ++i)
    root.AddText(u"string", u"C:\\projects\\shop\\library-number-" + Wide(std::to_string(i)) + u".zvl");
  std::u16string text = SerializeXml(root, u"UTF-16");
  EXPECT_GT(text.size(), 1000000u);
  std::optional<XmlElement> read = ParseXml(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(20000u, read->Children.size());
}

}  // namespace
