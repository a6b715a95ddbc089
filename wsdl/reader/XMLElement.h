// The element, attribute and name records the XML parser builds while it reads a document.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct WMXMLName {
  std::u16string namespaceURI;
  std::u16string localName;
  std::u16string qualifiedName;  // as written in the document
};

// For an attribute without a prefix the element fields name the element that carries it;
// for a prefixed attribute they stay empty.
struct WMXMLAttribute : WMXMLName {
  std::u16string elementLocalName;
  std::u16string elementNamespaceURI;
  std::u16string value;
};

// The attributes of one element, looked up by key. After namespace processing an attribute's
// key is element namespace + element local name + attribute name when it has no prefix, and its
// namespace + local name when it has one; before (and for an element whose namespace processing
// was forgiven) the key is the qualified name. Keys are not stored: they are compared piece by
// piece against the attribute's own fields, so that reading an element builds no key strings.
class WMXMLAttributeMap {
public:
  using const_iterator = std::vector<WMXMLAttribute>::const_iterator;

  // The attribute under the key ns + rest (the two texts run together), or null.
  const WMXMLAttribute* find(std::u16string_view ns, std::u16string_view rest = {}) const;
  // Whether two of this map's attributes have the same key.
  bool SameKey(const WMXMLAttribute& a, const WMXMLAttribute& b) const;
  // The key of one of this map's attributes, as a text.
  std::u16string KeyOf(const WMXMLAttribute& attribute) const;

  const_iterator begin() const noexcept { return items.begin(); }
  const_iterator end() const noexcept { return items.end(); }
  size_t size() const noexcept { return items.size(); }
  bool empty() const noexcept { return items.empty(); }

  std::vector<WMXMLAttribute> items;
  bool keyedByQualifiedName = true;

  // The key's pieces, at most three texts run together.
  struct KeyPieces {
    std::u16string_view piece[3];
  };
  KeyPieces PiecesOf(const WMXMLAttribute& attribute) const;
};

// Prefix -> namespace URI; the empty prefix holds the default namespace.
using WMPrefixMap = std::map<std::u16string, std::u16string, std::less<>>;

struct WMXMLMarkup {
  virtual ~WMXMLMarkup() = default;
  std::u16string text;
};

struct WMXMLElement : WMXMLName, WMXMLMarkup {
  WMXMLAttributeMap attributes;
  // Shared with the parent while the element declares no namespace of its own.
  std::shared_ptr<const WMPrefixMap> prefixes;
  std::u16string defaultNamespace;
};
