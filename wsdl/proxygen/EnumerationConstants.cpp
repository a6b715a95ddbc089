/*
 * Turns the named simple types that are enumerations into Quillon string constants which describe
 * their base type and allowed values. CollectEnumerationConstants walks the schemas and appends
 * one constant for each such type, built from the type's name, its mapped base and the list made
 * by EnumerationValueList. The caller's vector is not cleared, so constants already in it stay.
 */
#include "EnumerationConstants.h"

#include "QuillonText.h"
#include "SimpleTypeHandlers.h"
#include "TypeTexts.h"

namespace {

std::u16string WriteEnumerationConstant(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                                        const std::u16string& targetNamespace, const std::u16string& name,
                                        const WMSchemaSimpleTypeHandler& simple) {
  const WMSimpleTypeRestrictionHandler& restriction = simple.restriction;
  std::u16string baseType, baseTypeNamespace;
  // The local name of the base is mapped to its descriptor type, while the prefix written before
  // it comes from the namespace the restriction itself names.
  GetDescriptorType(definitions, restriction.baseLocalName, restriction.baseNamespace, baseType, baseTypeNamespace);
  return u"string __" + prefixes.TypeName(name, targetNamespace) + u" = \"kind=enumeration,base=" +
         QuillonLiteralText(prefixes.Prefix(restriction.baseNamespace) + u":" + baseType) + u",value=(" +
         EnumerationValueList(restriction) + u")\"";
}

}  // namespace

std::u16string EnumerationValueList(const WMSimpleTypeRestrictionHandler& restriction) {
  // Decided once from the base, so a list is quoted throughout or not at all: 'a','b' over a
  // textual base, 1,2 over a numeric one.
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

void CollectEnumerationConstants(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                                 std::vector<std::u16string>& constants) {
  for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
    for (const auto& [name, simple] : schema->simpleTypes)
      if (simple->IsEnumeration())
        constants.push_back(WriteEnumerationConstant(definitions, prefixes, targetNamespace, name, *simple));
  }
}
