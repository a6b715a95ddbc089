/*
 * Works out the types of the members of generated structures: the names for wrapped and nested
 * types, the attributes a complex type contributes, and the chain of extensions above it. A nested
 * type is named after its declaring type with "__" between them. Attribute groups are expanded
 * recursively, and extension chains are climbed once and kept in WMExtensionChains for later
 * calls. Cycles and too great a depth end in a fault in both walks.
 */
#include "MemberTypes.h"

#include "DefinitionDepth.h"
#include "Namespaces.h"
#include "StructureTypes.h"
#include "WebServicesDescFault.h"

#include <algorithm>

#include <zv/format.h>

// Rewrites the type in place. A wrapper gets a combined name: "Order" wrapping "Line" becomes
// "Order__Line". A type that comes down to an XML Schema type is replaced by it. Otherwise the
// pair stays as passed and the resolved item is not used.
void ResolveWrappedMemberType(const WMDefinitionsHandler& definitions, std::u16string& typeName,
                              std::u16string& typeNamespace, bool& itemArray) {
  std::u16string item, itemNamespace;
  bool wrapper = false;
  definitions.ResolveItemType(typeName, typeNamespace, item, itemNamespace, &itemArray, &wrapper);
  if (wrapper) {
    // A type without a namespace is placed in the first schema's, so that the combined name has
    // one.
    if (typeNamespace.empty())
      typeNamespace = FirstSchemaNamespace(definitions);
    if (item != typeName)
      typeName += u"__" + item;
  } else if (IsXMLSchemaNamespace(itemNamespace)) {
    typeName = item;
    typeNamespace = itemNamespace;
  }
}

WMQName NestedMemberType(const WMDefinitionsHandler& definitions, const WMSchemaElemHandler& element,
                         const std::u16string& declaringType) {
  WMQName type = element.ResolveType(std::u16string());
  bool isArray = false, nested = false;
  WMQName item = element.ResolveAnonymousType(isArray, nested);
  // Only a nested type inside a named declaring type gets a combined name; the rest keep the
  // resolved type, even with an empty namespace.
  if (!nested || declaringType.empty())
    return type;
  // The namespace is taken from the type, else from the element, else from the first schema.
  if (type.ns.empty())
    type.ns = element.GetQName().ns;
  if (type.ns.empty())
    type.ns = FirstSchemaNamespace(definitions);
  type.name = declaringType + u"__" + item.name;
  return type;
}

// Unlike NestedMemberType this puts the declaring type in front whether or not the type is nested,
// and it always fills in an empty namespace.
WMQName OwnNestedMemberType(const WMDefinitionsHandler& definitions, const WMSchemaElemHandler& element,
                            const std::u16string& declaringType) {
  WMQName type = element.ResolveType(std::u16string());
  bool isArray = false, nested = false;
  WMQName item = element.ResolveAnonymousType(isArray, nested);
  // Without a namespace on the type, item becomes the element's own qualified name. The name
  // comparison below then works with that name and not with the anonymous type's.
  if (type.ns.empty()) {
    item = element.GetQName();
    type.ns = item.ns;
  }
  if (type.ns.empty())
    type.ns = FirstSchemaNamespace(definitions);
  if (item.name != type.name)
    type.name = element.ResolveType(item.name).name;
  if (!declaringType.empty())
    type.name = declaringType + u"__" + type.name;
  return type;
}

namespace {

void AddGroupAttributes(const WMDefinitionsHandler& definitions, const std::vector<WMQName>& refs,
                        std::vector<const WMAttributeGroupHandler*>& trail,
                        std::vector<const WMAttributeHandler*>& attributes) {
  for (const WMQName& ref : refs) {
    const WMSchemaHandler* schema = definitions.types.FindSchema(ref.ns);
    const WMAttributeGroupHandler* group = schema ? FindHandler(schema->attributeGroups, ref.name) : nullptr;
    // A reference to an unknown group is skipped without a fault and the remaining ones are still
    // followed.
    if (!group)
      continue;
    // The trail is only the path down to this group. A group that contains itself faults, while
    // one referenced twice side by side is allowed and adds its attributes twice.
    if (std::find(trail.begin(), trail.end(), group) != trail.end())
      throw WMWebServicesDescFault(u"Schema Error",
                                   zv::format(u"attributeGroup: '%s' is not properly defined in WSDL file.", ref.name));
    if (trail.size() >= kMaxDefinitionDepth)
      ThrowDefinitionsTooDeep(ref.name);
    // The group's own attributes come before those of the groups it refers to. The entry is
    // removed afterwards so that sibling references start from the same path.
    trail.push_back(group);
    for (const auto& attribute : group->attributes)
      attributes.push_back(attribute.get());
    AddGroupAttributes(definitions, group->attributeGroupRefs, trail, attributes);
    trail.pop_back();
  }
}

}  // namespace

