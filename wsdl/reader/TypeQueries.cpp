// The questions the proxy generator asks the model by name: part types, what a named type is
// (structure, array, enumeration, simple type), array items and dimensions, member types.
#include "DefinitionDepth.h"
#include "DefinitionsHandler.h"

#include "Namespaces.h"
#include "WebServicesDescFault.h"

#include <algorithm>

#include <zv/format.h>

namespace {

// Answers questions about the types of a WSDL model by name, reducing each declaration to a name
// and namespace pair or a few flags. The definitions methods find the schema of the given
// namespace, then look there for a complex type, an element or a simple type, in that order where
// several kinds count. Anonymous types are left to the resolve methods of the schema handlers, and
// an item given by reference takes a second lookup through ReferencedElementType. The message
// methods first pick a part and check its namespace, then turn its type or element into a type
// name. Results go to output parameters, so callers must test the returned bool before using them.
const char16_t* const kStandardNamespaces[] = {kXMLSchema2001NS, kXMLSchema1999NS, kXMLSchema2000NS, kSOAPEncodingNS,
                                               kWSDLSOAPNS,      kWSDLNS,          kArrayMarkerNS};

// The element type rule: a top-level element's type attribute, else its resolved anonymous
// type; an array or nested structure is named after the element itself.
bool ElementType(const WMTypeElementHandler& element, std::u16string& name, std::u16string& ns) {
  // An explicit type is copied as it stands, without a check that it is declared anywhere.
  if (!element.typeLocalName.empty()) {
    name = element.typeLocalName;
    ns = element.typeNamespace;
    return true;
  }
  bool isArray = false, nested = false;
  WMQName resolved = element.ResolveType(isArray, nested);
  // The flags are tested before the resolved name because an anonymous array or structure has no
  // type name of its own to give.
  if (isArray || nested) {
    name = element.name;
    ns = element.typeNamespace;
    return true;
  }
  name = resolved.name;
  ns = resolved.ns;
  // By now the outputs have been overwritten, even when the name is empty and the answer is false.
  return !name.empty();
}

// The element type rule applied to an element given by reference (name, namespace).
size_t CountCommas(const std::u16string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), u',')); }

// The part lookups below accept a part from these namespaces whatever namespace the caller asked
// for.
bool IsXMLSchemaOrSOAP(const std::u16string& ns) { return IsXMLSchemaNamespace(ns) || IsSOAPEncodingNamespace(ns); }

}  // namespace

// Only top-level elements are searched, since those are what a reference can name. If the schema
// or the element is missing, the answer is false and name and ns keep their values.
bool ReferencedElementType(const WMTypesHandler& types, const WMQName& reference, std::u16string& name,
                           std::u16string& ns) {
  const WMSchemaHandler* schema = types.FindSchema(reference.ns);
  const WMTypeElementHandler* element = schema ? schema->FindTopLevelElement(reference.name) : nullptr;
  return element && ElementType(*element, name, ns);
}

// Standard namespaces are answered before the model is asked, so no schema of the document can map
// them to something else. A namespace without a known target comes back unchanged, so the result
// is empty only if ns itself is.
std::u16string ResolveSchemaNamespace(const std::u16string& ns, const WMDefinitionsHandler& definitions) {
  for (const char16_t* standard : kStandardNamespaces)
    if (ns == standard)
      return ns;
  std::u16string target = definitions.types.GetSchemaTargetNamespace(ns);
  return target.empty() ? ns : target;
}

std::u16string WMDefinitionsHandler::GetSchemaNamespace(const std::u16string& ns) const {
  return ResolveSchemaNamespace(ns, *this);
}

// A complex type of the same name takes precedence and makes the answer false, as does a namespace
// without a schema.
bool WMDefinitionsHandler::IsSimpleType(const std::u16string& name, const std::u16string& ns) const {
  const WMSchemaHandler* schema = types.FindSchema(ns);
  if (!schema || schema->FindComplexType(name, ns))
    return false;
  return schema->FindSimpleType(name, ns) != nullptr;
}

