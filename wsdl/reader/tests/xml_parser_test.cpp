/*
 * Feeds byte strings to WMXMLParser and compares the callbacks it makes, written as lines of text.
 * One recorder notes every event in ASCII, the other keeps names and texts in UTF-8, and small
 * helpers run a parse and return either the events or the line of a syntax error. Such an error
 * reaches the handler through Error and the caller as a thrown int32_t. The parser also keeps a
 * tree, read through Root(), for callers that pass no handler. Later tests cover encodings, cut
 * documents, depth limits and large inputs.
 */
#include "TextConversions.h"
#include "XMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every unit from 0x80 up becomes one question mark, so a surrogate pair gives two. Tests that
// care about such characters use FullRecorder.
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
    // Sorting makes the line independent of the order in which the map yields its attributes. Each
    // text already starts with a space, so they can simply be joined.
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

// Writes the events of a document with its texts in UTF-8, so that nothing beyond ASCII is lost.
class FullRecorder : public WMXMLEventHandler {
public:
  // The start and end of the document, prefix mappings and errors are not recorded here, so the
  // first entry is the first instruction, element or text.
  std::vector<std::string> events;
  static std::string Utf8(const std::u16string& text) {
    std::string out;
    WStringToLenientUtf8(text, out);
    return out;
  }
  void StartElement(const std::u16string& ns, const std::u16string&, const std::u16string& qname,
                    const WMXMLAttributeMap& attributes) override {
    std::string line = "start {" + Utf8(ns) + "}" + Utf8(qname);
    // The attributes stay in map order, which is enough because the documents compared through
    // this recorder have at most one that is not a namespace declaration.
    for (const WMXMLAttribute& attribute : attributes)
      line += " [" + Utf8(attributes.KeyOf(attribute)) + "=" + Utf8(attribute.value) + "]";
    events.push_back(line);
  }
  bool EndElement(const std::u16string&, const std::u16string&, const std::u16string& qname) override {
    events.push_back("end " + Utf8(qname));
    return true;
  }
  void Characters(const std::u16string& text) override { events.push_back("text " + Utf8(text)); }
  void ProcessingInstruction(const std::u16string& target, const std::u16string& data) override {
    events.push_back("pi " + Utf8(target) + " " + Utf8(data));
  }
};

// The events of bytes, or the line of the syntax error as "error N".
std::vector<std::string> FullEvents(const std::string& bytes) {
  FullRecorder recorder;
  WMXMLParser parser;
  try {
    parser.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &recorder);
  } catch (int32_t line) {
    // Events seen before the error are dropped, so the first entry alone tells a failed parse from
    // a good one.
    return {"error " + std::to_string(line)};
  }
  return recorder.events;
}

// The UTF-16 form of a UTF-8 text, with a byte order mark.
std::string Utf16(const std::string& utf8, bool little) {
  std::u16string units;
  // The lenient decoder lets a lone surrogate through, so that case can be built in UTF-16 as
  // well.
  LenientUtf8ToWString(utf8, units);
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : units) {
    char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    // Building a string from two chars keeps zero bytes: the letter a becomes 61 00 or 00 61.
    // Appended as a C string, the zero would end the text.
    bytes += little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// A syntax error is not caught here, so the thrown line number fails the calling test.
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
    // Error must be the last callback: neither the pending end tags nor the end of the document
    // may follow it.
    EXPECT_EQ(recorder.events.back(), "error " + std::to_string(line));
    return line;
  }
  // Lines count from 1, even for an empty document, so 0 is free to mean success.
  return 0;
}

}  // namespace

TEST(XMLParser, Utf16LittleEndianEmptyElement) {
  const unsigned char bytes[] = {0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0};
  Recorder recorder;
  WMXMLParser parser;
  parser.Parse(bytes, sizeof bytes, &recorder);
  // The root announces and withdraws an empty default namespace although it declares none.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start-document", "map =", "start {}a a", "end a", "unmap ",
                                                        "end-document"}));
}