// The order is fixed: the extension's attributes, the extension's groups, then the type's own
// attributes and groups. The pointers are not owned and are valid only as long as the definitions.
// The derivation is used without a test, so it must be set.
std::vector<const WMAttributeHandler*> MemberAttributes(const WMDefinitionsHandler& definitions,
                                                        const WMSchemaComplexTypeHandler& type) {
  std::vector<const WMAttributeHandler*> attributes;
  std::vector<const WMAttributeGroupHandler*> trail;
  for (const auto& attribute : type.derivation->extension.attributes)
    attributes.push_back(attribute.get());
  AddGroupAttributes(definitions, type.derivation->extension.attributeGroupRefs, trail, attributes);
  for (const auto& attribute : type.attributes)
    attributes.push_back(attribute.get());
  AddGroupAttributes(definitions, type.attributeGroupRefs, trail, attributes);
  return attributes;
}

WMQName AttributeMemberType(const WMAttributeHandler& attribute) {
  // An attribute given by reference has no type here; the name of the referenced attribute stands
  // in its place.
  if (attribute.byReference)
    return {attribute.name, attribute.nameNamespace};
  return attribute.ResolveType(std::u16string());
}

// Null means either an unknown schema or no complex type of that name; LevelOf looks at the
// namespace to tell an XML Schema base from the rest.
const WMSchemaComplexTypeHandler* FindExtensionBase(const WMDefinitionsHandler& definitions, const WMQName& base) {
  const WMSchemaHandler* schema = definitions.types.FindSchema(base.ns);
  return schema ? schema->FindComplexType(base.name) : nullptr;
}

// Gives the level of the type and makes the missing ones above it. Levels are shared: two types
// extending the same base point to one level for it, so a later call climbs only to the first type
// already known.
const WMExtensionLevel& WMExtensionChains::LevelOf(const WMSchemaComplexTypeHandler& type) {
  // Up the chain to a type whose level is known or to the root, then the levels made downwards.
  std::vector<const WMSchemaComplexTypeHandler*> above;
  const WMExtensionLevel* reached = nullptr;
  for (const WMSchemaComplexTypeHandler* at = &type;;) {
    if (auto known = extensions_.find(at); known != extensions_.end()) {
      reached = known->second;
      break;
    }
    if (std::find(above.begin(), above.end(), at) != above.end())
      throw WMWebServicesDescFault(u"Schema Error", zv::format(u"Complex type: '%s' is not properly defined in WSDL file.",
                                                               at->nameAttribute.str()));
    if (above.size() >= kMaxDefinitionDepth)
      ThrowDefinitionsTooDeep(at->nameAttribute.str());
    above.push_back(at);
    const WMQName base = at->derivation->extension.GetBaseQName();
    const WMSchemaComplexTypeHandler* baseType = FindExtensionBase(definitions_, base);
    // The climb continues only through bases that are extensions themselves and do not extend
    // "Array"; any other base ends it with a root.
    if (baseType && baseType->derivation->IsExtension() && baseType->derivation->extension.baseLocalName != u"Array") {
      at = baseType;
      continue;
    }
    // A complex base that is no extension gives its particles, and an XML Schema base gives simple
    // content. In the remaining cases the root keeps its default kind.
    WMExtensionLevel root;
    if (baseType && !baseType->derivation->IsExtension()) {
      root.kind = WMExtensionLevel::Kind::BaseParticles;
      root.type = baseType;
    } else if (!baseType && IsXMLSchemaNamespace(base.ns)) {
      root.kind = WMExtensionLevel::Kind::SimpleContent;
      root.simpleBase = base;
    }
    // Pointers to the elements of levels_ are kept in the map and in other levels, so the
    // container must not move its elements when it grows.
    levels_.push_back(root);
    reached = &levels_.back();
    break;
  }
  // A chain that goes on through known levels stops where a walk down the whole of it would.
  if (above.size() + reached->depth > kMaxDefinitionDepth) {
    // Finds the type at which a full climb would have stopped, so the fault does not depend on
    // what earlier calls left behind. With a limit of 100, 30 new types and a known level of depth
    // 80, 70 hops lead to depth 10, the 101st type.
    const WMExtensionLevel* stop = reached;
    for (size_t hops = kMaxDefinitionDepth - above.size(); hops > 0; --hops)
      stop = stop->base;
    ThrowDefinitionsTooDeep(stop->type->nameAttribute.str());
  }
  // Runs from the topmost type down because each level needs its base's pointer and depth. If C
  // extends B and B extends A, the levels are made for A, B and C, each one deeper.
  for (auto at = above.rbegin(); at != above.rend(); ++at) {
    WMExtensionLevel level;
    level.kind = WMExtensionLevel::Kind::Extension;
    level.type = *at;
    level.base = reached;
    level.depth = reached->depth + 1;
    levels_.push_back(level);
    reached = &levels_.back();
    extensions_.emplace(*at, reached);
  }
  return *reached;
}

// Fills levels with the root first and the type itself last, the reverse of the base pointers. The
// vector is cleared first and can be reused; the levels belong to this object.
void WMExtensionChains::Levels(const WMSchemaComplexTypeHandler& type, std::vector<const WMExtensionLevel*>& levels) {
  levels.clear();
  for (const WMExtensionLevel* level = &LevelOf(type); level; level = level->base)
    levels.push_back(level);
  std::reverse(levels.begin(), levels.end());
}
