// What a schema declaration stands for: its item name, its resolved type, whether it is an
// array or a nested structure, and how a complex type is classified.
#include "ComplexTypeHandlers.h"

#include "Namespaces.h"

namespace {

// Works out which name and type a schema element, attribute or complex type stands for. Elements
// and attributes follow one order: a reference is answered by its own name, then a type attribute,
// and only then are the inline types examined. Wrapper types are looked through to their first
// particle, so ResolveType and ResolveAnonymousType call each other down the nesting. A complex
// type is classified from its base or, without one, from the number and repetition of its members.
// Nested structures get names joined by a double underscore, which FindNestedComplexType takes
// apart again.
const WMSchemaElemHandler* FirstElement(const WMSchemaComplexTypeHandler& type) {
  const auto& elements = type.particles.GetElements();
  return elements.empty() ? nullptr : elements.front();
}

const WMSchemaAnyHandler* FirstAny(const WMSchemaComplexTypeHandler& type) {
  const auto& anys = type.particles.GetAnys();
  return anys.empty() ? nullptr : anys.front();
}

// Step 3 of the item name: the single particle of a wrapper type names the item.
void ItemOfInlineTypes(const WMInlineTypes& inlineTypes, WMQName& result) {
  // The caller fills result with the declaration's own name first, and that name stands if the
  // type is no wrapper.
  for (const auto& type : inlineTypes.ComplexTypes()) {
    if (!type->IsWrapper())
      return;
    if (const WMSchemaElemHandler* first = FirstElement(*type))
      result = first->GetItemQName();
    // Asked only while the name is still empty, so a declaration's own name survives a wrapper
    // that holds just a wildcard.
    if (result.name.empty())
      if (const WMSchemaAnyHandler* any = FirstAny(*type))
        result = any->GetTypeQName();
  }
}

// With prefix Order, a nested Line becomes Order__Line. Names that are not nested belong to real
// types and must stay as they are to be found again.
WMQName Prefixed(WMQName result, bool nested, const std::u16string& prefix) {
  if (nested && !prefix.empty()) {
    std::u16string name = prefix;
    name += u"__";
    name += result.name;
    result.name = std::move(name);
  }
  return result;
}

}  // namespace

// Attributes count as members, so one element with one attribute gives 2. Particles held by the
// derivation are not included.
size_t WMSchemaComplexTypeHandler::MemberCount() const {
  return particles.GetElements().size() + particles.GetAnys().size() + attributes.size();
}

// An element given by reference or with a type is its own item. Only an anonymous type is looked
// into: Items wrapping a single Item answers Item.
WMQName WMSchemaElemHandler::GetItemQName() const {
  WMQName result{name, name_};
  if (byReference || !typeLocalName.empty())
    return result;
  ItemOfInlineTypes(inlineTypes, result);
  return result;
}

// Both flags are reset first, and an element with a type attribute returns with both false.
WMQName WMSchemaElemHandler::ResolveAnonymousType(bool& isArray, bool& nested) const {
  WMQName result{typeLocalName, typeNamespace};
  isArray = false;
  nested = false;
  if (!typeLocalName.empty())
    return result;
  for (const auto& type : inlineTypes.ComplexTypes()) {
    if (!type->IsWrapper()) {
      // A type that is no wrapper is a structure, named by the item name. Whether it is an array
      // depends on how often the element itself may occur.
      result = GetItemQName();
      nested = true;
      isArray = IsUnbounded();
      break;
    }
    if (const WMSchemaElemHandler* first = FirstElement(*type)) {
      isArray = first->IsUnbounded();
      result = first->ResolveType(std::u16string());
      bool innerArray = false, innerNested = false;
      // ResolveType gives only a name, so the flags need a call of their own. They carry
      // repetition up through nested wrappers: if Outer wraps List and List wraps a repeated Item,
      // Outer is an array too.
      first->ResolveAnonymousType(innerArray, innerNested);
      isArray = isArray || innerArray;
      nested = nested || innerNested;
    } else if (const WMSchemaAnyHandler* any = FirstAny(*type)) {
      isArray = any->IsUnbounded();
      result = WMSchemaAnyHandler::GetContentType();
    }
  }
  // Runs after the complex types, so the base of an inline simple type has the last word on the
  // name.
  for (const auto& simple : inlineTypes.SimpleTypes())
    simple->GetBaseQName(result.name, result.ns);
  return result;
}

