/*
 * Reads XML bytes into a tree of RecordXmlNode, and escapes text for writing. ParseRecordXml
 * decodes the bytes to UTF-16, then a Parser walks that text by recursive descent: Document takes
 * the root between leading and trailing extras, and Element calls itself for each child element.
 * The parsing methods share one cursor, p_, that only moves forward, and a failure in a nested
 * call ends the whole parse. The tree may be half filled by then, so use it only when the answer
 * is true.
 */
#include "RecordXml.h"

#include <cstdint>

#include "zv/utf8.h"

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Units from 0x80 up are accepted without a table, surrogate halves included, so names outside
// ASCII pass.
bool isNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u':' ||
         c == u'-' || c == u'.' || c >= 0x80;
}

// Strict: a record with a malformed sequence is no record.
bool decodeUtf8(std::string_view in, std::u16string& out) {
  // The byte order mark has to go: left in, it would stand before the first '<' and Document would
  // find no element.
  if (in.size() >= 3 && in.substr(0, 3) == "\xEF\xBB\xBF")
    in.remove_prefix(3);
  if (!zv::Utf8IsValid(in))
    return false;
  out = zv::WideFromUtf8(in);
  return true;
}

class Parser {
public:
  // Keeps pointers into `text`, which must outlive the parser and stay unchanged.
  explicit Parser(const std::u16string& text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(RecordXmlNode& root) {
    if (!Misc())
      return false;
    if (!Element(root, 1))
      return false;
    // Anything left after the trailing extras, such as a second root or stray text, makes the
    // document fail.
    return Misc() && p_ == end_;
  }

private:
  // Compares the remaining length first, so looking ahead cannot read past the end. The cursor
  // stays where it is.
  bool At(std::u16string_view s) const {
    return static_cast<size_t>(end_ - p_) >= s.size() && std::u16string_view(p_, s.size()) == s;
  }
  void Spaces() {
    while (p_ < end_ && isSpace(*p_))
      ++p_;
  }
  // Skips past `terminator`; false when it never comes.
  bool SkipPast(std::u16string_view terminator) {
    while (p_ < end_ && !At(terminator))
      ++p_;
    if (p_ == end_)
      return false;
    p_ += terminator.size();
    return true;
  }
  // White space, comments and processing instructions (the declaration among them).
  bool Misc() {
    for (;;) {
      Spaces();
      if (At(u"<!--")) {
        if (!SkipPast(u"-->"))
          return false;
      } else if (At(u"<?")) {
        if (!SkipPast(u"?>"))
          return false;
      } else if (At(u"<!")) {
        return false;  // a document type declaration, or anything else this record never holds
      } else {
        return true;
      }
    }
  }
  bool Name(std::u16string& name) {
    const char16_t* start = p_;
    while (p_ < end_ && isNameChar(*p_))
      ++p_;
    name.assign(start, p_);
    return !name.empty();
  }
  bool Reference(std::u16string& out) {
    ++p_;  // '&'
    const char16_t* start = p_;
    // The limit of 12 ends the search early after a stray '&'. The longest name needed is shorter:
    // "#x10FFFF" has 8 characters.
    while (p_ < end_ && *p_ != u';' && p_ - start < 12)
      ++p_;
    if (p_ == end_ || *p_ != u';')
      return false;
    std::u16string_view name(start, static_cast<size_t>(p_ - start));
    ++p_;
    const std::pair<std::u16string_view, char16_t> named[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto& [entity, c] : named)
      if (name == entity) {
        out += c;
        return true;
      }
    if (name.size() < 2 || name[0] != u'#')
      return false;
    const bool hex = name[1] == u'x';
    std::uint32_t cp = 0;
    size_t digits = 0;
    for (size_t i = hex ? 2 : 1; i < name.size(); ++i, ++digits) {
      const char16_t c = name[i];
      // OR with 0x20 folds A-F onto a-f, so 'B' gives 11. In "#x41" the digits give 4 * 16 + 1 =
      // 65, the letter A.
      int v = c >= u'0' && c <= u'9' ? c - u'0' : hex && (c | 0x20) >= u'a' && (c | 0x20) <= u'f' ? (c | 0x20) - u'a' + 10 : -1;
      // Testing cp before it is multiplied keeps it far below the 32-bit limit, however many
      // digits follow.
      if (v < 0 || cp > 0x10FFFF)
        return false;
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    }
    // Zero and lone surrogates are no characters in XML, even when written as numbers.
    if (digits == 0 || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits 0x200 give
      // 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    return true;
  }
  bool AttributeValue(std::u16string& value) {
    if (p_ == end_ || (*p_ != u'"' && *p_ != u'\''))
      return false;
    const char16_t quote = *p_++;
    while (p_ < end_ && *p_ != quote) {
      if (*p_ == u'<')
        return false;
      if (*p_ == u'&') {
        if (!Reference(value))
          return false;
      } else {
        // A raw tab or line break in an attribute becomes a space. One written as a reference goes
        // through Reference and survives, which is why RecordEscape writes them that way.
        value += isSpace(*p_) ? u' ' : *p_;
        ++p_;
      }
    }
    if (p_ == end_)
      return false;
    ++p_;
    return true;
  }
  bool Element(RecordXmlNode& node, int depth) {
    // The depth limit bounds the recursion and so the stack.
    if (depth > kRecordXmlMaxDepth || !At(u"<"))
      return false;
    ++p_;
    if (!Name(node.Name))
      return false;
    for (;;) {
      // If Spaces moves nothing and no tag end follows, an attribute touches what precedes it, as
      // in a="1"b="2", and is refused.
      const char16_t* before = p_;
      Spaces();
      if (At(u"/>")) {
        p_ += 2;
        return true;
      }
      if (At(u">")) {
        ++p_;
        break;
      }
      if (p_ == before)
        return false;
      std::pair<std::u16string, std::u16string> attribute;
      if (!Name(attribute.first))
        return false;
      Spaces();
      if (!At(u"="))
        return false;
      ++p_;
      Spaces();
      if (!AttributeValue(attribute.second))
        return false;
      for (const auto& existing : node.Attributes)
        if (existing.first == attribute.first)
          return false;
      node.Attributes.push_back(std::move(attribute));
    }
    // Gathers one run across comments, CDATA and references: a<!-- x -->b becomes a single text
    // node "ab".
    std::u16string text;
    // White space between elements is layout; an element of white space alone keeps it.
    auto flushText = [&](bool closing) {
      bool blank = true;
      for (char16_t c : text)
        blank = blank && isSpace(c);
      // A line break and indent between two elements is dropped, while an element holding just two
      // spaces keeps them as its text.
      if (!text.empty() && (!blank || (closing && node.Children.empty()))) {
        RecordXmlNode t;
        t.IsText = true;
        t.Value = std::move(text);
        node.Children.push_back(std::move(t));
      }
      text.clear();
    };
    for (;;) {
      if (p_ == end_)
        return false;
      if (At(u"</")) {
        flushText(true);
        p_ += 2;
        std::u16string closing;
        if (!Name(closing) || closing != node.Name)
          return false;
        Spaces();
        if (!At(u">"))
          return false;
        ++p_;
        return true;
      }
      // The longer openings are tested before the bare '<', which would otherwise take a comment
      // or CDATA for an element.
      if (At(u"<!--")) {
        if (!SkipPast(u"-->"))
          return false;
      } else if (At(u"<![CDATA[")) {
        p_ += 9;
        const char16_t* start = p_;
        if (!SkipPast(u"]]>"))
          return false;
        // SkipPast has stepped over "]]>", so the content ends three characters back. It is taken
        // as it stands, with no references resolved.
        text.append(start, p_ - 3);
      } else if (At(u"<?")) {
        if (!SkipPast(u"?>"))
          return false;
      } else if (At(u"<")) {
        // Storing the text before the child keeps the nodes in document order.
        flushText(false);
        node.Children.emplace_back();
        // The reference to back() stays valid because the nested call adds only to the child's own
        // list.
        if (!Element(node.Children.back(), depth + 1))
          return false;
      } else if (*p_ == u'&') {
        if (!Reference(text))
          return false;
      } else {
        text += *p_++;
      }
    }
  }

  const char16_t* p_;
  const char16_t* end_;
};

}  // namespace

std::u16string RecordXmlNode::Attribute(std::u16string_view name) const {
  for (const auto& [key, value] : Attributes)
    if (key == name)
      return value;
  return {};
}

bool ParseRecordXml(std::string_view utf8, RecordXmlNode& root) {
  std::u16string text;
  if (!decodeUtf8(utf8, text))
    return false;
  // Clears nodes from an earlier use, since Element adds to what it finds.
  root = RecordXmlNode{};
  Parser parser(text);
  return parser.Document(root);
}

std::string RecordUtf8(std::u16string_view text) { return zv::Utf8FromWide(text); }

// Line breaks and tabs become references so that they come back unchanged from attributes and
// element text alike. Surrogate pairs pass through unit by unit.
std::string RecordEscape(std::u16string_view text) {
  std::u16string escaped;
  for (char16_t c : text) {
    switch (c) {
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      case u'&': escaped += u"&amp;"; break;
      case u'"': escaped += u"&quot;"; break;
      case u'\r': escaped += u"&#13;"; break;
      case u'\n': escaped += u"&#10;"; break;
      case u'\t': escaped += u"&#9;"; break;
      default:
        // XML 1.0 has no form for other control characters nor U+FFFE, U+FFFF: left out.
        if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF)
          escaped += c;
    }
  }
  return RecordUtf8(escaped);
}