// True means that the name was found, not that it is an array: a plain complex type or an element
// also answers true, with one dimension. On false, count is left untouched.
bool WMDefinitionsHandler::GetArrayDims(const std::u16string& name, const std::u16string& ns, int32_t& count) const {
  const WMSchemaHandler* schema = types.FindSchema(ns);
  if (!schema)
    return false;
  if (const WMSchemaComplexTypeHandler* type = schema->FindComplexType(name, ns)) {
    // Commas separate dimensions, so their number plus one is the rank: the suffix "[,]" has one
    // comma and gives 2, "[]" has none and gives 1.
    count = type->derivedContent
                ? 1 + static_cast<int32_t>(CountCommas(type->derivation->restriction.arrayAttribute.bracketSuffix))
                : 1;
    return true;
  }
  if (schema->FindElement(name, ns)) {
    count = 1;
    return true;
  }
  return false;
}

// Gives the name of the item, where GetArrayType below gives its type. Only complex types are
// looked up here; an element name answers false.
bool WMDefinitionsHandler::GetArrayItemType(const std::u16string& name, const std::u16string& ns,
                                            std::u16string& itemName, std::u16string& itemNamespace,
                                            bool& derived) const {
  const WMSchemaHandler* schema = types.FindSchema(ns);
  const WMSchemaComplexTypeHandler* type = schema ? schema->FindComplexType(name, ns) : nullptr;
  if (!type)
    return false;
  // Set as soon as the type is found, so it is valid even when no particle is found and the method
  // answers false.
  derived = type->derivedContent;
  // Seeding item with the caller's values lets them be written back unchanged when the type has no
  // first particle.
  WMQName item{itemName, itemNamespace};
  bool byReference = false;
  bool found = type->GetFirstParticleQName(item, byReference);
  itemName = item.name;
  itemNamespace = item.ns;
  return found;
}

// Complex types are tried before elements. For a complex type the item is its first particle or,
// with derived content, the array item of its restriction.
bool WMDefinitionsHandler::GetArrayType(const std::u16string& name, const std::u16string& ns,
                                        std::u16string& itemName, std::u16string& itemNamespace) const {
  const WMSchemaHandler* schema = types.FindSchema(ns);
  if (!schema)
    return false;
  if (const WMSchemaComplexTypeHandler* type = schema->FindComplexType(name, ns)) {
    WMQName item{itemName, itemNamespace};
    // Must start as false: GetFirstParticleType does not write it for derived content, and a stray
    // true would send the item type through the element lookup below.
    bool byReference = false;
    if (!type->GetFirstParticleType(item, byReference))
      return false;
    // A reference yields the name of an element, not a type, so one more lookup turns it into the
    // type of that top-level element.
    if (byReference)
      return ReferencedElementType(types, item, itemName, itemNamespace);
    itemName = item.name;
    itemNamespace = item.ns;
    return true;
  }
  // For an element, true says only that it exists. Its array and nested flags are dropped, and the
  // resolved name is passed on even if empty.
  if (const WMTypeElementHandler* element = schema->FindElement(name, ns)) {
    bool isArray = false, nested = false;
    WMQName resolved = element->ResolveType(isArray, nested);
    itemName = resolved.name;
    itemNamespace = resolved.ns;
    return true;
  }
  return false;
}

// Answers true whenever the namespace has a schema, even if the name is declared nowhere in it;
// the outputs then keep what the caller put there. The two public wrappers below differ in just
// that preset.
bool WMDefinitionsHandler::ComplexBaseType(const std::u16string& name, const std::u16string& ns,
                                           std::u16string& baseName, std::u16string& baseNamespace) const {
  const WMSchemaHandler* schema = types.FindSchema(ns);
  if (!schema)
    return false;
  if (const WMSchemaComplexTypeHandler* type = schema->FindComplexType(name, ns)) {
    WMQName base = type->GetBaseType();
    baseName = base.name;
    baseNamespace = base.ns;
  } else if (const WMTypeElementHandler* element = schema->FindElement(name, ns)) {
    bool isArray = false, nested = false;
    WMQName resolved = element->ResolveType(isArray, nested);
    // Array is tested first, so an element with both flags set is classified as an array. Only
    // when neither flag is set does the name of a real type come through.
    baseName = isArray ? u"Array" : nested ? u"Struct" : resolved.name;
    baseNamespace = resolved.ns;
  } else if (const WMSchemaSimpleTypeHandler* simple = schema->FindSimpleType(name, ns)) {
    simple->GetBaseQName(baseName, baseNamespace);
  }
  return true;
}