TEST(XMLParser, Utf16BigEndianAndUtf8Mark) {
  const unsigned char big[] = {0xFE, 0xFF, 0, '<', 0, 'b', 0, '/', 0, '>'};
  Recorder recorder;
  WMXMLParser parser;
  parser.Parse(big, sizeof big, &recorder);
  // Entry 2 is the root's start, after the start of the document and the default mapping.
  EXPECT_EQ(recorder.events[2], "start {}b b");
  EXPECT_EQ(Events("\xEF\xBB\xBF<c/>")[2], "start {}c c");
}

TEST(XMLParser, CharacterDataArrivesOnceAfterTheChildren) {
  // The x and y around the child arrive as one text just before the end tag, so a handler cannot
  // tell where in the text the child stood.
  EXPECT_EQ(Events("<a>x<b/>y</a>"),
            (std::vector<std::string>{"start-document", "map =", "start {}a a", "start {}b b", "end b",
                                      "text xy", "end a", "unmap ", "end-document"}));
}

TEST(XMLParser, ReferencesCDataCommentsAndInstructions) {
  auto events = Events("<?xml version=\"1.0\"?><!-- c --><!DOCTYPE a [<!ENTITY x \"y\">]>"
                       "<a t='&quot;&apos;'>&lt;&#65;&#x42;<![CDATA[<&>]]><?go now?></a>trailing");
  // The XML declaration arrives as an ordinary instruction with the target xml. The comment and
  // the DOCTYPE give no event, so after the default mapping the root is entry 3.
  EXPECT_EQ(events[1], "pi xml version=\"1.0\"");
  EXPECT_EQ(events[3], "start {}a a [at=\"']");
  EXPECT_EQ(events[4], "pi go now");
  // References and CDATA join one text: <, A and B from the references, then <&> taken literally.
  // The word after the root does not make the parse fail.
  EXPECT_EQ(events[5], "text <AB<&>");
}

TEST(XMLParser, NamespacesKeysAndScopes) {
  auto events = Events(
      "<r xmlns='urn:d' xmlns:p='urn:p' a='1' p:b='2'>"
      "<p:c xmlns:p='urn:q'/><e xmlns='urn:e'/></r>");
  // The key of an unprefixed attribute is the element's namespace, the element's local name and
  // the attribute name: urn:d, r and a give urn:dra. A prefixed one uses only its own namespace
  // and name, as in urn:pb. An element with a declaration also announces bindings it inherits: p:c
  // declares only p, yet the default urn:d is announced again.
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
  // The namespace and the local name are both empty here, so a handler can recognise the element
  // only by its qualified name. The same element with the prefix xs is an error, as the last check
  // shows.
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
  // One level more than the cap fails. Everything stands on one line, so the reported line is 1.
  EXPECT_EQ(ErrorLine("<a>" + deep + "</a>"), 1);
}

TEST(XMLParser, CharacterReferencesBeyondUnitsBecomePairs) {
  Recorder recorder;
  WMXMLParser parser;
  std::string document = "<a>&#x1F600;</a>";
  // A null handler is allowed, and the result is then read from the tree. 0x1F600 less 0x10000 is
  // 0xF600, whose upper and lower ten bits, 0x3D and 0x200, give the units D83D and DE00.
  parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), nullptr);
  ASSERT_NE(parser.Root(), nullptr);
  EXPECT_EQ(parser.Root()->text, u"\U0001F600");
}

