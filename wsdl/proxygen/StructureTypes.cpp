/*
 * Turns the complex types, top-level elements and anonymous member types of a schema into a flat
 * list of named structures. Names are gathered first, nested ones spelled as parent, "__" and
 * member; then each distinct name is resolved back to its type, which takes the same spelling
 * apart again. A name that resolves to nothing or stands for an array drops out without a fault.
 * The entries returned point into the loaded definitions and own nothing, so they must not outlive
 * them.
 */
#include "StructureTypes.h"

#include <algorithm>
#include <set>

namespace {

// The first non-empty list wins, the lists are not merged. Members inherited from an extension's
// base are not in it, so nested structures are found here only under the type that declares them.
const std::vector<WMSchemaElemHandler*>& NestingParticles(const WMSchemaComplexTypeHandler& type) {
  const auto& restricted = type.derivation->restriction.particles.GetElements();
  if (!restricted.empty())
    return restricted;
  const auto& extended = type.derivation->extension.particles.GetElements();
  if (!extended.empty())
    return extended;
  return type.particles.GetElements();
}

void AddNestedStructureNames(std::vector<std::u16string>& names, const std::u16string& parent,
                             const WMSchemaComplexTypeHandler& type) {
  for (const WMSchemaElemHandler* element : NestingParticles(type)) {
    if (!element->GetTypeQName().name.empty())
      continue;
    bool isArray = false, nested = false;
    element->ResolveAnonymousType(isArray, nested);
    if (!nested)
      continue;
    std::u16string name = parent + u"__" + element->GetQName().name;
    names.push_back(name);
    // The recursion passes the joined name on as parent: Order with an anonymous item that holds
    // an anonymous price gives Order__item, then Order__item__price.
    if (!element->inlineTypes.ComplexTypes().empty())
      AddNestedStructureNames(names, name, *element->inlineTypes.ComplexTypes().front());
  }
}

bool IsStructureType(const WMSchemaComplexTypeHandler& type) {
  return type.MemberCount() > 1 || type.derivation->IsExtension();
}

}  // namespace

void ListStructureNames(const WMSchemaHandler& schema, std::vector<std::u16string>& names) {
  for (const auto& entry : schema.complexTypes)
    names.push_back(entry.first);
  for (const auto& [name, element] : schema.elements) {
    const auto& types = element->inlineTypes.ComplexTypes();
    if (std::any_of(types.begin(), types.end(), [](const auto& type) { return IsStructureType(*type); }))
      names.push_back(name);
  }
  for (const auto& [name, type] : schema.complexTypes)
    AddNestedStructureNames(names, name, *type);
  // Also walked for elements not listed above: a list element whose single member is an anonymous
  // entry structure adds no name of its own, but does add list__entry.
  for (const auto& [name, element] : schema.elements)
    for (const auto& type : element->inlineTypes.ComplexTypes())
      AddNestedStructureNames(names, name, *type);
}

const WMSchemaComplexTypeHandler* FindNestedStructureType(const WMDefinitionsHandler& definitions,
                                                          const std::u16string& name, const std::u16string& ns) {
  const WMSchemaHandler* schema = FindHandler(definitions.types.schemas, ns);
  if (!schema)
    return nullptr;
  // Only the first joint splits: Person__address__geo gives the head Person and the rest
  // address__geo, which is followed from there. Without a joint the head is the whole name and the
  // rest stays empty.
  size_t joint = name.find(u"__");
  const std::u16string head = name.substr(0, joint);
  const std::u16string rest = joint == std::u16string::npos ? std::u16string() : name.substr(joint + 2);
  const WMSchemaComplexTypeHandler* start = schema->FindComplexType(head);
  if (!start) {
    const WMTypeElementHandler* element = schema->FindTopLevelElement(head);
    if (!element)
      return nullptr;
    if (!element->typeLocalName.empty())
      start = schema->FindComplexType(element->typeLocalName);
    else if (!element->inlineTypes.ComplexTypes().empty())
      start = element->inlineTypes.ComplexTypes().front().get();
  }
  if (!start || rest.empty())
    return start;
  return FindNestedComplexType(start, rest);
}

std::vector<WMStructureType> ListStructureTypes(const WMDefinitionsHandler& definitions, const WMSchemaHandler& schema) {
  std::vector<std::u16string> names;
  ListStructureNames(schema, names);
  std::vector<WMStructureType> structures;
  std::set<std::u16string> seen;
  for (const std::u16string& name : names) {
    if (!seen.insert(name).second)
      continue;
    // The whole name is tried as a complex type and as an element before it is taken apart, so a
    // complex type that itself is called A__B is found directly.
    if (const WMSchemaComplexTypeHandler* type = schema.FindComplexType(name)) {
      if (type->GetBaseType().name != u"Array")
        structures.push_back({name, type});
    } else if (const WMTypeElementHandler* element = schema.FindElement(name, schema.targetNamespace)) {
      bool isArray = false, nested = false;
      element->ResolveType(isArray, nested);
      if (nested && !isArray && !element->inlineTypes.ComplexTypes().empty())
        structures.push_back({name, element->inlineTypes.ComplexTypes().front().get()});
    } else if (const WMSchemaComplexTypeHandler* type =
                   FindNestedStructureType(definitions, name, schema.targetNamespace)) {
      structures.push_back({name, type});
    }
  }
  return structures;
}

std::u16string FirstSchemaNamespace(const WMDefinitionsHandler& definitions) {
  const auto& schemas = definitions.types.schemas;
  return schemas.empty() ? std::u16string() : schemas.begin()->second->targetNamespace.str();
}
