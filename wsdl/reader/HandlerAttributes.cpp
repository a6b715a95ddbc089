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

void ResolveQName(const std::u16string& value, const WMPrefixMap& prefixes, const char16_t* attribute,
                  const char16_t* element, std::u16string& localName, std::u16string& ns) {
  size_t colon = value.find(u':');
  std::u16string prefix = colon == std::u16string::npos ? std::u16string() : value.substr(0, colon);
  auto it = prefixes.find(prefix);
  // An unprefixed name needs a default namespace: the root's empty default does not count.
  if (it == prefixes.end() || it->second.empty())
    throw WMWebServicesDescFault(
        kSchemaErrorTitle, zv::format(u"Unresolvable namespace for attribute '%s' on element: '%s'", attribute, element));
  localName = colon == std::u16string::npos ? value : value.substr(colon + 1);
  ns = it->second;
}

const std::u16string* FindSchemaAttribute(const std::u16string& key, const WMXMLAttributeMap& attributes) {
  for (const char16_t* schema : kXMLSchemaNamespaces)
    if (const std::u16string* value = FindAttribute(attributes, schema, key))
      return value;
  return nullptr;
}
