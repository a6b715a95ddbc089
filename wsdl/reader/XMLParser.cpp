/*
 * Turns the bytes of a whole document into handler events by recursive descent over one cursor,
 * pos_, which moves between start_ and end_. Parse settles the encoding and the end of the text,
 * skips what precedes the root, and then ReadElement and ReadContent call each other, one level
 * per nested element. ReadElement gathers a tag into the slot of its depth and resolves prefixes
 * against the parent's slot before it sends events, so a parent's record must stay intact until
 * its children are done. A syntax error at any level goes through SyntaxError, which throws past
 * all open elements.
 */
#include "XMLParser.h"

#include "ByteRuns.h"
#include "TextConversions.h"

#include <algorithm>
#include <cstring>
#include <string_view>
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
  const char* name;
  char16_t value;
};
// Names match exactly, case included. Each replacement is a single UTF-16 unit, so ReadReference
// can append it as it is.
constexpr Entity kEntities[] = {
    {"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"apos", u'\''}, {"quot", u'"'},
};

// What each byte is to the scanners. Every byte of a multi-byte sequence is 0x80 or above, and
// such characters are name characters: letters beyond ASCII are accepted as they come (names in
// other scripts are legal XML), and a scan never stops inside a sequence.
enum ByteClass : uint8_t {
  kNameStart = 1,
  kNameChar = 2,
  kSpace = 4,
};

// Filled at compile time, so that a class test is one table load and a mask. The colon counts as a
// name start, so "a:b" is scanned as one name and split only in ProcessNamespaces.
struct ByteClasses {
  uint8_t of[256] = {};
  constexpr ByteClasses() {
    for (int c = 0; c < 256; ++c) {
      bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (letter || c == '_' || c == ':' || c >= 0x80)
        of[c] |= kNameStart | kNameChar;
      if ((c >= '0' && c <= '9') || c == '.' || c == '-')
        of[c] |= kNameChar;
      if (c == ' ' || (c >= '\t' && c <= '\r'))
        of[c] |= kSpace;
    }
  }
};
constexpr ByteClasses kClasses;

// True when c belongs to at least one of the classes in the mask. The unsigned parameter matters:
// bytes from 0x80 up must index the upper half of the table, not become negative.
bool Is(unsigned char c, uint8_t classes) { return (kClasses.of[c] & classes) != 0; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsXmlChar(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

// Needs a value of at most 0x10FFFF, which ReadReference ensures. Above 0xFFFF it writes a
// surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and whose low
// ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t value) {
  if (value <= 0xFFFF) {
    out += static_cast<char16_t>(value);
  } else {
    value -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (value >> 10));
    out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
  }
}

// Appends checked bytes as UTF-16; ASCII, the usual content, by widening alone.
void AppendRun(std::u16string& out, const unsigned char* from, const unsigned char* to, bool ascii) {
  const size_t count = static_cast<size_t>(to - from);
  if (count == 0)
    return;
  if (!ascii) {
    AppendCheckedLenientUtf8(from, count, out);
    return;
  }
  // One ASCII byte is one UTF-16 unit, so the final size is known before copying.
  const size_t before = out.size();
  out.resize(before + count);
  std::copy(from, to, &out[before]);
}

// For callers that did not learn during their scan whether the run is ASCII; it costs one more
// pass over the bytes.
void AppendText(std::u16string& out, const unsigned char* from, const unsigned char* to) {
  AppendRun(out, from, to, std::all_of(from, to, [](unsigned char c) { return c < 0x80; }));
}

// Whether the checked bytes spell name.
bool SameName(const unsigned char* from, const unsigned char* to, bool ascii, const std::u16string& name) {
  // Byte and unit counts agree only for ASCII; other names must be decoded before their lengths
  // mean anything.
  if (ascii)
    return name.size() == static_cast<size_t>(to - from) && std::equal(from, to, name.begin());
  std::u16string decoded;
  AppendCheckedLenientUtf8(from, static_cast<size_t>(to - from), decoded);
  return decoded == name;
}

// Appends checked bytes with XML's end-of-line handling: CR LF and a lone CR become LF.
void AppendLines(std::u16string& out, const unsigned char* from, const unsigned char* to) {
  // Copies the stretches between CRs whole: "a", CR LF, "b", CR, "c" comes out as "a", LF, "b",
  // LF, "c".
  for (;;) {
    const auto* cr = static_cast<const unsigned char*>(std::memchr(from, '\r', static_cast<size_t>(to - from)));
    if (!cr) {
      AppendText(out, from, to);
      return;
    }
    AppendText(out, from, cr);
    out += u'\n';
    from = cr + 1;
    // The CR may be the last byte of the run, so the bound is tested before the next byte is read.
    if (from < to && *from == '\n')
      ++from;
  }
}

}  // namespace