bool WMDefinitionsHandler::GetComplexBaseType(const std::u16string& name, const std::u16string& ns,
                                              std::u16string& baseName, std::u16string& baseNamespace) const {
  // The arguments may be the outputs themselves: take copies before presetting.
  const std::u16string typeName = name, typeNamespace = ns;
  // With this preset, a name that its schema does not declare comes back as its own base type. The
  // outputs are set even when there is no schema and the answer is false.
  baseName = typeName;
  baseNamespace = typeNamespace;
  return ComplexBaseType(typeName, typeNamespace, baseName, baseNamespace);
}

bool WMDefinitionsHandler::ClassifyType(const std::u16string& name, const std::u16string& ns,
                                        std::u16string& className, std::u16string& classNamespace) const {
  // The copies allow the outputs to be the same strings as the inputs. Unlike GetComplexBaseType,
  // nothing is preset, so className keeps its old value when the name is not declared.
  const std::u16string typeName = name, typeNamespace = ns;
  return ComplexBaseType(typeName, typeNamespace, className, classNamespace);
}

// Finds the structure either as a named complex type or as an element with an inline one, then
// looks up the member by name and namespace. The outputs are written only after the member has
// been found.
bool WMDefinitionsHandler::GetStructMemberType(const std::u16string& structName, const std::u16string& structNamespace,
                                               const std::u16string& memberName,
                                               const std::u16string& memberNamespace, std::u16string& typeName,
                                               std::u16string& typeNamespace) const {
  const WMSchemaHandler* schema = types.FindSchema(structNamespace);
  if (!schema)
    return false;
  const WMSchemaComplexTypeHandler* type = schema->FindComplexType(structName, structNamespace);
  if (!type) {
    const WMTypeElementHandler* element = schema->FindElement(structName, structNamespace);
    if (!element || element->inlineTypes.ComplexTypes().empty())
      return false;
    bool isArray = false, nested = false;
    // Called only for the nested flag: an element that resolves to anything but a nested structure
    // has no members to offer here.
    element->ResolveType(isArray, nested);
    if (!nested)
      return false;
    // The check for an empty list above is what makes front() valid.
    type = element->inlineTypes.ComplexTypes().front().get();
  }
  WMQName member{typeName, typeNamespace};
  bool byReference = false;
  if (!type->FindMemberType(memberName, memberNamespace, member, byReference))
    return false;
  // For a member given by reference, member holds the name of the referenced element, whose type
  // still has to be looked up.
  if (byReference)
    return ReferencedElementType(types, member, typeName, typeNamespace);
  typeName = member.name;
  typeNamespace = member.ns;
  return true;
}

// Header elements must be top-level, so local elements of the same name are not considered. The
// type follows the same rule as for referenced elements.
bool WMDefinitionsHandler::GetHeaderElemType(const std::u16string& elementName,
                                             const std::u16string& elementNamespace, std::u16string& typeName,
                                             std::u16string& typeNamespace) const {
  const WMSchemaHandler* schema = types.FindSchema(elementNamespace);
  const WMTypeElementHandler* element = schema ? schema->FindTopLevelElement(elementName) : nullptr;
  return element && ElementType(*element, typeName, typeNamespace);
}

