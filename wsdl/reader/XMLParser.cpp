#include "XMLParser.h"

#include "TextConversions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The xml prefix is bound by the Namespaces recommendation itself, without a declaration.
constexpr char16_t kXmlPrefix[] = u"xml";
constexpr char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";

// Elements whose namespace faults are forgiven: documentation inside schemas is often pasted
// from elsewhere with prefixes nobody declared.
constexpr const char16_t* kLenientElements[] = {u"xsd:annotation", u"xsd:documentation"};

struct Entity {
  const char16_t* name;
  char16_t value;
};
constexpr Entity kEntities[] = {
    {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"apos", u'\''}, {u"quot", u'"'},
};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Letters beyond ASCII are accepted as they come: names in other scripts are legal XML.
bool IsNameStart(char16_t c) { return IsAsciiLetter(c) || c == u'_' || c == u':' || c >= 0x80; }
bool IsNameChar(char16_t c) { return IsNameStart(c) || IsDigit(c) || c == u'.' || c == u'-'; }
bool IsWhitespace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsXmlChar(char16_t c) { return c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r'; }

// XML end-of-line handling done once for the whole text: CR LF and a lone CR become LF.
// A U+0000 character ends the text.
void NormalizeLineEnds(std::u16string& text) {
  char16_t* begin = text.data();
  char16_t* end = begin + text.size();
  char16_t* first = std::find_if(begin, end, [](char16_t c) { return c == u'\r' || c == u'\0'; });
  char16_t* out = first;
  for (char16_t* in = first; in < end; ++in) {
    char16_t c = *in;
    if (c == u'\0')
      break;
    if (c == u'\r') {
      c = u'\n';
      if (in + 1 < end && in[1] == u'\n')
        ++in;
    }
    *out++ = c;
  }
  text.resize(static_cast<size_t>(out - begin));
}

void AppendCodePoint(std::u16string& out, char32_t value) {
  if (value <= 0xFFFF) {
    out += static_cast<char16_t>(value);
  } else {
    value -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (value >> 10));
    out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
  }
}

}  // namespace

void WMXMLParser::Parse(const unsigned char* bytes, size_t count, WMXMLEventHandler* handler) {
  handler_ = handler;
  hasRoot_ = false;
  // Sized once: the parse holds references into it while it descends.
  slots_.resize(kMaxDepth + 1);
  text_.clear();
  if (count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    bool little = bytes[0] == 0xFF;
    size_t units = count / 2;
    text_.resize(units - 1);
    for (size_t i = 1; i < units; ++i) {
      unsigned lo = bytes[2 * i + (little ? 0 : 1)], hi = bytes[2 * i + (little ? 1 : 0)];
      text_[i - 1] = static_cast<char16_t>(lo | (hi << 8));
    }
  } else {
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
      bytes += 3;
      count -= 3;
    }
    // Decoding stops at an invalid sequence; what came before it is parsed as the document.
    LenientUtf8BytesToWString(bytes, count, text_);
  }
  NormalizeLineEnds(text_);
  start_ = pos_ = text_.data();
  end_ = start_ + text_.size();

  if (handler_)
    handler_->StartDocument();
  for (;;) {
    SkipMisc();
    if (!LookingAt(u"<!DOCTYPE"))
      break;
    ReadDoctype();
  }
  if (Peek() != u'<')
    SyntaxError();
  ReadElement(nullptr, 1);
  hasRoot_ = true;
  SkipMisc();
  if (handler_)
    handler_->EndDocument();
}

int32_t WMXMLParser::LineAt(const char16_t* at) const {
  return 1 + static_cast<int32_t>(std::count(start_, at, u'\n'));
}

void WMXMLParser::SyntaxError() {
  int32_t line = LineAt(std::min(pos_, end_));
  if (handler_)
    handler_->Error(line);
  throw line;
}

bool WMXMLParser::LookingAt(const char16_t* text) const noexcept {
  const char16_t* p = pos_;
  for (; *text; ++text, ++p)
    if (p >= end_ || *p != *text)
      return false;
  return true;
}

void WMXMLParser::Expect(const char16_t* text) {
  if (!LookingAt(text))
    SyntaxError();
  pos_ += std::char_traits<char16_t>::length(text);
}