// The handler may be null; the parse then only builds the records behind Root(). The records hold
// decoded copies, so bytes need to live no longer than this call. hasRoot_ is cleared first, so
// that a throw inside the root element leaves Root() null.
void WMXMLParser::Parse(const unsigned char* bytes, size_t count, WMXMLEventHandler* handler) {
  handler_ = handler;
  hasRoot_ = false;
  // Sized once: the parse holds references into it while it descends.
  slots_.resize(kMaxDepth + 1);
  std::string utf8;  // a UTF-16 document, encoded for the parse alone
  if (count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    Utf16BytesToLenientUtf8(bytes + 2, count - 2, bytes[0] == 0xFF, utf8);
    // From here bytes points into utf8, which is why that string is declared outside this block.
    bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    count = utf8.size();
  } else if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    bytes += 3;
    count -= 3;
  }
  // A U+0000 character ends the text, and so does an invalid sequence: what came before it is
  // parsed as the document.
  if (const void* nul = count ? std::memchr(bytes, 0, count) : nullptr)
    count = static_cast<size_t>(static_cast<const unsigned char*>(nul) - bytes);
  count = LenientUtf8ValidPrefix(bytes, count);
  // Now no byte in the text is zero, so a 0 from Peek can only mean the end. The sequences are
  // checked too, as the AppendChecked calls require.
  start_ = pos_ = bytes;
  end_ = bytes + count;

  if (handler_)
    handler_->StartDocument();
  // Comments and processing instructions may stand on both sides of the declaration, so they are
  // skipped in each round. The loop leaves pos_ where the root's "<" must be.
  for (;;) {
    SkipMisc();
    if (!LookingAt("<!DOCTYPE"))
      break;
    ReadDoctype();
  }
  if (Peek() != '<')
    SyntaxError();
  ReadElement(nullptr, 1);
  hasRoot_ = true;
  SkipMisc();
  if (handler_)
    handler_->EndDocument();
}

// Lines end at LF, at CR LF and at a lone CR.
int32_t WMXMLParser::LineAt(const unsigned char* at) const {
  // Counted from the start only when an error needs it, so ordinary scanning keeps no line number.
  // CR LF counts once, at its LF: after "a", CR LF, "b", CR the line is 3.
  int32_t line = 1;
  for (const unsigned char* p = start_; p < at; ++p)
    if (*p == '\n' || (*p == '\r' && (p + 1 >= end_ || p[1] != '\n')))
      ++line;
  return line;
}

void WMXMLParser::SyntaxError() {
  // The handler hears of the error before the throw; elements still open at that moment get no
  // EndElement.
  int32_t line = LineAt(std::min(pos_, end_));
  if (handler_)
    handler_->Error(line);
  throw line;
}

bool WMXMLParser::LookingAt(const char* text) const noexcept {
  const size_t length = std::char_traits<char>::length(text);
  // The length test comes first, so the comparison never reads past end_. The cursor does not
  // move.
  return static_cast<size_t>(end_ - pos_) >= length && std::memcmp(pos_, text, length) == 0;
}

void WMXMLParser::Expect(const char* text) {
  // On a mismatch pos_ stays where the text was wanted, so the error carries that line.
  if (!LookingAt(text))
    SyntaxError();
  pos_ += std::char_traits<char>::length(text);
}

void WMXMLParser::SkipWhitespace() noexcept {
  while (pos_ < end_ && Is(*pos_, kSpace))
    ++pos_;
}

