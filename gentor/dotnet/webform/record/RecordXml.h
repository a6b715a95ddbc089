// The small XML document of the deployed-information record: a tree of elements and text nodes
// read from UTF-8 bytes, and the escaping the writer needs. The reader knows the five predefined
// entities and character references; it refuses a document type declaration (so no entity can
// pull in a file or grow the text), malformed UTF-8, and nesting deeper than kMaxDepth.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RecordXmlNode {
  bool IsText = false;
  std::u16string Name;   // an element's name
  std::u16string Value;  // a text node's text
  std::vector<std::pair<std::u16string, std::u16string>> Attributes;
  std::vector<RecordXmlNode> Children;

  // The attribute's value; the empty text when the element has none.
  std::u16string Attribute(std::u16string_view name) const;
};

constexpr int kRecordXmlMaxDepth = 64;

// The document's root element; false when the bytes are no well-formed document of one root.
// Text nodes of white space alone between elements are dropped, as a DOM loader drops them.
bool ParseRecordXml(std::string_view utf8, RecordXmlNode& root);

// UTF-16 text as UTF-8; text escaped for element content or a double-quoted attribute value.
std::string RecordUtf8(std::u16string_view text);
std::string RecordEscape(std::u16string_view text);