void WMDefinitionsHandler::ResolveItemType(const std::u16string& name, const std::u16string& ns,
                                           std::u16string& itemName, std::u16string& itemNamespace, bool* isArray,
                                           bool* nested) const {
  // Each outer call starts with an empty list, so the check for loops covers one chain of elements
  // and not earlier queries.
  std::vector<const void*> followed;
  // The outputs are overwritten while the chain is followed; the copies keep the inputs intact if
  // a caller passes the same strings for both.
  const std::u16string typeName = name, typeNamespace = ns;
  ResolveItemTypeFollowing(typeName, typeNamespace, itemName, itemNamespace, isArray, nested, followed);
}

// Follows wrapper elements down to the item they stand for, one call per element. The name itself
// is the default answer, which stands if no schema has the namespace, if it names a complex type,
// or if it names no element. Either flag pointer may be null; flags that are given are reset on
// entry to every level. The element found is recorded in followed before any recursion, which the
// test for loops depends on.
void WMDefinitionsHandler::ResolveItemTypeFollowing(const std::u16string& name, const std::u16string& ns,
                                                    std::u16string& itemName, std::u16string& itemNamespace,
                                                    bool* isArray, bool* nested,
                                                    std::vector<const void*>& followed) const {
  itemName = name;
  itemNamespace = ns;
  if (isArray)
    *isArray = false;
  if (nested)
    *nested = false;
  const WMSchemaHandler* schema = types.FindSchema(ns);
  if (!schema || schema->FindComplexType(name, ns))
    return;
  const WMTypeElementHandler* element = schema->FindElement(name, ns);
  if (!element)
    return;
  // A chain of wrapper elements that leads back to one already followed would never end.
  if (std::find(followed.begin(), followed.end(), element) != followed.end())
    throw WMWebServicesDescFault(kSchemaErrorTitle,
                                 zv::format(u"The element '%s' is defined through itself.", element->name));
  // Limits long chains that never repeat an element, and with them the depth of the recursion. The
  // test comes before the push, so followed never grows beyond kMaxDefinitionDepth.
  if (followed.size() >= kMaxDefinitionDepth)
    ThrowDefinitionsTooDeep(element->name);
  followed.push_back(element);
  // A declared type ends the chain: it is answered as written and not followed further.
  if (!element->typeLocalName.empty()) {
    itemName = element->typeLocalName;
    itemNamespace = element->typeNamespace;
    return;
  }
  if (!element->inlineTypes.ComplexTypes().empty()) {
    const WMSchemaComplexTypeHandler& type = *element->inlineTypes.ComplexTypes().front();
    const auto& elements = type.particles.GetElements();
    const auto& anys = type.particles.GetAnys();
    // MemberCount includes attributes, so one element plus one attribute makes two members and is
    // treated as a structure, not as a wrapper.
    if (type.MemberCount() == 1 && elements.size() == 1) {
      const WMSchemaElemHandler& particle = *elements.front();
      if (!particle.byReference) {
        // The empty prefix keeps the plain name, which the lookup in the next step needs; a
        // prefixed name would not match a declaration.
        WMQName resolved = particle.ResolveType(std::u16string());
        bool innerArray = false, innerNested = false;
        WMQName inner = particle.ResolveAnonymousType(innerArray, innerNested);
        if (isArray)
          *isArray = innerArray;
        if (nested)
          *nested = innerNested;
        if (!innerNested) {
          // For a particle of type string, the recursion receives that name and, if no element is
          // called so, answers it unchanged.
          ResolveItemTypeFollowing(resolved.name, resolved.ns, itemName, itemNamespace, isArray, nested, followed);
        } else {
          // A nested structure has no declared type to follow, so the name found for it is the
          // answer and the chain ends here.
          itemName = inner.name;
          itemNamespace = inner.ns;
        }
      } else {
        // The name of the referenced element becomes the next link of the chain, so a reference
        // back to an element already followed is caught by the check above.
        WMQName reference = particle.GetItemQName();
        bool referencedArray = false;
        ResolveItemTypeFollowing(reference.name, reference.ns, itemName, itemNamespace, &referencedArray, nullptr,
                                 followed);
        // The array flag of the referenced element is handed on through nested, while isArray
        // keeps the false set on entry.
        if (nested)
          *nested = referencedArray;
      }
    } else if (type.MemberCount() == 1 && anys.size() == 1) {
      // The content type does not depend on the particular wildcard, so no instance is needed.
      WMQName content = WMSchemaAnyHandler::GetContentType();
      ResolveItemTypeFollowing(content.name, content.ns, itemName, itemNamespace, isArray, nested, followed);
    } else if (type.MemberCount() != 1) {
      // No members, or several, make a structure that keeps the element's own name from the
      // default above. A type whose single member is an attribute reaches none of the branches and
      // leaves the flag false.
      if (nested)
        *nested = true;
    }
  }
  // Comes last so that the base of an inline simple type replaces the default name.
  if (!element->inlineTypes.SimpleTypes().empty())
    element->inlineTypes.SimpleTypes().front()->GetBaseQName(itemName, itemNamespace);
}