// For a reference the result is the name of an element, not a type; callers must test byReference
// and look that element up.
WMQName WMSchemaElemHandler::ResolveType(const std::u16string& prefix) const {
  if (byReference)
    return {name, name_};
  if (!typeLocalName.empty())
    return {typeLocalName, typeNamespace};
  bool isArray = false, nested = false;
  // Only nested matters here, as it decides on the prefix. Callers who need the array flag call
  // ResolveAnonymousType themselves.
  WMQName resolved = ResolveAnonymousType(isArray, nested);
  return Prefixed(std::move(resolved), nested, prefix);
}

WMQName WMAttributeHandler::GetTypeQName() const {
  WMQName result{name, nameNamespace};
  if (byReference || !typeLocalName.empty())
    return result;
  // Attributes with inline types start from name_ instead of nameNamespace before a wrapper may
  // replace the pair.
  result = {name, name_};
  ItemOfInlineTypes(inlineTypes, result);
  return result;
}

WMQName WMAttributeHandler::ResolveAnonymousType(bool& isArray, bool& nested) const {
  WMQName result{typeLocalName, typeNamespace};
  isArray = false;  // an attribute is never an array
  nested = false;
  if (!typeLocalName.empty())
    return result;
  // Any inline complex type counts as nested here; unlike for elements, wrappers are not told
  // apart.
  if (!inlineTypes.ComplexTypes().empty()) {
    result = GetTypeQName();
    nested = true;
  }
  for (const auto& simple : inlineTypes.SimpleTypes())
    simple->GetBaseQName(result.name, result.ns);
  return result;
}

WMQName WMAttributeHandler::ResolveType(const std::u16string& prefix) const {
  if (byReference)
    return {name, nameNamespace};
  if (!typeLocalName.empty())
    return {typeLocalName, typeNamespace};
  bool isArray = false, nested = false;
  WMQName resolved = ResolveAnonymousType(isArray, nested);
  return Prefixed(std::move(resolved), nested, prefix);
}

// The restriction's particles replace the type's own only if its base is a named type outside the
// XML Schema and SOAP encoding namespaces and it has particles at all. An array restricting a SOAP
// encoding type thus uses its own particles. The result refers to a member, so it is valid only as
// long as the type lives.
const WMSequenceHandler& WMSchemaComplexTypeHandler::ContentParticles() const {
  const WMRestrictionHandler& restriction = derivation->restriction;
  const bool restricts = derivation->derivationKind == u"res" && !restriction.baseLocalName.empty() &&
                         !IsXMLSchemaNamespace(restriction.baseNamespace) &&
                         !IsSOAPEncodingNamespace(restriction.baseNamespace);
  if (restricts && (!restriction.particles.GetElements().empty() || !restriction.particles.GetAnys().empty()))
    return restriction.particles;
  return particles;
}

// A declared base wins, then that of the restriction. Without either, the content decides between
// Struct, Array and an empty name.
WMQName WMSchemaComplexTypeHandler::GetBaseType() const {
  if (!baseLocalName.empty())
    return {baseLocalName, baseNamespace};
  WMQName result = derivation->restriction.GetBaseQName();
  if (!result.name.empty())
    return result;
  const WMSchemaElemHandler* element = FirstElement(*this);
  const WMSchemaAnyHandler* any = FirstAny(*this);
  // Two members, attributes included, are enough for a structure, even if one of them repeats.
  if (MemberCount() >= 2 || derivation->IsExtension())
    return {u"Struct", kArrayMarkerNS};
  // Catches an empty type or one with a single attribute; past this point one of the two pointers
  // is set, which the next step relies on.
  if (!element && !any)
    return {std::u16string(), baseNamespace};
  bool unbounded = element ? element->IsUnbounded() : any->IsUnbounded();
  if (unbounded)
    return {u"Array", kArrayMarkerNS};
  return {std::u16string(), baseNamespace};
}

bool WMSchemaComplexTypeHandler::GetFirstParticleQName(WMQName& result, bool& byReference) const {
  // Derived content answers true even if the restriction names no item, and byReference is not
  // written, so callers must initialize it.
  if (derivedContent) {
    derivation->restriction.GetItemQName(result.name, result.ns);
    return true;
  }
  if (const WMSchemaElemHandler* element = FirstElement(*this)) {
    result = element->GetItemQName();
    byReference = element->byReference;
    return true;
  }
  if (const WMSchemaAnyHandler* any = FirstAny(*this)) {
    result = any->GetTypeQName();
    byReference = false;
    return true;
  }
  return false;
}

