/*
 * Looks attributes up in the parser's map and resolves the qualified names in their values,
 * turning what is absent or unresolvable into a schema fault. The finders answer null for a
 * missing attribute and leave the decision to the caller, while RequireAttribute and SplitQName
 * throw. Results point into the caller's map, value or prefix table, so those must outlive them.
 */
#include "HandlerAttributes.h"

#include "Namespaces.h"
#include "WebServicesDescFault.h"

#include <zv/format.h>

const std::u16string* FindAttribute(const WMXMLAttributeMap& attributes, const std::u16string& ns,
                                    const std::u16string& elementKey) {
  const WMXMLAttribute* attribute = attributes.find(ns, elementKey);
  return attribute ? &attribute->value : nullptr;
}

void ThrowRequired(const char16_t* attribute, const char16_t* element, bool fullStop) {
  throw WMWebServicesDescFault(kSchemaErrorTitle,
                               zv::format(u"Required attribute '%s' missing on element: '%s'%s", attribute, element,
                                          fullStop ? u"." : u""));
}

const std::u16string& RequireAttribute(const WMXMLAttributeMap& attributes, const std::u16string& ns,
                                       const std::u16string& elementKey, const char16_t* attribute,
                                       const char16_t* element, bool fullStop) {
  const std::u16string* value = FindAttribute(attributes, ns, elementKey);
  if (!value)
    ThrowRequired(attribute, element, fullStop);
  return *value;
}

std::pair<std::u16string_view, const std::u16string*> SplitQName(std::u16string_view value,
                                                                 const WMPrefixMap& prefixes,
                                                                 const char16_t* attribute, const char16_t* element) {
  // Only the first colon splits: "tns:Order" gives prefix "tns" and local name "Order", and
  // "a:b:c" gives "a" and "b:c". "tns:" passes with an empty local name, which callers have to
  // check themselves.
  size_t colon = value.find(u':');
  std::u16string_view prefix = colon == std::u16string_view::npos ? std::u16string_view() : value.substr(0, colon);
  auto it = prefixes.find(prefix);
  // An unprefixed name needs a default namespace: the root's empty default does not count.
  if (it == prefixes.end() || it->second.empty())
    throw WMWebServicesDescFault(
        kSchemaErrorTitle, zv::format(u"Unresolvable namespace for attribute '%s' on element: '%s'", attribute, element));
  return {colon == std::u16string_view::npos ? value : value.substr(colon + 1), &it->second};
}

const std::u16string* FindSchemaAttribute(const std::u16string& key, const WMXMLAttributeMap& attributes) {
  // The first namespace that has the key wins, so a 2001 attribute hides a 1999 one of the same
  // key.
  for (const char16_t* schema : kXMLSchemaNamespaces)
    if (const std::u16string* value = FindAttribute(attributes, schema, key))
      return value;
  return nullptr;
}