void WMXMLParser::SkipWhitespace() noexcept {
  while (pos_ < end_ && IsWhitespace(*pos_))
    ++pos_;
}

bool WMXMLParser::SkipMisc() {
  const char16_t* before = pos_;
  for (;;) {
    SkipWhitespace();
    if (LookingAt(u"<!--"))
      ReadComment();
    else if (LookingAt(u"<?"))
      ReadProcessingInstruction();
    else
      break;
  }
  return pos_ != before;
}

void WMXMLParser::ReadName(std::u16string& name) {
  if (!IsNameStart(Peek()))
    SyntaxError();
  const char16_t* from = pos_;
  while (pos_ < end_ && IsNameChar(*pos_))
    ++pos_;
  name.assign(from, pos_);
}

void WMXMLParser::ReadComment() {
  pos_ += 4;
  for (;;) {
    if (pos_ >= end_)
      SyntaxError();
    if (pos_[0] == u'-' && Peek(1) == u'-') {
      pos_ += 2;
      Expect(u">");
      return;
    }
    ++pos_;
  }
}

void WMXMLParser::ReadProcessingInstruction() {
  pos_ += 2;
  std::u16string target;
  ReadName(target);
  SkipWhitespace();
  const char16_t* from = pos_;
  while (!LookingAt(u"?>")) {
    if (pos_ >= end_)
      SyntaxError();
    ++pos_;
  }
  std::u16string data(from, pos_);
  pos_ += 2;
  if (handler_)
    handler_->ProcessingInstruction(target, data);
}

void WMXMLParser::ReadDoctype() {
  pos_ += 9;
  SkipWhitespace();
  std::u16string name;
  ReadName(name);
  // Declarations of an internal subset are passed over unread, each up to its own ">".
  for (;;) {
    if (pos_ >= end_)
      SyntaxError();
    if (LookingAt(u"<!")) {
      while (pos_ < end_ && *pos_ != u'>')
        ++pos_;
      if (pos_ >= end_)
        SyntaxError();
      ++pos_;
    } else if (*pos_++ == u'>') {
      return;
    }
  }
}

void WMXMLParser::ReadReference(std::u16string& out) {
  ++pos_;  // "&"
  if (Peek() == u'#') {
    ++pos_;
    bool hex = Peek() == u'x';  // only the lower-case x introduces the hexadecimal form
    if (hex)
      ++pos_;
    char32_t value = 0;
    int digits = 0;
    for (;; ++pos_, ++digits) {
      char16_t c = Peek();
      int digit = IsDigit(c) ? c - u'0'
                  : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                  : -1;
      if (digit < 0)
        break;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      if (value > 0x10FFFF)
        SyntaxError();  // no such character
    }
    if (digits == 0)
      SyntaxError();
    Expect(u";");
    AppendCodePoint(out, value);
    return;
  }
  std::u16string name;
  ReadName(name);
  const Entity* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                      [&](const Entity& e) { return name == e.name; });
  if (entity == std::end(kEntities))
    SyntaxError();
  Expect(u";");
  out += entity->value;
}

void WMXMLParser::ReadAttributeValue(std::u16string& out) {
  char16_t quote = Peek();
  if (quote != u'"' && quote != u'\'')
    SyntaxError();
  ++pos_;
  for (;;) {
    const char16_t* from = pos_;
    while (pos_ < end_ && *pos_ != quote && *pos_ != u'<' && *pos_ != u'&')
      ++pos_;
    out.append(from, pos_);
    char16_t c = Peek();
    if (c == quote) {
      ++pos_;
      return;
    }
    if (c == u'&')
      ReadReference(out);
    else
      SyntaxError();  // "<" or the end of the text
  }
}

void WMXMLParser::ReadCData(std::u16string& out) {
  pos_ += 9;
  const char16_t* from = pos_;
  while (!LookingAt(u"]]>")) {
    if (pos_ >= end_ || !IsXmlChar(*pos_))
      SyntaxError();
    ++pos_;
  }
  out.append(from, pos_);
  pos_ += 3;
}

WMXMLElement& WMXMLParser::ElementSlot(int depth) {
  std::unique_ptr<WMXMLElement>& slot = slots_[static_cast<size_t>(depth)];
  if (!slot)
    slot = std::make_unique<WMXMLElement>();
  WMXMLElement& element = *slot;
  element.namespaceURI.clear();
  element.localName.clear();
  element.qualifiedName.clear();
  element.text.clear();
  element.defaultNamespace.clear();
  element.prefixes.reset();
  element.attributes.keyedByQualifiedName = true;
  return element;
}

