/*
 * Reads simple types with their restriction and enumeration values, and renders those values as
 * one comma-separated text. The simple type passes its restriction child to a single member
 * handler, which collects the enumeration handlers in document order. GetEnumerationList depends
 * on the restriction's base to decide about quoting, so it is meant for use after the restriction
 * has been read.
 */
#include "SimpleTypeHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

namespace {

void EscapeQuotes(std::u16string& value, char16_t quote) {
  // The search resumes two characters on, past the inserted "~" and the quote itself; a smaller
  // step would find the same quote again and never end. For a"b the quote at 1 moves to 2 and the
  // search goes on from 3.
  for (size_t at = value.find(quote); at != std::u16string::npos; at = value.find(quote, at + 2))
    value.insert(at, 1, u'~');
}

}  // namespace

void WMEnumerationHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  const std::u16string* found = FindSchemaAttribute(u"enumerationvalue", attributes);
  if (!found)
    ThrowRequired(u"value", u"enumeration", true);
  value = *found;
}

WMWSDLEventHandler* WMSimpleTypeRestrictionHandler::OnChildElement(const std::u16string& namespaceURI,
                                                                   const std::u16string& localName,
                                                                   const std::u16string&,
                                                                   const WMXMLAttributeMap& attributes,
                                                                   const WMPrefixMap& prefixes) {
  if (!IsXMLSchemaNamespace(namespaceURI) || localName != u"enumeration")
    return nullptr;
  // Set as soon as one enumeration is met; IsEnumeration of the simple type tests this text.
  facetKind = u"enumeration";
  enumerations.push_back(std::make_unique<WMEnumerationHandler>());
  enumerations.back()->OnAttributes(attributes, prefixes);
  return enumerations.back().get();
}

void WMSimpleTypeRestrictionHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* base = FindSchemaAttribute(u"restrictionbase", attributes))
    ResolveQName(*base, prefixes, u"base", u"restriction", baseLocalName, baseNamespace);
}

bool WMSimpleTypeRestrictionHandler::HasQuotedBase() const {
  // An exact, case-sensitive comparison. A restriction without a base has an empty local name,
  // matches nothing and so counts as unquoted.
  for (std::u16string_view name : kQuotedEnumerationBaseTypes)
    if (baseLocalName == name)
      return true;
  return false;
}

std::u16string WMSimpleTypeRestrictionHandler::GetEnumerationList() const {
  const bool quoted = HasQuotedBase();
  std::u16string list;
  for (const auto& enumeration : enumerations) {
    std::u16string value = enumeration->value;
    // Escaping comes before the outer quotes are added, or those would be escaped too. Over a
    // string base the values A and it's give 'A','it~'s'; over an int base 1 and 2 give 1,2.
    if (quoted) {
      EscapeQuotes(value, u'"');
      EscapeQuotes(value, u'\'');
      value = u"'" + value + u"'";
    }
    if (!list.empty())
      list += u',';
    list += value;
  }
  return list;
}

WMWSDLEventHandler* WMSchemaSimpleTypeHandler::OnChildElement(const std::u16string& namespaceURI,
                                                              const std::u16string& localName, const std::u16string&,
                                                              const WMXMLAttributeMap& attributes,
                                                              const WMPrefixMap& prefixes) {
  if (!IsXMLSchemaNamespace(namespaceURI) || localName != u"restriction")
    return nullptr;
  // The one restriction member is reused, so enumerations of a second restriction element would be
  // added to those of the first.
  restriction.OnAttributes(attributes, prefixes);
  return &restriction;
}

void WMSchemaSimpleTypeHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* name = FindSchemaAttribute(u"simpleTypename", attributes))
    nameAttribute = *name;
  if (const std::u16string* base = FindSchemaAttribute(u"simpleTypebase", attributes))
    ResolveQName(*base, prefixes, u"base", u"simpleType", baseLocalName, baseNamespace);
}

void WMSchemaSimpleTypeHandler::GetBaseQName(std::u16string& localName, std::u16string& ns) const {
  // Local name and namespace are taken from the same source, so the pair is never mixed. Both
  // outputs are overwritten, with empty texts when neither place names a base.
  if (!baseLocalName.empty()) {
    localName = baseLocalName;
    ns = baseNamespace;
  } else {
    localName = restriction.baseLocalName;
    ns = restriction.baseNamespace;
  }
}
