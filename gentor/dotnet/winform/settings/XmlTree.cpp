/*
 * Writes an element tree as XML text and reads such text back into a tree, both without recursion:
 * each direction keeps its own stack of open elements. Reading is one forward pass in which the
 * helpers of the parser share the position p_ and move it past what they accept. The first helper
 * that fails ends the parse without a result, so no helper has to restore the position. A child is
 * moved into its parent once it is complete, and the outermost element becomes the result.
 */
#include "XmlTree.h"

#include <cstdint>

namespace {

constexpr std::u16string_view kNewLine = u"\r\n";

void appendNumber(std::u16string& out, std::uint32_t value) {
  // Digits come out lowest first, so they are buffered and written in reverse. The largest 32-bit
  // value, 4294967295, has ten digits and fits; the do loop makes 0 yield one digit.
  char16_t digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value);
  while (n)
    out += digits[--n];
}

// Character data as XML 1.0 can carry it and give it back unchanged.
void appendEscaped(std::u16string& out, std::u16string_view text, bool attribute) {
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"':
        if (attribute)
          out += u"&quot;";
        else
          out += c;
        break;
      case u'\r':
      case u'\t':
      case u'\n':
        // A parser turns a literal CR into LF and white space in attributes into blanks.
        if (c == u'\r' || attribute) {
          // A CR becomes "&#13;" and a tab in an attribute "&#9;"; Reference turns them back into
          // the same single characters.
          out += u"&#";
          appendNumber(out, c);
          out += u';';
        } else {
          out += c;
        }
        break;
      default:
        // Surrogates pass unit by unit, so a pair leaves intact.
        if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF)
          out += c;
        break;
    }
  }
}

void serialize(std::u16string& out, const XmlElement& root) {
  // The position in one open element: next is the index of the child still to be written. The
  // pointer leads into the caller's tree, which stays unchanged while it is written.
  struct Frame {
    const XmlElement* element;
    std::size_t next;
  };
  std::vector<Frame> stack{{&root, 0}};
  // The depth is read off the stack, so an element must be on it before its start tag is written
  // and until its end tag is indented. The root, at size 1, gets no blanks and its children get
  // two.
  auto indent = [&] { out.append(2 * (stack.size() - 1), u' '); };
  // Answers true when children follow and the end tag is still owed; on false the element is
  // already written completely.
  auto open = [&](const XmlElement& e) {
    indent();
    out += u'<';
    out += e.Name;
    for (const auto& [name, value] : e.Attributes) {
      out += u' ';
      out += name;
      out += u"=\"";
      appendEscaped(out, value, true);
      out += u'"';
    }
    if (!e.HasChildNodes()) {
      out += u"/>";
      out += kNewLine;
      return false;
    }
    out += u'>';
    appendEscaped(out, e.Text, false);
    if (e.Children.empty()) {
      out += u"</";
      out += e.Name;
      out += u'>';
      out += kNewLine;
      return false;
    }
    out += kNewLine;
    return true;
  };
  // A root without children is finished here; entering the loop would write its end tag a second
  // time.
  if (!open(root))
    return;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.element->Children.size()) {
      // The index advances before the push because push_back may move the frames and leave top
      // dangling. The child itself lives in the tree and stays valid.
      const XmlElement& child = top.element->Children[top.next++];
      stack.push_back({&child, 0});
      if (!open(child))
        stack.pop_back();
      continue;
    }
    // The element is kept before the pop destroys its frame; indent runs before the pop because it
    // still needs the element's own level.
    const XmlElement* done = top.element;
    indent();
    stack.pop_back();
    out += u"</";
    out += done->Name;
    out += u'>';
    out += kNewLine;
  }
}

// --- parsing ---------------------------------------------------------------------------------

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Names end at white space or a markup character; anything else belongs to them, so a prefix and
// its colon stay part of the name.
bool isNameChar(char16_t c) {
  return !isSpace(c) && c != u'<' && c != u'>' && c != u'/' && c != u'=' && c != u'"' && c != u'\'' &&
         c != u'&' && c != u'?' && c != u'!';
}

// One parser reads one text once. It holds a view, so the text must outlive it.
class Parser {
public:
  Parser(std::u16string_view text, XmlDocumentType documentType) : t_(text), documentType_(documentType) {}

