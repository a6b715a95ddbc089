// The element, attribute and name records the XML parser builds while it reads a document.
#pragma once

#include <map>
#include <memory>
#include <string>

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

// After namespace processing an attribute is keyed by element namespace + element local name +
// attribute name when it has no prefix, and by its namespace + local name when it has one.
using WMXMLAttributeMap = std::map<std::u16string, WMXMLAttribute>;

// Prefix -> namespace URI; the empty prefix holds the default namespace.
using WMPrefixMap = std::map<std::u16string, std::u16string>;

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
