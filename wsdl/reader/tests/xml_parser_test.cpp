#include "XMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text)
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Writes every event as one line of text.
class Recorder : public WMXMLEventHandler {
public:
  std::vector<std::string> events;
  void StartDocument() override { events.push_back("start-document"); }
  void EndDocument() override { events.push_back("end-document"); }
  void StartElement(const std::u16string& ns, const std::u16string& local, const std::u16string& qname,
                    const WMXMLAttributeMap& attributes) override {
    std::string line = "start {" + Narrow(ns) + "}" + Narrow(local) + " " + Narrow(qname);
    std::vector<std::string> keyed;
    for (const WMXMLAttribute& attribute : attributes)
      keyed.push_back(" [" + Narrow(attributes.KeyOf(attribute)) + "=" + Narrow(attribute.value) + "]");
    std::sort(keyed.begin(), keyed.end());
    for (const std::string& text : keyed)
      line += text;
    events.push_back(line);
  }
  bool EndElement(const std::u16string&, const std::u16string& local, const std::u16string&) override {
    events.push_back("end " + Narrow(local));
    return true;
  }
  void Characters(const std::u16string& text) override { events.push_back("text " + Narrow(text)); }
  void Error(int32_t line) override { events.push_back("error " + std::to_string(line)); }
  void ProcessingInstruction(const std::u16string& target, const std::u16string& data) override {
    events.push_back("pi " + Narrow(target) + " " + Narrow(data));
  }
  void StartPrefixMapping(const std::u16string& prefix, const std::u16string& uri) override {
    events.push_back("map " + Narrow(prefix) + "=" + Narrow(uri));
  }
  void EndPrefixMapping(const std::u16string& prefix) override { events.push_back("unmap " + Narrow(prefix)); }
  void RestorePrefixMapping(const std::u16string& prefix, const std::u16string& uri) override {
    events.push_back("restore " + Narrow(prefix) + "=" + Narrow(uri));
  }
};

std::vector<std::string> Events(const std::string& document) {
  Recorder recorder;
  WMXMLParser parser;
  parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), &recorder);
  return recorder.events;
}

// The line of the syntax error, or 0 when the document parses.
int32_t ErrorLine(const std::string& document) {
  Recorder recorder;
  WMXMLParser parser;
  try {
    parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), &recorder);
  } catch (int32_t line) {
    EXPECT_EQ(recorder.events.back(), "error " + std::to_string(line));
    return line;
  }
  return 0;
}

}  // namespace

TEST(XMLParser, Utf16LittleEndianEmptyElement) {
  const unsigned char bytes[] = {0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0};
  Recorder recorder;
  WMXMLParser parser;
  parser.Parse(bytes, sizeof bytes, &recorder);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start-document", "map =", "start {}a a", "end a", "unmap ",
                                                        "end-document"}));
}

TEST(XMLParser, Utf16BigEndianAndUtf8Mark) {
  const unsigned char big[] = {0xFE, 0xFF, 0, '<', 0, 'b', 0, '/', 0, '>'};
  Recorder recorder;
  WMXMLParser parser;
  parser.Parse(big, sizeof big, &recorder);
  EXPECT_EQ(recorder.events[2], "start {}b b");
  EXPECT_EQ(Events("\xEF\xBB\xBF<c/>")[2], "start {}c c");
}

TEST(XMLParser, CharacterDataArrivesOnceAfterTheChildren) {
  EXPECT_EQ(Events("<a>x<b/>y</a>"),
            (std::vector<std::string>{"start-document", "map =", "start {}a a", "start {}b b", "end b",
                                      "text xy", "end a", "unmap ", "end-document"}));
}

