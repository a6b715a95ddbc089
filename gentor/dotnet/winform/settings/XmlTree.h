// The small element tree through which the desktop target writes and reads its XML files (the
// PublishProperty settings and the record of the last deployment).
//
// The files use elements and text only, so the tree holds exactly that: an element has a name,
// the text directly inside it and its child elements. Attributes are written only on the root
// (the deployed information's Type); when read they are kept as written (a bootstrapper
// package's caption is one). The parser takes UTF-16 text, refuses
// document type declarations or skips them unread (no entity of a file can reach outside it), and is iterative with a
// bound on the nesting depth, so no document can exhaust the stack.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
  std::u16string Name;
  std::u16string Text;  // character data directly inside; white space between child elements dropped
  std::vector<std::pair<std::u16string, std::u16string>> Attributes;  // in document order
  std::vector<XmlElement> Children;

  XmlElement() = default;
  explicit XmlElement(std::u16string name) : Name(std::move(name)) {}

  // Appends a child element and answers it.
  XmlElement& Add(std::u16string_view name);
  // Appends a child element holding a text.
  XmlElement& AddText(std::u16string_view name, std::u16string_view text);
  // Whether the element has any child node (text or element).
  bool HasChildNodes() const noexcept { return !Text.empty() || !Children.empty(); }
};

// The deepest nesting the parser accepts.
constexpr std::size_t kXmlMaxDepth = 256;

// The document as text: the declaration (version 1.0, the given encoding name, standalone "yes"
// when asked), then the root, one element per line, indented by two blanks per level, CR LF
// between lines. Text is escaped; CR and the control characters XML 1.0 admits as references
// are written as character references, the others (which XML 1.0 cannot carry) are left out.
std::u16string SerializeXml(const XmlElement& root, std::u16string_view encoding, bool standalone = false);

// What the parser does with a document type declaration: refuse the document, or skip the
// declaration (before the root only) without reading or expanding anything it declares, so an
// entity it declares stays unknown to the document.
enum class XmlDocumentType { Refuse, Skip };

// The root element of a well-formed document; none for anything else.
std::optional<XmlElement> ParseXml(std::u16string_view text, XmlDocumentType documentType = XmlDocumentType::Refuse);