bool WMXMLParser::SkipMisc() {
  const unsigned char* before = pos_;
  for (;;) {
    SkipWhitespace();
    if (LookingAt("<!--"))
      ReadComment();
    else if (LookingAt("<?"))
      ReadProcessingInstruction();
    else
      break;
  }
  return pos_ != before;
}

const unsigned char* WMXMLParser::SkipName(bool& ascii) {
  // Digits, "." and "-" may follow but not begin a name. At the end of the text Peek gives 0,
  // which is no name start, so a missing name fails here too. The name ends up between the
  // returned pointer and pos_.
  if (!Is(Peek(), kNameStart))
    SyntaxError();
  const unsigned char* from = pos_;
  // Collects the bits of all bytes: a single byte of 0x80 or above leaves the top bit set, so one
  // comparison after the loop answers for the whole name.
  unsigned seen = 0;
  while (pos_ < end_ && Is(*pos_, kNameChar))
    seen |= *pos_++;
  ascii = seen < 0x80;
  return from;
}

void WMXMLParser::ReadName(std::u16string& name) {
  bool ascii;
  const unsigned char* from = SkipName(ascii);
  name.clear();
  AppendRun(name, from, pos_, ascii);
}

void WMXMLParser::ReadComment() {
  // Steps over the whole "<!--" the caller matched, so its own dashes cannot serve as the closing
  // ones.
  pos_ += 4;
  for (;;) {
    const auto* dash = static_cast<const unsigned char*>(std::memchr(pos_, '-', static_cast<size_t>(end_ - pos_)));
    if (!dash) {
      // An unterminated comment is reported at the last line of the text, not where the comment
      // began.
      pos_ = end_;
      SyntaxError();
    }
    pos_ = dash;
    // XML allows "--" inside a comment only as part of its end: "a-b" passes, while "a--b" fails
    // at the Expect.
    if (Peek(1) == '-') {
      pos_ += 2;
      Expect(">");
      return;
    }
    ++pos_;
  }
}

void WMXMLParser::ReadProcessingInstruction() {
  // The XML declaration "<?xml ...?>" arrives here as well and is reported like the rest, with
  // "xml" as its target. Its encoding entry has no effect on the parse.
  pos_ += 2;
  std::u16string target;
  ReadName(target);
  SkipWhitespace();
  const unsigned char* from = pos_;
  while (!LookingAt("?>")) {
    if (pos_ >= end_)
      SyntaxError();
    ++pos_;
  }
  std::u16string data;
  AppendLines(data, from, pos_);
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
    // Lets the ">" of an inner declaration pass without ending the whole: in "<!DOCTYPE a
    // [<!ELEMENT a ANY>]>" the first ">" is consumed here, the "]" is stepped over below, and the
    // second ">" returns.
    if (LookingAt("<!")) {
      while (pos_ < end_ && *pos_ != '>')
        ++pos_;
      if (pos_ >= end_)
        SyntaxError();
      ++pos_;
    } else if (*pos_++ == '>') {
      return;
    }
  }
}

void WMXMLParser::ReadReference(std::u16string& out) {
  ++pos_;  // "&"
  if (Peek() == '#') {
    ++pos_;
    bool hex = Peek() == 'x';  // only the lower-case x introduces the hexadecimal form
    if (hex)
      ++pos_;
    char32_t value = 0;
    int digits = 0;
    // The range is tested after each digit, so value cannot overflow: the largest accepted value
    // times 16 plus 15 is 0x10FFFFF. "&#x41;" goes 4, then 4 * 16 + 1 = 65, the letter A.
    for (;; ++pos_, ++digits) {
      unsigned char c = Peek();
      int digit = IsDigit(c) ? c - '0'
                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
      if (digit < 0)
        break;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      if (value > 0x10FFFF)
        SyntaxError();  // no such character
    }
    if (digits == 0)
      SyntaxError();
    Expect(";");
    // Appended past the end-of-line handling, so "&#13;" stays a CR where a literal CR would
    // become LF.
    AppendCodePoint(out, value);
    return;
  }
  bool ascii;
  const unsigned char* from = SkipName(ascii);
  // A view of the document's own bytes, so the comparison with the table decodes and allocates
  // nothing.
  const std::string_view name(reinterpret_cast<const char*>(from), static_cast<size_t>(pos_ - from));
  const Entity* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                      [&](const Entity& e) { return name == e.name; });
  if (entity == std::end(kEntities))
    SyntaxError();
  Expect(";");
  // The result goes to the output and is never scanned again, so "&lt;" cannot open a tag and
  // "&quot;" cannot close a value.
  out += entity->value;
}

