#include "EnumerationConstants.h"

#include "QuillonText.h"
#include "SimpleTypeHandlers.h"
#include "TypeTexts.h"

namespace {

std::u16string WriteEnumerationConstant(const WMDefinitionsHandler& definitions, const WMNamespacePrefixes& prefixes,
                                        const std::u16string& schemaPrefix, const std::u16string& name,
                                        const WMSchemaSimpleTypeHandler& simple) {
  const WMSimpleTypeRestrictionHandler& restriction = simple.restriction;
  std::u16string baseType, baseTypeNamespace;
  GetDescriptorType(definitions, restriction.baseLocalName, restriction.baseNamespace, baseType, baseTypeNamespace);
  // The constant's name keeps its dots as it always has; nothing else outside the alphabet.
  return u"string __" + IdentifierText(schemaPrefix + u"__" + name, true) + u" = \"kind=enumeration,base=" +
         QuillonLiteralText(PrefixOf(prefixes, restriction.baseNamespace) + u":" + baseType) + u",value=(" +
         EnumerationValueList(restriction) + u")\"";
}

}  // namespace

std::u16string EnumerationValueList(const WMSimpleTypeRestrictionHandler& restriction) {
  const bool quoted = restriction.HasQuotedBase();
  std::u16string list;
  for (const auto& enumeration : restriction.enumerations) {
    if (!list.empty())
      list += u',';
    if (quoted)
      list += u"'" + QuillonLiteralText(enumeration->value, true) + u"'";
    else
      list += QuillonLiteralText(enumeration->value);
  }
  return list;
}

void CollectEnumerationConstants(const WMDefinitionsHandler& definitions, const WMNamespacePrefixes& prefixes,
                                 std::vector<std::u16string>& constants) {
  for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
    const std::u16string schemaPrefix = PrefixOf(prefixes, targetNamespace);
    for (const auto& [name, simple] : schema->simpleTypes)
      if (simple->IsEnumeration())
        constants.push_back(WriteEnumerationConstant(definitions, prefixes, schemaPrefix, name, *simple));
  }
}