bool WMSchemaComplexTypeHandler::GetFirstParticleType(WMQName& result, bool& byReference) const {
  if (derivedContent) {
    result = derivation->restriction.GetArrayItemQName();
    return true;
  }
  if (const WMSchemaElemHandler* element = FirstElement(*this)) {
    byReference = element->byReference;
    // A reference keeps its element name for the caller to look up; any other element is resolved
    // to its type at once.
    result = byReference ? element->GetItemQName() : element->ResolveType(std::u16string());
    return true;
  }
  if (FirstAny(*this)) {
    result = WMSchemaAnyHandler::GetContentType();
    byReference = false;
    return true;
  }
  return false;
}

bool WMSchemaComplexTypeHandler::FindMemberType(const std::u16string& memberName,
                                                const std::u16string& memberNamespace, WMQName& result,
                                                bool& byReference) const {
  const WMQName wanted{memberName, memberNamespace};
  for (const WMSchemaElemHandler* element : particles.GetElements()) {
    // The item name is compared, so an element with an anonymous wrapper type is found by the item
    // it wraps. Elements come before wildcards, and the first match wins.
    if (element->GetItemQName() == wanted) {
      byReference = element->byReference;
      result = byReference ? element->GetItemQName() : element->ResolveType(std::u16string());
      return true;
    }
  }
  for (const WMSchemaAnyHandler* any : particles.GetAnys()) {
    if (any->GetTypeQName() == wanted) {
      result = WMSchemaAnyHandler::GetContentType();
      byReference = false;
      return true;
    }
  }
  return false;
}

// Tries the array attribute, then the elements, then the wildcards. Although const, it stores its
// result in itemName_ and itemNamespace_, so calls on one object from several threads need a lock.
bool WMRestrictionHandler::GetItemQName(std::u16string& name, std::u16string& ns) const {
  WMQName array = arrayAttribute.GetItemQName();
  itemName_ = array.name;
  itemNamespace_ = array.ns;
  // A name made only of spaces counts as missing.
  if (itemName_.find_first_not_of(u' ') != std::u16string::npos) {
    name = itemName_;
    ns = itemNamespace_;
    return true;
  }
  const auto& elements = particles.GetElements();
  if (!elements.empty()) {
    itemName_.clear();
    // Several names are joined without a separator and the last namespace is kept: A and B give
    // AB.
    for (const WMSchemaElemHandler* element : elements) {
      WMQName item = element->GetItemQName();
      itemNamespace_ = item.ns;
      itemName_ += item.name;
    }
    name = itemName_;
    ns = itemNamespace_;
    return true;
  }
  // A single space stands for no item; ns is then left as the caller set it.
  name.assign(1, u' ');
  const auto& anys = particles.GetAnys();
  if (!anys.empty()) {
    itemName_.clear();
    for (const WMSchemaAnyHandler* any : anys) {
      WMQName item = any->GetTypeQName();
      itemNamespace_ = item.ns;
      itemName_ += item.name;
    }
    name = itemName_;
    ns = itemNamespace_;
  }
  return true;
}

const WMSchemaComplexTypeHandler* FindNestedComplexType(const WMSchemaComplexTypeHandler* type,
                                                        const std::u16string& nestedName) {
  if (!type)
    return nullptr;
  // Only the first separator splits: Order__Line__Tax gives the head Order and the rest Line__Tax.
  // Without a separator the whole name is the head.
  size_t split = nestedName.find(u"__");
  std::u16string head = nestedName.substr(0, split);
  std::u16string rest = split == std::u16string::npos ? std::u16string() : nestedName.substr(split + 2);
  // The first non-empty list is the only one searched: restriction, then extension, then the
  // type's own particles.
  const std::vector<WMSchemaElemHandler*>* search = &type->derivation->restriction.particles.GetElements();
  if (search->empty())
    search = &type->derivation->extension.particles.GetElements();
  if (search->empty())
    search = &type->particles.GetElements();
  const WMSchemaComplexTypeHandler* candidate = nullptr;
  for (const WMSchemaElemHandler* element : *search)
    if (element->name == head && !element->inlineTypes.ComplexTypes().empty())
      candidate = element->inlineTypes.ComplexTypes().front().get();  // the last such element wins
  // An unknown head answers null, and an empty rest means the last level has been reached.
  if (!candidate || rest.empty())
    return candidate;
  // The rest is shorter at each level, so the recursion ends.
  return FindNestedComplexType(candidate, rest);
}