TEST(XMLParser, ReferencesCDataCommentsAndInstructions) {
  auto events = Events("<?xml version=\"1.0\"?><!-- c --><!DOCTYPE a [<!ENTITY x \"y\">]>"
                       "<a t='&quot;&apos;'>&lt;&#65;&#x42;<![CDATA[<&>]]><?go now?></a>trailing");
  EXPECT_EQ(events[1], "pi xml version=\"1.0\"");
  EXPECT_EQ(events[3], "start {}a a [at=\"']");
  EXPECT_EQ(events[4], "pi go now");
  EXPECT_EQ(events[5], "text <AB<&>");
}

TEST(XMLParser, NamespacesKeysAndScopes) {
  auto events = Events(
      "<r xmlns='urn:d' xmlns:p='urn:p' a='1' p:b='2'>"
      "<p:c xmlns:p='urn:q'/><e xmlns='urn:e'/></r>");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "start-document", "map =urn:d", "map =urn:d", "map p=urn:p",
                        "start {urn:d}r r [urn:dra=1] [urn:pb=2]",
                        // the child redeclares p; the parent's binding comes back afterwards
                        "map =urn:d", "map p=urn:q", "start {urn:q}c p:c", "end c", "restore p=urn:p",
                        // a new default namespace is announced and withdrawn around its element
                        "map =urn:e", "map =urn:e", "map p=urn:p", "start {urn:e}e e", "end e", "unmap ",
                        "end r", "unmap ", "unmap ", "unmap p", "end-document"}));
  // The xml prefix needs no declaration.
  EXPECT_EQ(Events("<a xml:lang='en'/>")[2], "start {}a a [http://www.w3.org/XML/1998/namespacelang=en]");
}

TEST(XMLParser, AnnotationWithUndeclaredPrefixIsForgiven) {
  auto events = Events("<r><xsd:annotation><xsd:documentation>d</xsd:documentation></xsd:annotation></r>");
  EXPECT_EQ(events[3], "start {} xsd:annotation");
  EXPECT_EQ(events[4], "start {} xsd:documentation");
  EXPECT_EQ(ErrorLine("<r><xs:annotation/></r>"), 1);
}

TEST(XMLParser, SyntaxErrorsCarryTheirLine) {
  struct Case { const char* document; int32_t line; };
  const Case cases[] = {
      {"<a></b>", 1},
      {"<p:a xmlns:p='u'></a>", 1},           // the end tag must repeat the prefix
      {"<a x='1' x='2'/>", 1},
      {"<a>&#X41;</a>", 1},                    // only a lower-case x
      {"<a>&nbsp;</a>", 1},
      {"<a>&#;</a>", 1},
      {"<a>]]></a>", 1},
      {"<q:a/>", 1},                           // undeclared prefix
      {"<a>\r\n<b>\r\n<c></b></a>", 3},
      {"<a>\r<b>\r\r</a>", 4},
      {"", 1},
      {"text", 1},
      {"<a><!-- x -- y --></a>", 1},
      {"<a", 1},
      {"<a>", 1},
      {"<a b='<'/>", 1},
      {"<a>\xC3\x28</a>", 1},                  // the text ends at the bad sequence
      {"<a><![CDATA[\x01]]></a>", 1},
      {"<a>&#x110000;</a>", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorLine(c.document), c.line) << c.document;
}

TEST(XMLParser, NestingDepthIsCapped) {
  std::string deep;
  for (int i = 0; i < WMXMLParser::kMaxDepth; ++i)
    deep += "<a>";
  for (int i = 0; i < WMXMLParser::kMaxDepth; ++i)
    deep += "</a>";
  EXPECT_EQ(ErrorLine(deep), 0);
  EXPECT_EQ(ErrorLine("<a>" + deep + "</a>"), 1);
}

TEST(XMLParser, CharacterReferencesBeyondUnitsBecomePairs) {
  Recorder recorder;
  WMXMLParser parser;
  std::string document = "<a>&#x1F600;</a>";
  parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), nullptr);
  ASSERT_NE(parser.Root(), nullptr);
  EXPECT_EQ(parser.Root()->text, u"\U0001F600");
}
