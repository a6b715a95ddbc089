/*
 * Checks a typed IPermission text in two stages and answers with a status, the offending piece of
 * text, or the trimmed XML. Reader first walks the whole text to prove it well-formed, keeping
 * only the root's name and attributes. CheckPermissionXmlText then compares these with the
 * permission's rule, attribute by attribute, and stops at the first fault. Child elements are read
 * for form alone, so their names and attributes never reach the rules.
 */
#include "PermissionXml.h"

#include <utility>
#include <vector>

#include "AsciiCase.h"
#include "PermissionRules.h"
#include "host/cipherbridge.h"

namespace {

struct Attribute {
  std::u16string Name;
  std::u16string Value;  // entities replaced
};

// Child elements nest at most this deep: the text comes from a person's edit box.
constexpr int kMaxDepth = 64;

bool isSpace(char16_t c) noexcept { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Every code unit from 0x80 up counts as a name character, so names outside ASCII pass, surrogate
// halves included.
bool isNameChar(char16_t c) noexcept {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u':' || c == u'-' || c == u'.' || c >= 0x80;
}
bool isNameStart(char16_t c) noexcept { return isNameChar(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.'; }

// A well-formedness reader for one element tree: names, quoted attribute values with the five
// predefined and numeric character references, text, comments, an optional declaration.
class Reader {
public:
  // Only a view is kept, so the text must outlive the reader. The position at_ moves forward only,
  // which makes a Reader good for one Read.
  explicit Reader(std::u16string_view text) : text_(text) {}

  // The root element's name and attributes; false when the text is not well-formed.
  bool Read(std::u16string& rootName, std::vector<Attribute>& rootAttributes) {
    skipSpace();
    // The declaration is skipped up to its end mark without looking at its version or encoding.
    if (startsWith(u"<?xml")) {
      const size_t end = text_.find(u"?>", at_);
      if (end == std::u16string_view::npos)
        return false;
      at_ = end + 2;
    }
    if (!skipMisc())
      return false;
    // Names of the elements still open, innermost last. This list replaces recursion, so nesting
    // costs heap memory rather than call stack. A self-closed root leaves it empty and the loop
    // below does not run.
    std::vector<std::u16string> open;
    if (!element(rootName, rootAttributes, open))
      return false;
    std::u16string name;
    std::vector<Attribute> attributes;
    while (!open.empty()) {
      if (!content())
        return false;
      if (startsWith(u"</")) {
        at_ += 2;
        if (!readName(name) || name != open.back())
          return false;
        skipSpace();
        if (!take(u'>'))
          return false;
        open.pop_back();
      } else if (open.size() >= kMaxDepth || !element(name, attributes, open)) {
        // Reached when 64 elements are already open, the root among them, or when the child itself
        // is malformed. At that depth even a self-closed child is refused.
        return false;
      }
    }
    // Only white space and comments may follow the root; a second root leaves at_ short of the end
    // and fails here.
    return skipMisc() && at_ == text_.size();
  }

private:
  std::u16string_view text_;
  size_t at_ = 0;

  // substr shortens a piece that runs past the end but throws when its start lies beyond it, which
  // would terminate in this noexcept function. Code that moves at_ must therefore never pass
  // text_.size().
  bool startsWith(std::u16string_view what) const noexcept { return text_.substr(at_, what.size()) == what; }
  bool take(char16_t c) noexcept {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void skipSpace() noexcept {
    while (at_ < text_.size() && isSpace(text_[at_]))
      ++at_;
  }
  bool comment() {
    // The search starts after the four characters of the opening mark, so its own dashes cannot
    // serve as the end of the comment.
    const size_t end = text_.find(u"-->", at_ + 4);
    if (end == std::u16string_view::npos)
      return false;
    at_ = end + 3;
    return true;
  }
  // White space and comments outside the root.
  bool skipMisc() {
    for (;;) {
      skipSpace();
      if (!startsWith(u"<!--"))
        return true;
      if (!comment())
        return false;
    }
  }
  bool readName(std::u16string& name) {
    const size_t start = at_;
    if (at_ >= text_.size() || !isNameStart(text_[at_]))
      return false;
    while (at_ < text_.size() && isNameChar(text_[at_]))
      ++at_;
    name.assign(text_.substr(start, at_ - start));
    return true;
  }
  // One reference after "&"; appends its character.
  bool reference(std::u16string& out) {
    static const std::pair<std::u16string_view, char16_t> kNamed[] = {
        {u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}};
    for (const auto& [entity, c] : kNamed)
      if (startsWith(entity)) {
        at_ += entity.size();
        out += c;
        return true;
      }
    if (!take(u'#'))
      return false;
    const bool hex = take(u'x');
    std::uint32_t code = 0;
    size_t digits = 0;
    for (; at_ < text_.size() && text_[at_] != u';'; ++at_, ++digits) {
      const char16_t c = text_[at_];
      int value = c >= u'0' && c <= u'9' ? c - u'0' : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                    : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
      // The limit is tested before each multiplication, so code is at most 0x10FFFF there and
      // times 16 plus 15 still fits 32 bits. However many digits follow, the number cannot wrap
      // round to a valid one.
      if (value < 0 || code > 0x10FFFF)
        return false;
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
    }
    // Catches a last digit that went over the limit, a missing semicolon, zero, and surrogate
    // values, which are no characters of their own.
    if (!digits || !take(u';') || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    // Above 0xFFFF the character needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
    // upper bits give 0xD83D and lower ten bits 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    return true;
  }
  // "<name attributes>" or "<name attributes/>"; an element left open is pushed on `open`.
  bool element(std::u16string& name, std::vector<Attribute>& attributes, std::vector<std::u16string>& open) {
    // Read passes the same vector for each child, so attributes of the previous element must go
    // first.
    attributes.clear();
    if (!take(u'<') || !readName(name))
      return false;
    for (;;) {
      // Remembers whether white space was skipped: an attribute needs some before it, while the
      // closing marks do not.
      const size_t before = at_;
      skipSpace();
      if (take(u'>')) {
        open.push_back(name);
        return true;
      }
      if (startsWith(u"/>")) {
        at_ += 2;
        return true;
      }
      Attribute attribute;
      if (at_ == before || !readName(attribute.Name))
        return false;
      skipSpace();
      if (!take(u'='))
        return false;
      skipSpace();
      if (at_ >= text_.size() || (text_[at_] != u'"' && text_[at_] != u'\''))
        return false;
      const char16_t quote = text_[at_++];
      while (at_ < text_.size() && text_[at_] != quote) {
        const char16_t c = text_[at_++];
        if (c == u'<')
          return false;
        if (c == u'&') {
          if (!reference(attribute.Value))
            return false;
        } else {
          attribute.Value += c;
        }
      }
      if (!take(quote))
        return false;
      // Names compare exactly, so "version" twice is a fault, but "Version" beside "version" is
      // not one at this stage.
      for (const Attribute& other : attributes)
        if (other.Name == attribute.Name)
          return false;
      attributes.push_back(std::move(attribute));
    }
  }
  // Text and comments up to the next tag.
  bool content() {
    std::u16string ignored;
    while (at_ < text_.size()) {
      if (startsWith(u"<!--")) {
        if (!comment())
          return false;
      } else if (text_[at_] == u'<') {
        // The position stays on the angle bracket, so Read can tell an end tag from a child.
        return true;
      } else if (take(u'&')) {
        if (!reference(ignored))
          return false;
      } else {
        ++at_;
      }
    }
    // Read calls this only while an element is open, so running out of text means a missing end
    // tag.
    return false;
  }
};

std::u16string_view trimmed(std::u16string_view text) noexcept {
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Steps from one zero-ended value to the next until the empty one. An empty value therefore never
// matches, as the walk stops before comparing it.
bool listed(const char16_t* values, std::u16string_view value) noexcept {
  for (const char16_t* v = values; *v; v += std::char_traits<char16_t>::length(v) + 1)
    if (EqualsIgnoringAsciiCase(v, value))
      return true;
  return false;
}

bool valueFits(const AttributeRule& rule, std::u16string_view value) noexcept {
  switch (rule.Kind) {
    case ValueKind::Text:
      return true;
    case ValueKind::Boolean:
      return EqualsIgnoringAsciiCase(value, u"true") || EqualsIgnoringAsciiCase(value, u"false");
    case ValueKind::Number:
      if (value.empty())
        return false;
      for (char16_t c : value)
        if (c < u'0' || c > u'9')
          return false;
      return true;
    case ValueKind::OneOf:
      return listed(rule.Values, trimmed(value));
    case ValueKind::Flags:
      // For "Assertion, Execution" the first comma is at 9, giving "Assertion"; the next piece
      // starts at 10 and is trimmed to "Execution". An empty list or a trailing comma yields an
      // empty piece, which listed refuses.
      for (size_t start = 0;;) {
        const size_t comma = value.find(u',', start);
        if (!listed(rule.Values, trimmed(value.substr(start, comma - start))))
          return false;
        if (comma == std::u16string_view::npos)
          return true;
        start = comma + 1;
      }
  }
  return false;
}

// The class names the permission: its type name, alone or after a namespace, before any
// assembly part.
bool classNames(std::u16string_view className, std::u16string_view name) noexcept {
  // With "System.Net.DnsPermission, System" and the name "DnsPermission", the type is 24
  // characters long and the name 13, so index 10 must be the dot. Without that test
  // "MyDnsPermission" would pass as well. The comparison is case-sensitive.
  std::u16string_view type = trimmed(className.substr(0, className.find(u',')));
  if (type.size() > name.size() && type[type.size() - name.size() - 1] == u'.')
    type.remove_prefix(type.size() - name.size());
  return !name.empty() && type == name;
}

PermissionCheck fail(std::int32_t status, std::u16string text = {}) {
  PermissionCheck check;
  check.Status = status;
  check.ErrorText = std::move(text);
  return check;
}

}  // namespace

PermissionCheck CheckPermissionXmlText(std::u16string_view name, std::u16string_view xml) {
  const std::u16string_view text = trimmed(xml);
  std::u16string root;
  std::vector<Attribute> attributes;
  if (text.empty() || !Reader(text).Read(root, attributes))
    return fail(ZVCryptoXmlSyntax);
  if (root != u"IPermission")
    return fail(ZVCryptoBadElement, root);
  const PermissionRule* rule = FindPermissionRule(name);
  bool hasClass = false, hasVersion = false;
  // Attributes are taken in the order written, so the first fault decides the status. A missing
  // class or version shows only after the loop, and a bad value elsewhere is reported before it.
  for (const Attribute& attribute : attributes) {
    if (attribute.Name == u"class") {
      hasClass = true;
      if (!classNames(attribute.Value, name))
        return fail(ZVCryptoBadValue, u"class=\"" + attribute.Value + u"\"");
    } else if (attribute.Name == u"version") {
      hasVersion = true;
      if (attribute.Value != u"1")
        return fail(ZVCryptoBadVersion, attribute.Value);
    } else if (attribute.Name == u"Unrestricted") {
      if (!EqualsIgnoringAsciiCase(attribute.Value, u"true"))
        return fail(ZVCryptoBadUnrestricted, attribute.Value);
    } else if (rule) {
      const AttributeRule* known = nullptr;
      for (int i = 0; i < rule->AttributeCount && !known; ++i)
        if (attribute.Name == rule->Attributes[i].Name)
          known = &rule->Attributes[i];
      if (!known)
        return fail(ZVCryptoBadAttribute, attribute.Name);
      // The error text is rebuilt from the decoded value in double quotes, so it can differ from
      // what was typed.
      if (!valueFits(*known, attribute.Value))
        return fail(ZVCryptoBadValue, attribute.Name + u"=\"" + attribute.Value + u"\"");
    }
  }
  if (!hasClass)
    return fail(ZVCryptoBadAttribute, u"class");
  if (!hasVersion)
    return fail(ZVCryptoBadVersion);
  PermissionCheck check;
  // Copies the text as written, comments and declaration included; nothing is rebuilt from the
  // parsed attributes.
  check.CheckedXml.assign(text);
  return check;
}