// Tells whether the named member of a wrapper element repeats. Only an element without a type
// attribute and with an inline complex type is examined; in all other cases, and for an unknown
// member, unbounded stays false.
void WMDefinitionsHandler::CollectMembers(const std::u16string& memberName, const std::u16string& typeName,
                                          const std::u16string& typeNamespace, bool& unbounded) const {
  unbounded = false;
  const WMSchemaHandler* schema = types.FindSchema(typeNamespace);
  if (!schema || schema->FindComplexType(typeName, typeNamespace))
    return;
  const WMTypeElementHandler* element = schema->FindElement(typeName, typeNamespace);
  if (!element || !element->typeLocalName.empty() || element->inlineTypes.ComplexTypes().empty())
    return;
  const WMSchemaComplexTypeHandler& type = *element->inlineTypes.ComplexTypes().front();
  for (const WMSchemaElemHandler* particle : type.particles.GetElements()) {
    // The name alone decides, without its namespace, and the first match ends the search.
    if (particle->name == memberName) {
      // An inline wrapper around a repeated item is an array too.
      bool wrapsArray = false, nested = false;
      particle->ResolveAnonymousType(wrapsArray, nested);
      unbounded = particle->IsUnbounded() || wrapsArray;
      return;
    }
  }
  // Wildcards are tried only after no element has matched.
  for (const WMSchemaAnyHandler* any : type.particles.GetAnys()) {
    if (any->GetTypeQName().name == memberName) {
      unbounded = any->IsUnbounded();
      return;
    }
  }
}

// A part counts as found only if the namespace it reports through GetName equals ns or is one of
// the XML Schema or SOAP encoding namespaces. Otherwise the answer is null, as for an unknown
// name.
const WMMessagePartHandler* WMMessageHandler::FindPart(const std::u16string& partName, const std::u16string& ns) const {
  const WMMessagePartHandler* part = FindHandler(partsByName, partName);
  if (!part)
    return nullptr;
  std::u16string partNamespace = part->GetName();
  return partNamespace == ns || IsXMLSchemaOrSOAP(partNamespace) ? part : nullptr;
}

const WMMessagePartHandler* WMMessageHandler::FindOrderedPart(const std::u16string& orderKey,
                                                              const std::u16string& ns) const {
  auto found = partsInOrder.find(orderKey);
  if (found == partsInOrder.end())
    return nullptr;
  // The pointer is used without a test, so partsInOrder must hold no null entries.
  const WMMessagePartHandler* part = found->second;
  std::u16string partNamespace = part->GetName();
  return partNamespace == ns || IsXMLSchemaOrSOAP(partNamespace) ? part : nullptr;
}