  // The stack holds the open elements, outermost first, and root is set when the outermost one
  // closes. A leading byte order mark is stepped over.
  std::optional<XmlElement> Document() {
    if (!t_.empty() && t_[0] == 0xFEFF)
      p_ = 1;
    std::optional<XmlElement> root;
    std::vector<XmlElement> stack;
    while (p_ < t_.size()) {
      if (t_[p_] != u'<') {
        // Outside the root only white space may stand, so stray text before or after it refuses
        // the document.
        if (stack.empty()) {
          if (!isSpace(t_[p_]))
            return std::nullopt;
          ++p_;
          continue;
        }
        if (!CharData(stack.back().Text))
          return std::nullopt;
        continue;
      }
      // The order of these tests matters: comments, CDATA and DOCTYPE also begin with "<!", and
      // the bare "<!" test after them refuses whatever they left.
      if (Starts(u"<?")) {
        if (!SkipPast(u"?>"))
          return std::nullopt;
      } else if (Starts(u"<!--")) {
        if (!SkipPast(u"-->"))
          return std::nullopt;
      } else if (Starts(u"<![CDATA[")) {
        if (stack.empty())
          return std::nullopt;
        // Nine is the length of "<![CDATA[". The content is appended without resolving references,
        // so "&amp;" inside it stays five characters.
        std::size_t start = p_ + 9;
        std::size_t end = t_.find(u"]]>", start);
        if (end == std::u16string_view::npos)
          return std::nullopt;
        stack.back().Text.append(t_.substr(start, end - start));
        p_ = end + 3;
      } else if (Starts(u"<!DOCTYPE")) {
        if (documentType_ == XmlDocumentType::Refuse || root || !stack.empty() || !SkipDocumentType())
          return std::nullopt;
      } else if (Starts(u"<!")) {
        return std::nullopt;
      } else if (Starts(u"</")) {
        p_ += 2;
        std::u16string name;
        // The empty test comes first because back() needs an open element. An end tag must repeat
        // the name of the innermost one exactly.
        if (stack.empty() || !Name(name) || name != stack.back().Name)
          return std::nullopt;
        SkipSpace();
        if (!Take(u'>'))
          return std::nullopt;
        // Once the element is off the stack, back() is its parent. Finish runs before the move,
        // while the text can still be dropped.
        XmlElement done = std::move(stack.back());
        stack.pop_back();
        Finish(done);
        if (stack.empty())
          root = std::move(done);
        else
          stack.back().Children.push_back(std::move(done));
      } else {
        ++p_;
        // With 256 elements open one more is refused, even a self-closing one.
        if (root || stack.size() >= kXmlMaxDepth)
          return std::nullopt;  // a second root, or nesting beyond the bound
        XmlElement element;
        if (!Name(element.Name))
          return std::nullopt;
        bool empty = false;
        if (!Attributes(empty, element))
          return std::nullopt;
        // A self-closing element has no content to wait for, so it skips the stack and needs no
        // Finish.
        if (empty) {
          if (stack.empty())
            root = std::move(element);
          else
            stack.back().Children.push_back(std::move(element));
        } else {
          stack.push_back(std::move(element));
        }
      }
    }
    // Text that ends inside an open element gives no result; text without any element leaves root
    // unset, which answers the same.
    if (!stack.empty())
      return std::nullopt;
    return root;
  }

private:
  bool Starts(std::u16string_view s) const { return t_.substr(p_, s.size()) == s; }
  bool Take(char16_t c) {
    if (p_ < t_.size() && t_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  void SkipSpace() {
    while (p_ < t_.size() && isSpace(t_[p_]))
      ++p_;
  }
  bool SkipPast(std::u16string_view end) {
    // The search starts behind the two opening characters, so the question mark of "<?>" cannot
    // serve as both start and end.
    std::size_t at = t_.find(end, p_ + 2);
    if (at == std::u16string_view::npos)
      return false;
    p_ = at + end.size();
    return true;
  }
  // Past the declaration's ">": quoted literals, the bracketed internal subset and comments and
  // processing instructions inside it are stepped over, nothing is kept.
  bool SkipDocumentType() {
    p_ += 9;
    bool subset = false;
    while (p_ < t_.size()) {
      const char16_t c = t_[p_];
      // Comments and instructions are recognised before quotes, since an apostrophe in a comment
      // would otherwise open a literal.
      if (subset && Starts(u"<!--")) {
        if (!SkipPast(u"-->"))
          return false;
      } else if (subset && Starts(u"<?")) {
        if (!SkipPast(u"?>"))
          return false;
      } else if (c == u'"' || c == u'\'') {
        // A literal is jumped as a whole, so a ">" or "]" inside it does not end the declaration
        // or its subset.
        const std::size_t end = t_.find(c, p_ + 1);
        if (end == std::u16string_view::npos)
          return false;
        p_ = end + 1;
      } else {
        ++p_;
        if (c == u'[' && !subset)
          subset = true;
        else if (c == u']' && subset)
          subset = false;
        else if (c == u'>' && !subset)
          return true;
      }
    }
    return false;
  }
  bool Name(std::u16string& name) {
    std::size_t start = p_;
    while (p_ < t_.size() && isNameChar(t_[p_]))
      ++p_;
    name.assign(t_.substr(start, p_ - start));
    return p_ > start;
  }
  // Attributes up to the end of the start tag, kept in the element in document order.
  bool Attributes(bool& empty, XmlElement& element) {
    for (;;) {
      // Noted before the blanks are skipped, because an attribute needs white space in front of
      // it: a="1"b="2" is refused, while a="1"> is accepted.
      bool spaced = p_ < t_.size() && isSpace(t_[p_]);
      SkipSpace();
      if (Take(u'>'))
        return true;
      if (Starts(u"/>")) {
        p_ += 2;
        empty = true;
        return true;
      }
      std::u16string name, value;
      if (!spaced || !Name(name))
        return false;
      SkipSpace();
      if (!Take(u'='))
        return false;
      SkipSpace();
      if (p_ >= t_.size() || (t_[p_] != u'"' && t_[p_] != u'\''))
        return false;
      // The value ends at the same kind of quote that opened it, so the other kind may stand
      // inside.
      char16_t quote = t_[p_++];
      while (p_ < t_.size() && t_[p_] != quote) {
        if (t_[p_] == u'<')
          return false;
        if (t_[p_] == u'&') {
          if (!Reference(value))
            return false;
        } else {
          value += t_[p_++];
        }
      }
      if (!Take(quote))
        return false;
      element.Attributes.emplace_back(std::move(name), std::move(value));
    }
  }
  bool CharData(std::u16string& text) {
    while (p_ < t_.size() && t_[p_] != u'<') {
      if (t_[p_] == u'&') {
        if (!Reference(text))
          return false;
      } else if (t_[p_] == u'\r') {
        text += u'\n';
        // CR LF and a lone CR both become one LF. A CR that must survive arrives as a reference
        // and does not pass through here.
        p_ += (p_ + 1 < t_.size() && t_[p_ + 1] == u'\n') ? 2 : 1;
      } else {
        text += t_[p_++];
      }
    }
    return true;
  }
  // Expects p_ on the "&" and appends the one character the reference stands for. An unknown name
  // fails, which includes entities that a skipped document type declares.
  bool Reference(std::u16string& text) {
    std::size_t end = t_.find(u';', p_);
    // The semicolon may stand at most 12 places after the "&"; in "&#x10FFFF;" it stands 9 after.
    if (end == std::u16string_view::npos || end - p_ > 12)
      return false;
    std::u16string_view ref = t_.substr(p_ + 1, end - p_ - 1);
    p_ = end + 1;
    static constexpr std::pair<std::u16string_view, char16_t> kNamed[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto& [name, c] : kNamed)
      if (ref == name) {
        text += c;
        return true;
      }
    if (ref.size() < 2 || ref[0] != u'#')
      return false;
    bool hex = ref[1] == u'x';
    std::u16string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty())
      return false;
    std::uint32_t value = 0;
    for (char16_t c : digits) {
      std::uint32_t d;
      if (c >= u'0' && c <= u'9')
        d = c - u'0';
      else if (hex && c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
      else if (hex && c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
      else
        return false;
      value = value * (hex ? 16 : 10) + d;
      // Checking after each digit keeps the value small enough that the next multiplication by 16
      // cannot overflow 32 bits.
      if (value > 0x10FFFF)
        return false;
    }
    // Zero and single surrogate halves are not XML characters, so they are refused even as
    // references.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    // Beyond 16 bits a character becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
    // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    if (value >= 0x10000) {
      value -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (value >> 10));
      text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    } else {
      text += static_cast<char16_t>(value);
    }
    return true;
  }
  // White space between child elements is layout, not content.
  static void Finish(XmlElement& element) {
    // Without children the blanks are the content and stay. With children, a single other
    // character keeps the whole text, blanks included.
    if (element.Children.empty())
      return;
    for (char16_t c : element.Text)
      if (!isSpace(c))
        return;
    element.Text.clear();
  }

  std::u16string_view t_;
  std::size_t p_ = 0;
  XmlDocumentType documentType_;
};

}  // namespace

// The reference points into Children, so adding another child to the same parent may invalidate
// it; fill a child before adding its sibling.
XmlElement& XmlElement::Add(std::u16string_view name) {
  Children.emplace_back();
  Children.back().Name.assign(name);
  return Children.back();
}

XmlElement& XmlElement::AddText(std::u16string_view name, std::u16string_view text) {
  XmlElement& child = Add(name);
  child.Text.assign(text);
  return child;
}

// The encoding is only named in the declaration, and unescaped; the result is UTF-16, so whoever
// turns it into bytes must use the encoding named.
std::u16string SerializeXml(const XmlElement& root, std::u16string_view encoding, bool standalone) {
  std::u16string out = u"<?xml version=\"1.0\" encoding=\"";
  out += encoding;
  out += standalone ? u"\" standalone=\"yes\"?>" : u"\"?>";
  out += kNewLine;
  serialize(out, root);
  return out;
}

std::optional<XmlElement> ParseXml(std::u16string_view text, XmlDocumentType documentType) {
  return Parser(text, documentType).Document();
}