TEST(XMLParser, EveryEncodingGivesTheSameEvents) {
  // Names, attribute values and texts beyond ASCII, a character beyond U+FFFF, every kind of
  // line end, and a reference to CR (which stays).
  const std::string documents[] = {
      "<?xml version='1.0'?>\r\n<caf\xC3\xA9 xmlns:p='urn:\xE2\x82\xAC' p:n\xC3\xA4me='\xF0\x9F\x98\x80\r\nx\ry'>"
      "\xD0\xB4\xD0\xB0\r\n<p:b>&#13;&#xE9;</p:b><![CDATA[\xE2\x82\xAC\r]]><?pi \xC3\xA9\r\n?></caf\xC3\xA9>",
      "<a>\xED\xA0\x80</a>",  // a lone surrogate, kept as it is
  };
  for (const std::string& document : documents) {
    auto events = FullEvents(document);
    // A failed parse gives a single entry. Without this check, the same error in all four
    // encodings would count as agreement.
    ASSERT_GT(events.size(), 2u) << events[0];
    EXPECT_EQ(FullEvents(Utf16(document, true)), events);
    EXPECT_EQ(FullEvents(Utf16(document, false)), events);
    EXPECT_EQ(FullEvents("\xEF\xBB\xBF" + document), events);
  }
  // Each CR LF or CR becomes one LF in texts, attribute values and instructions alike, while the
  // CR written as &#13; stays. The text before p:b and the CDATA after it arrive together, once
  // the child has ended.
  EXPECT_EQ(FullEvents(documents[0]),
            (std::vector<std::string>{
                "pi xml version='1.0'",
                "start {}caf\xC3\xA9 [urn:\xE2\x82\xACn\xC3\xA4me=\xF0\x9F\x98\x80\nx\ny]",
                "start {urn:\xE2\x82\xAC}p:b", "text \r\xC3\xA9", "end p:b",
                "pi pi \xC3\xA9\n", "text \xD0\xB4\xD0\xB0\n\xE2\x82\xAC\n", "end caf\xC3\xA9"}));
}

TEST(XMLParser, DocumentsCutShort) {
  struct Case { std::string bytes; std::string first; };
  // The same cut has two outcomes: inside an open element or tag it is an error on the line
  // reached, after the closed root it is ignored. The strings with a zero byte carry an explicit
  // length, since the literal would otherwise end there. The bytes 3D D8 are the high half of a
  // pair, D83D, without its low half.
  const Case cases[] = {
      // cut inside a multi-byte character: the text ends before it
      {"<a>\nx\ncaf\xC3", "error 3"},
      {"<a>\r\nx \xE2\x82", "error 2"},
      {"<a t='\xF0\x9F\x98", "error 1"},
      {"<caf\xC3", "error 1"},
      {"<a>\xC3\xA9</a>\xE2\x82", "start {}a"},  // after the root: nothing is missing
      // a U+0000 ends the text the same way
      {std::string("<a>x\0</a>", 9), "error 1"},
      {std::string("<a/>\0<", 6), "start {}a"},
      // UTF-16 cut in a surrogate pair or in a unit
      {Utf16("<a>x", true) + "\x3D\xD8", "error 1"},
      {Utf16("<a/>", false) + "\xD8", "start {}a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FullEvents(c.bytes)[0], c.first) << c.bytes;
}

TEST(XMLParser, MegabyteDocumentAtScale) {
  // 20,000 lines of elements with long texts and attributes beyond ASCII, ended by CR LF.
  const int rows = 20000;
  std::string words;
  for (int i = 0; i < 12; ++i)
    words += "na\xC3\xAFve \xE2\x82\xAC ";
  std::string document = "<table xmlns='urn:t' xmlns:x='urn:x'>\r\n";
  for (int i = 0; i < rows; ++i)
    document += "<row id='" + std::to_string(i) + "' x:k='\xC3\xA9\xE2\x82\xAC'>" + words + "&amp; " + std::to_string(i) +
                "</row>\r\n";
  document += "</table>";
  // A row with a five-digit number takes 179 bytes, 132 of them from words, so 20,000 rows come to
  // about 3.5 million bytes, above the 3,145,728 asked for.
  ASSERT_GT(document.size(), 3u << 20);

  class Counter : public WMXMLEventHandler {
  public:
    int elements = 0;
    std::u16string lastValue, lastText;
    void StartElement(const std::u16string&, const std::u16string&, const std::u16string&,
                      const WMXMLAttributeMap& attributes) override {
      ++elements;
      // The table element has no x:k, so the lookup may return null and the earlier value is kept.
      if (const WMXMLAttribute* k = attributes.find(u"urn:x", u"k"))
        lastValue = k->value;
    }
    void Characters(const std::u16string& text) override { lastText = text; }
  } counter;
  WMXMLParser parser;
  parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), &counter);
  EXPECT_EQ(counter.elements, rows + 1);
  EXPECT_EQ(counter.lastValue, u"\u00E9\u20AC");
  // The table ends last, so its text is the last one delivered: one LF after its start tag and one
  // after each row.
  EXPECT_EQ(counter.lastText, std::u16string(rows + 1, u'\n'));  // the table's own text
  ASSERT_NE(parser.Root(), nullptr);

  // A fault on the last line is reported there.
  document.replace(document.size() - 8, 8, "</tablx>");
  int32_t line = 0;
  try {
    parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), nullptr);
  } catch (int32_t thrown) {
    line = thrown;
  }
  EXPECT_EQ(line, rows + 2);
}