void WMXMLParser::ReadAttributeValue(std::u16string& out) {
  const unsigned char quote = Peek();
  if (quote != '"' && quote != '\'')
    SyntaxError();
  ++pos_;
  for (;;) {
    const unsigned char* from = pos_;
    uint64_t seen = 0;
    // Only the opening kind of quote is a stop, so the other kind is ordinary text: "it's" in
    // double quotes keeps its apostrophe. Runs without a stop are appended whole.
    pos_ = byte_runs::FindStop(pos_, end_, quote, '<', '&', '\r', seen);
    AppendRun(out, from, pos_, byte_runs::AllAscii(seen));
    const unsigned char c = Peek();
    if (c == quote) {
      ++pos_;
      return;
    }
    if (c == '&') {
      ReadReference(out);
    } else if (c == '\r') {
      out += u'\n';
      ++pos_;
      if (Peek() == '\n')
        ++pos_;
    } else {
      SyntaxError();  // "<" or the end of the text
    }
  }
}

void WMXMLParser::ReadCData(std::u16string& out) {
  pos_ += 9;
  const unsigned char* from = pos_;
  // Nothing but "]]>" has a meaning here, so "&" and "<" stay as written. Each byte is tested on
  // the way, since a control character other than tab, LF and CR is an error.
  while (!LookingAt("]]>")) {
    if (pos_ >= end_ || !IsXmlChar(*pos_))
      SyntaxError();
    ++pos_;
  }
  AppendLines(out, from, pos_);
  pos_ += 3;
}

// Needs a depth of at most kMaxDepth. The attribute list keeps its old entries on purpose:
// NextAttribute overwrites them and KeepAttributes removes the surplus. The next element at this
// depth wipes the record, so references to it hold only until then.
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

// count is the number of entries already filled. The entry at that index is reused if there is
// one, and the list grows only when none is left. Growth may move the list, so the returned
// reference must not be used after the next call.
WMXMLAttribute& WMXMLParser::NextAttribute(std::vector<WMXMLAttribute>& attributes, size_t count) {
  if (count == attributes.size()) {
    if (spareAttributes_.empty()) {
      attributes.emplace_back();
    } else {
      attributes.push_back(std::move(spareAttributes_.back()));
      spareAttributes_.pop_back();
    }
  }
  WMXMLAttribute& attribute = attributes[count];
  attribute.namespaceURI.clear();
  attribute.localName.clear();
  attribute.qualifiedName.clear();
  attribute.elementLocalName.clear();
  attribute.elementNamespaceURI.clear();
  attribute.value.clear();
  return attribute;
}

// Cuts the list to its first count entries. It drops leftovers of the element before as well as
// the namespace declarations that ProcessNamespaces has moved to the tail.
void WMXMLParser::KeepAttributes(std::vector<WMXMLAttribute>& attributes, size_t count) {
  while (attributes.size() > count) {
    spareAttributes_.push_back(std::move(attributes.back()));
    attributes.pop_back();
  }
}

