// How handlers read their attributes: keys of the parser's attribute map, required attributes,
// qualified names resolved through the prefixes in scope, and the three-fold search of schema
// attributes. Every failure throws WMWebServicesDescFault with the title "WSDL Schema Error".
#pragma once

#include "ModelText.h"
#include "XMLElement.h"

#include <string>
#include <string_view>
#include <utility>

// The value under namespace + element local name + attribute name, or null.
const std::u16string* FindAttribute(const WMXMLAttributeMap& attributes, const std::u16string& ns,
                                    const std::u16string& elementKey);

// As FindAttribute; absent throws "Required attribute '<attribute>' missing on element: '<element>'"
// followed by a full stop when fullStop is set (the texts differ in that only).
const std::u16string& RequireAttribute(const WMXMLAttributeMap& attributes, const std::u16string& ns,
                                       const std::u16string& elementKey, const char16_t* attribute,
                                       const char16_t* element, bool fullStop);

[[noreturn]] void ThrowRequired(const char16_t* attribute, const char16_t* element, bool fullStop);

// Splits a qualified name at its first ":" and looks the prefix up (the empty prefix is the
// default namespace): the local name, and the namespace in the map. An unknown prefix, or one
// bound to no namespace, throws
// "Unresolvable namespace for attribute '<attribute>' on element: '<element>'".
std::pair<std::u16string_view, const std::u16string*> SplitQName(std::u16string_view value,
                                                                 const WMPrefixMap& prefixes,
                                                                 const char16_t* attribute, const char16_t* element);

// The same into two texts (strings or model texts).
template <class LocalName, class Namespace>
void ResolveQName(const std::u16string& value, const WMPrefixMap& prefixes, const char16_t* attribute,
                  const char16_t* element, LocalName& localName, Namespace& ns) {
  auto [local, uri] = SplitQName(value, prefixes, attribute, element);
  localName = local;
  ns = *uri;
}

// A schema attribute: key is the element's local name followed by the attribute name
// ("elementname"); the map is searched under the 2001, 1999 and 2000/10 XML Schema namespaces
// in turn. Null when absent under all three.
const std::u16string* FindSchemaAttribute(const std::u16string& key, const WMXMLAttributeMap& attributes);