TEST(XMLParser, TenThousandDeepIsRejectedAtItsLine) {
  std::string deep;
  for (int i = 0; i < 10000; ++i)
    deep += "<d\xC3\xA9>\n";
  for (int i = 0; i < 10000; ++i)
    deep += "</d\xC3\xA9>\n";
  // Each start tag has its own line, so the line number equals the depth. The parser has to stop
  // at the first tag beyond the cap instead of reading on to the end.
  EXPECT_EQ(ErrorLine(deep), WMXMLParser::kMaxDepth + 1);
}

TEST(XMLParser, LongAttributeValuesAndTexts) {
  // A megabyte of mixed one- to four-byte characters, references and line ends, both as an
  // attribute value and as text, around every eight-byte step.
  std::string raw;
  std::u16string expected;
  const struct { const char* bytes; const char16_t* units; } pieces[] = {
      {"abc", u"abc"}, {"\xC3\xA9", u"\u00E9"}, {"\xE2\x82\xAC", u"\u20AC"}, {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"&amp;", u"&"}, {"\r\n", u"\n"}, {"\r", u"\n"}, {"&#x10000;", u"\U00010000"}, {"defghij", u"defghij"},
  };
  for (size_t i = 0; raw.size() < (1u << 20); ++i) {
    const auto& piece = pieces[(i * 5 + i / 7) % (sizeof pieces / sizeof pieces[0])];
    // Both strings grow piece by piece. This works because no piece starts with LF: a piece that
    // is a lone CR can never merge with the next one into a single line end.
    raw += piece.bytes;
    expected += piece.units;
  }
  // The raw text contains neither quotes nor a bare <, so it can stand inside both kinds of quotes
  // and as element text.
  const std::string document = "<a v='" + raw + "' w=\"" + raw + "\">" + raw + "</a>";
  class Keeper : public WMXMLEventHandler {
  public:
    std::u16string v, w, text;
    void StartElement(const std::u16string&, const std::u16string&, const std::u16string&,
                      const WMXMLAttributeMap& attributes) override {
      // The key joins the element name a and the attribute name v, after an empty namespace.
      v = attributes.find(u"", u"av")->value;
      w = attributes.find(u"", u"aw")->value;
    }
    // Assigns instead of appending, so a text delivered in several calls would lose its start and
    // fail the comparison.
    void Characters(const std::u16string& characters) override { text = characters; }
  } keeper;
  WMXMLParser parser;
  parser.Parse(reinterpret_cast<const unsigned char*>(document.data()), document.size(), &keeper);
  EXPECT_EQ(keeper.v, expected);
  EXPECT_EQ(keeper.w, expected);
  EXPECT_EQ(keeper.text, expected);
}