// Compares whatever keys the map uses at the moment, so the same call checks the names as written
// first and the expanded names after namespace processing.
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
  // Pairwise work grows with the square, 120 comparisons for 16 attributes but 4950 for 100.
  // Sorting puts equal keys side by side, so one pass finds them.
  std::vector<std::u16string> keys;
  for (const WMXMLAttribute& attribute : items)
    keys.push_back(attributes.KeyOf(attribute));
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// Returns false for an undeclared prefix, a misplaced colon or two equal expanded names. The
// attributes are then still keyed by qualified name, but names and namespaces may be only partly
// filled in. The element's own declarations stay in force for its children either way.
bool WMXMLParser::ProcessNamespaces(WMXMLElement& element, const WMXMLElement* parent, bool& declaresDefault) {
  // Gives a root without declarations an empty map instead of a null one, so prefixes can be
  // dereferenced throughout.
  static const std::shared_ptr<const WMPrefixMap> kNoPrefixes = std::make_shared<WMPrefixMap>();
  element.prefixes = parent ? parent->prefixes : kNoPrefixes;
  // Assigned, not built as a temporary: the slot's string keeps its capacity.
  if (parent)
    element.defaultNamespace = parent->defaultNamespace;
  else
    element.defaultNamespace.clear();
  std::vector<WMXMLAttribute>& attributes = element.attributes.items;

  // Declarations leave the attribute list; a declaring element gets a map of its own.
  std::shared_ptr<WMPrefixMap> declared;
  size_t kept = 0;
  // A full pass before any lookup, because a declaration also covers its own tag and the
  // attributes written before it. Other attributes are swapped forward in order: xmlns:a, x, y
  // becomes x, xmlns:a, y and then x, y, xmlns:a, with kept at 2.
  for (size_t i = 0; i < attributes.size(); ++i) {
    const std::u16string& name = attributes[i].qualifiedName;
    bool isDefault = name == u"xmlns";
    if (!isDefault && name.compare(0, 6, u"xmlns:") != 0) {
      if (kept != i)
        std::swap(attributes[kept], attributes[i]);
      ++kept;
      continue;
    }
    // Copied at the first declaration only. The inherited map is shared with the parent and must
    // not change under it.
    if (!declared)
      declared = std::make_shared<WMPrefixMap>(*element.prefixes);
    if (isDefault) {
      declaresDefault = true;
      element.defaultNamespace = attributes[i].value;
      (*declared)[std::u16string()] = attributes[i].value;
    } else {
      (*declared)[name.substr(6)] = attributes[i].value;
    }
  }
  KeepAttributes(attributes, kept);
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
  // Without a usable prefix the whole name, a leading colon included, is the local name in the
  // default namespace. "p:item" has its colon at 1 and gives the prefix "p" and the local name
  // "item".
  if (colon == std::u16string::npos || colon == 0) {
    element.namespaceURI = element.defaultNamespace;
    element.localName = qname;
  } else {
    if (!lookup(std::u16string_view(qname).substr(0, colon), element.namespaceURI))
      return false;
    element.localName.assign(qname, colon + 1);
    // A second colon, as in "a:b:c", is a failure.
    if (element.localName.find(u':') != std::u16string::npos)
      return false;
  }

  for (WMXMLAttribute& attribute : attributes) {
    const std::u16string& name = attribute.qualifiedName;
    size_t at = name.find(u':');
    // The default namespace does not apply to attributes. namespaceURI stays empty, and that is
    // how PiecesOf recognises the key made of the element's names.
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
  // Switched only once every attribute has its fields, since the keys are now read from them. The
  // check that follows catches p:id beside q:id when both prefixes stand for one URI.
  element.attributes.keyedByQualifiedName = false;
  if (HasDuplicateKeys(element.attributes)) {
    element.attributes.keyedByQualifiedName = true;
    return false;  // two attributes with the same key
  }
  return true;
}

void WMXMLParser::ReadElement(const WMXMLElement* parent, int depth) {
  // Tested before ElementSlot, which uses depth as an index.
  if (depth > kMaxDepth)
    SyntaxError();
  SkipWhitespace();
  Expect("<");
  // Stays valid through the recursion in ReadContent, since descendants use deeper slots only.
  WMXMLElement* element = &ElementSlot(depth);
  ReadName(element->qualifiedName);

  // Read into the slot's own list, reusing the strings of the element before.
  std::vector<WMXMLAttribute>& attributes = element->attributes.items;
  size_t count = 0;
  for (;;) {
    SkipWhitespace();
    if (!Is(Peek(), kNameStart))
      break;
    WMXMLAttribute& attribute = NextAttribute(attributes, count++);
    ReadName(attribute.qualifiedName);
    SkipWhitespace();
    Expect("=");
    SkipWhitespace();
    ReadAttributeValue(attribute.value);
  }
  // Must come before the map is read as a whole; otherwise attributes of the previous element at
  // this depth would appear to belong to this one.
  KeepAttributes(attributes, count);
  if (HasDuplicateKeys(element->attributes))  // keyed by qualified name here
    SyntaxError();

  // A failed namespace processing leaves the attributes under their qualified names.
  bool declaresDefault = false;
  if (!ProcessNamespaces(*element, parent, declaresDefault)) {
    // Compared as written, prefix included. If the element's own prefix is undeclared, its
    // namespace and local name reach the handler empty and only the qualified name identifies it.
    const std::u16string& qname = element->qualifiedName;
    if (std::none_of(std::begin(kLenientElements), std::end(kLenientElements),
                     [&](const char16_t* name) { return qname == name; }))
      SyntaxError();
    element->attributes.keyedByQualifiedName = true;
  }

  // The root announces its default namespace even when it is empty. Below it, redeclaring the same
  // URI does not count. Worked out once, so that the start and end events agree.
  bool newDefault = !parent || (declaresDefault && element->defaultNamespace != parent->defaultNamespace);
  if (handler_) {
    if (newDefault)
      handler_->StartPrefixMapping(std::u16string(), element->defaultNamespace);
    for (const auto& [prefix, uri] : *element->prefixes)
      handler_->StartPrefixMapping(prefix, uri);
  }

  if (Peek() == '/') {
    ++pos_;
    Expect(">");
    if (handler_)
      handler_->StartElement(element->namespaceURI, element->localName, element->qualifiedName, element->attributes);
  } else if (Peek() == '>') {
    ++pos_;
    if (handler_)
      handler_->StartElement(element->namespaceURI, element->localName, element->qualifiedName, element->attributes);
    // The children's events are all sent inside this call. Text around them is joined and follows
    // later: "a<b/>c" reports b first and then "ac".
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
        // If the parent binds p to u1 and this element binds it to u2, p is restored to u1. A
        // prefix unknown to the parent is withdrawn, and one redeclared with the same URI gets no
        // event.
        auto outer = parent->prefixes->find(prefix);
        if (outer == parent->prefixes->end())
          handler_->EndPrefixMapping(prefix);
        else if (outer->second != uri && !prefix.empty())
          handler_->RestorePrefixMapping(prefix, outer->second);
      }
    }
  }
}