WMXMLAttribute& WMXMLParser::NextAttribute(std::vector<WMXMLAttribute>& attributes, size_t count) {
  if (count == attributes.size())
    attributes.emplace_back();
  WMXMLAttribute& attribute = attributes[count];
  attribute.namespaceURI.clear();
  attribute.localName.clear();
  attribute.qualifiedName.clear();
  attribute.elementLocalName.clear();
  attribute.elementNamespaceURI.clear();
  attribute.value.clear();
  return attribute;
}

bool WMXMLParser::HasDuplicateKeys(const WMXMLAttributeMap& attributes) {
  const std::vector<WMXMLAttribute>& items = attributes.items;
  if (items.size() < 2)
    return false;
  if (items.size() <= 16) {  // the usual few: compare in place, without building keys
    for (size_t i = 1; i < items.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (attributes.SameKey(items[i], items[j]))
          return true;
    return false;
  }
  std::vector<std::u16string> keys;
  for (const WMXMLAttribute& attribute : items)
    keys.push_back(attributes.KeyOf(attribute));
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

bool WMXMLParser::ProcessNamespaces(WMXMLElement& element, const WMXMLElement* parent) {
  static const std::shared_ptr<const WMPrefixMap> kNoPrefixes = std::make_shared<WMPrefixMap>();
  element.prefixes = parent ? parent->prefixes : kNoPrefixes;
  element.defaultNamespace = parent ? parent->defaultNamespace : std::u16string();
  std::vector<WMXMLAttribute>& attributes = element.attributes.items;

  // Declarations leave the attribute list; a declaring element gets a map of its own.
  std::shared_ptr<WMPrefixMap> declared;
  size_t kept = 0;
  for (size_t i = 0; i < attributes.size(); ++i) {
    const std::u16string& name = attributes[i].qualifiedName;
    bool isDefault = name == u"xmlns";
    if (!isDefault && name.compare(0, 6, u"xmlns:") != 0) {
      if (kept != i)
        std::swap(attributes[kept], attributes[i]);
      ++kept;
      continue;
    }
    if (!declared)
      declared = std::make_shared<WMPrefixMap>(*element.prefixes);
    if (isDefault) {
      element.defaultNamespace = attributes[i].value;
      (*declared)[std::u16string()] = attributes[i].value;
    } else {
      (*declared)[name.substr(6)] = attributes[i].value;
    }
  }
  attributes.resize(kept);
  if (declared)
    element.prefixes = std::move(declared);
  const WMPrefixMap& prefixes = *element.prefixes;

  auto lookup = [&](std::u16string_view prefix, std::u16string& uri) {
    auto found = prefixes.find(prefix);
    if (found != prefixes.end()) {
      uri = found->second;
      return true;
    }
    if (prefix == kXmlPrefix) {
      uri = kXmlNamespace;
      return true;
    }
    return false;
  };

  const std::u16string& qname = element.qualifiedName;
  size_t colon = qname.find(u':');
  if (colon == std::u16string::npos || colon == 0) {
    element.namespaceURI = element.defaultNamespace;
    element.localName = qname;
  } else {
    if (!lookup(std::u16string_view(qname).substr(0, colon), element.namespaceURI))
      return false;
    element.localName.assign(qname, colon + 1);
    if (element.localName.find(u':') != std::u16string::npos)
      return false;
  }

  for (WMXMLAttribute& attribute : attributes) {
    const std::u16string& name = attribute.qualifiedName;
    size_t at = name.find(u':');
    if (at == std::u16string::npos) {
      attribute.localName = name;
      attribute.elementLocalName = element.localName;
      attribute.elementNamespaceURI = element.namespaceURI;
    } else {
      if (at == 0 || !lookup(std::u16string_view(name).substr(0, at), attribute.namespaceURI))
        return false;
      attribute.localName.assign(name, at + 1);
      if (attribute.localName.find(u':') != std::u16string::npos)
        return false;
    }
  }
  element.attributes.keyedByQualifiedName = false;
  if (HasDuplicateKeys(element.attributes)) {
    element.attributes.keyedByQualifiedName = true;
    return false;  // two attributes with the same key
  }
  return true;
}

void WMXMLParser::ReadElement(const WMXMLElement* parent, int depth) {
  if (depth > kMaxDepth)
    SyntaxError();
  SkipWhitespace();
  Expect(u"<");
  WMXMLElement* element = &ElementSlot(depth);
  ReadName(element->qualifiedName);

  // Read into the slot's own list, reusing the strings of the element before.
  std::vector<WMXMLAttribute>& attributes = element->attributes.items;
  size_t count = 0;
  for (;;) {
    SkipWhitespace();
    if (!IsNameStart(Peek()))
      break;
    WMXMLAttribute& attribute = NextAttribute(attributes, count++);
    ReadName(attribute.qualifiedName);
    SkipWhitespace();
    Expect(u"=");
    SkipWhitespace();
    ReadAttributeValue(attribute.value);
  }
  attributes.resize(count);
  if (HasDuplicateKeys(element->attributes))  // keyed by qualified name here
    SyntaxError();

  // A failed namespace processing leaves the attributes under their qualified names.
  if (!ProcessNamespaces(*element, parent)) {
    const std::u16string& qname = element->qualifiedName;
    if (std::none_of(std::begin(kLenientElements), std::end(kLenientElements),
                     [&](const char16_t* name) { return qname == name; }))
      SyntaxError();
    element->attributes.keyedByQualifiedName = true;
  }

  bool newDefault = !parent || element->defaultNamespace != parent->defaultNamespace;
  if (handler_) {
    if (newDefault)
      handler_->StartPrefixMapping(std::u16string(), element->defaultNamespace);
    for (const auto& [prefix, uri] : *element->prefixes)
      handler_->StartPrefixMapping(prefix, uri);
  }

  if (Peek() == u'/') {
    ++pos_;
    Expect(u">");
    if (handler_)
      handler_->StartElement(element->namespaceURI, element->localName, element->qualifiedName, element->attributes);
  } else if (Peek() == u'>') {
    ++pos_;
    if (handler_)
      handler_->StartElement(element->namespaceURI, element->localName, element->qualifiedName, element->attributes);
    ReadContent(*element, depth);
    if (handler_ && !element->text.empty())
      handler_->Characters(element->text);
  } else {
    SyntaxError();
  }

  if (handler_) {
    handler_->EndElement(element->namespaceURI, element->localName, element->qualifiedName);
    if (newDefault)
      handler_->EndPrefixMapping(std::u16string());
    // An element that declared nothing shares its parent's map: nothing to withdraw.
    if (!parent || element->prefixes != parent->prefixes) {
      for (const auto& [prefix, uri] : *element->prefixes) {
        if (!parent) {
          handler_->EndPrefixMapping(prefix);
          continue;
        }
        auto outer = parent->prefixes->find(prefix);
        if (outer == parent->prefixes->end())
          handler_->EndPrefixMapping(prefix);
        else if (outer->second != uri && !prefix.empty())
          handler_->RestorePrefixMapping(prefix, outer->second);
      }
    }
  }
}

void WMXMLParser::ReadContent(WMXMLElement& element, int depth) {
  std::u16string& text = element.text;
  for (;;) {
    const char16_t* from = pos_;
    while (pos_ < end_ && *pos_ != u'<' && *pos_ != u'&' && *pos_ != u']')
      ++pos_;
    text.append(from, pos_);
    if (pos_ >= end_)
      SyntaxError();  // the text ended before the end tag
    char16_t c = *pos_;
    if (c == u'&') {
      ReadReference(text);
    } else if (c == u']') {
      if (LookingAt(u"]]>"))
        SyntaxError();
      text += c;
      ++pos_;
    } else if (Peek(1) == u'/') {
      pos_ += 2;
      std::u16string name;
      ReadName(name);
      if (name != element.qualifiedName)
        SyntaxError();
      SkipWhitespace();
      Expect(u">");
      return;
    } else if (LookingAt(u"<!--")) {
      ReadComment();
    } else if (LookingAt(u"<?")) {
      ReadProcessingInstruction();
    } else if (LookingAt(u"<![CDATA[")) {
      ReadCData(text);
    } else {
      ReadElement(&element, depth + 1);  // its slot is reused by the next child
    }
  }
}