// The type of a part takes precedence over its element. An element needs the schemas to be
// resolved, so without types_ only parts with a type can be answered.
bool WMMessageHandler::PartTypeOf(const WMMessagePartHandler& part, std::u16string& typeName,
                                  std::u16string& typeNamespace) const {
  if (!part.typeLocalName.empty()) {
    typeName = part.typeLocalName;
    typeNamespace = part.typeNamespace;
    return true;
  }
  if (part.elementLocalName.empty() || !types_)
    return false;
  const WMSchemaHandler* schema = types_->FindSchema(part.elementNamespace);
  const WMTypeElementHandler* element = schema ? schema->FindTopLevelElement(part.elementLocalName) : nullptr;
  return element && ElementType(*element, typeName, typeNamespace);
}

bool WMMessageHandler::GetPartType(const std::u16string& partName, const std::u16string& ns, std::u16string& typeName,
                                   std::u16string& typeNamespace) const {
  const WMMessagePartHandler* part = FindPart(partName, ns);
  return part && PartTypeOf(*part, typeName, typeNamespace);
}

// The given name is tried as a part name first, so a real part wins over an element registered
// under the same name. Only then does elementPartNames translate the name for a second try.
bool WMMessageHandler::GetPartTypeByWrittenName(const std::u16string& partName, const std::u16string& ns,
                                                std::u16string& typeName, std::u16string& typeNamespace) const {
  if (GetPartType(partName, ns, typeName, typeNamespace))
    return true;
  auto registered = elementPartNames.find(partName);
  return registered != elementPartNames.end() && GetPartType(registered->second, ns, typeName, typeNamespace);
}

bool WMMessageHandler::GetOrderedPartType(const std::u16string& orderKey, const std::u16string& ns,
                                          std::u16string& typeName, std::u16string& typeNamespace) const {
  const WMMessagePartHandler* part = FindOrderedPart(orderKey, ns);
  return part && PartTypeOf(*part, typeName, typeNamespace);
}

// Applies no namespace check, unlike the lookups by name or order key; a message without a first
// part answers false.
bool WMMessageHandler::GetFirstPartType(std::u16string& typeName, std::u16string& typeNamespace) const {
  return firstPart_ && PartTypeOf(*firstPart_, typeName, typeNamespace);
}

// Answers the names as written in the part and looks nothing up: for a part with an element, the
// result is the element's name, not its type.
bool WMMessageHandler::GetPartResolvedType(const std::u16string& partName, const std::u16string& ns,
                                           std::u16string& name, std::u16string& resultNamespace) const {
  const WMMessagePartHandler* part = FindPart(partName, ns);
  if (!part)
    return false;
  if (!part->writtenTypeLocalName.empty()) {
    name = part->writtenTypeLocalName;
    resultNamespace = part->writtenTypeNamespace;
    return true;
  }
  if (!part->writtenElementLocalName.empty()) {
    name = part->writtenElementLocalName;
    resultNamespace = part->writtenElementNamespace;
    return true;
  }
  return false;
}

// True only for a type that is found and has no content. An unknown name or namespace, or a model
// without types, answers false, so false does not prove that there is content.
bool WMMessageHandler::IsEmptyType(const std::u16string& name, const std::u16string& ns) const {
  if (name.empty() || IsXMLSchemaNamespace(ns) || !types_)
    return false;
  const WMSchemaHandler* schema = types_->FindSchema(ns);
  if (!schema)
    return false;
  const WMSchemaComplexTypeHandler* type = schema->FindComplexType(name, ns);
  // Without a complex type of that name, the first inline type of a top-level element is judged
  // instead.
  if (!type) {
    const WMTypeElementHandler* element = schema->FindTopLevelElement(name);
    if (!element || element->inlineTypes.ComplexTypes().empty())
      return false;
    type = element->inlineTypes.ComplexTypes().front().get();
  }
  const WMRestrictionHandler& restriction = type->derivation->restriction;
  // Content can sit in the restriction or directly in the type, so both places must be empty. An
  // extension never counts as empty, since its base may bring members of its own.
  return restriction.particles.GetElements().empty() && restriction.particles.GetAnys().empty() &&
         restriction.attributes.empty() && !restriction.referencedAttribute && type->particles.GetElements().empty() &&
         type->particles.GetAnys().empty() && type->attributes.empty() && !type->derivation->IsExtension();
}