// Starts just after the start tag's ">" and returns just after the matching end tag, with the
// element's own text gathered in its slot.
void WMXMLParser::ReadContent(WMXMLElement& element, int depth) {
  std::u16string& text = element.text;
  for (;;) {
    const unsigned char* from = pos_;
    uint64_t seen = 0;
    pos_ = byte_runs::FindStop(pos_, end_, '<', '&', ']', '\r', seen);
    AppendRun(text, from, pos_, byte_runs::AllAscii(seen));
    // Tested before *pos_ is read below, as the scan may have stopped at end_.
    if (pos_ >= end_)
      SyntaxError();  // the text ended before the end tag
    const unsigned char c = *pos_;
    if (c == '&') {
      ReadReference(text);
    } else if (c == '\r') {
      text += u'\n';
      ++pos_;
      if (Peek() == '\n')
        ++pos_;
    } else if (c == ']') {
      // A "]" alone is text; only "]]>" is forbidden. Taking one bracket at a time finds it in
      // "]]]>" as well, at the second bracket.
      if (LookingAt("]]>"))
        SyntaxError();
      text += u']';
      ++pos_;
    } else if (Peek(1) == '/') {
      pos_ += 2;
      bool ascii;
      const unsigned char* name = SkipName(ascii);
      // The end tag must repeat the qualified name exactly; another prefix for the same namespace
      // does not match.
      if (!SameName(name, pos_, ascii, element.qualifiedName))
        SyntaxError();
      SkipWhitespace();
      Expect(">");
      return;
    } else if (LookingAt("<!--")) {
      ReadComment();
    } else if (LookingAt("<?")) {
      ReadProcessingInstruction();
    } else if (LookingAt("<![CDATA[")) {
      ReadCData(text);
    } else {
      // What is left must be a start tag; ReadName rejects the rest, such as "<1".
      ReadElement(&element, depth + 1);  // its slot is reused by the next child
    }
  }
}
