/*
 * Turns the XML events of a schema's complex types into a tree of handlers holding elements,
 * wildcards, attributes, group references and derivations. A parent picks or creates the handler
 * for a child element, stores what the attributes say and returns it to take the nested content;
 * null means the child gets no handler. Model group and attribute group references are recorded by
 * name while reading. A model group reference yields no particles until Bind has tied it to its
 * group, so binding has to come before the flattened particle lists are asked for. Those lists are
 * built on demand and kept until ForgetParticles.
 */
#include "ComplexTypeHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"
#include "WebServicesDescFault.h"

#include <zv/format.h>

// The namespace is tested here once for the derived handlers, whose OnSchemaChild sees just the
// local name. Without it, a foreign element that happens to be called "sequence" would be read as
// a schema group.
WMWSDLEventHandler* WMSchemaContentHandler::OnChildElement(const std::u16string& namespaceURI,
                                                           const std::u16string& localName, const std::u16string&,
                                                           const WMXMLAttributeMap& attributes,
                                                           const WMPrefixMap& prefixes) {
  return IsXMLSchemaNamespace(namespaceURI) ? OnSchemaChild(localName, attributes, prefixes) : nullptr;
}

// Defined here because the header only forward declares the complex type handler ahead of this
// class, and destroying the lists needs the complete type.
WMInlineTypes::~WMInlineTypes() = default;

// One shared pair of empty lists lets the accessors return references even when lists_ is null, so
// callers can iterate or test for emptiness without a null check.
const WMInlineTypes::Lists& WMInlineTypes::None() noexcept {
  static const Lists none;
  return none;
}

const WMHandlerList<WMSchemaComplexTypeHandler>& WMInlineTypes::ComplexTypes() const noexcept {
  return (lists_ ? *lists_ : None()).complexTypes;
}

const WMHandlerList<WMSchemaSimpleTypeHandler>& WMInlineTypes::SimpleTypes() const noexcept {
  return (lists_ ? *lists_ : None()).simpleTypes;
}

// The new handler is owned by the list, and the returned pointer stays good as the list grows
// because each handler is allocated on its own.
WMWSDLEventHandler* WMInlineTypes::Add(const std::u16string& localName, const WMXMLAttributeMap& attributes,
                                       const WMPrefixMap& prefixes) {
  WMWSDLEventHandler* child;
  // Tested before the lists are made, so that an element with some other child, such as an
  // annotation, still allocates nothing.
  if (localName != u"complexType" && localName != u"simpleType")
    return nullptr;
  if (!lists_)
    lists_ = std::make_unique<Lists>();
  if (localName == u"complexType") {
    lists_->complexTypes.push_back(std::make_unique<WMSchemaComplexTypeHandler>());
    child = lists_->complexTypes.back().get();
  } else {
    lists_->simpleTypes.push_back(std::make_unique<WMSchemaSimpleTypeHandler>());
    child = lists_->simpleTypes.back().get();
  }
  child->OnAttributes(attributes, prefixes);
  return child;
}

WMSequenceHandler::~WMSequenceHandler() = default;

void WMSequenceHandler::TakeRepetition(const std::u16string& localName, const WMXMLAttributeMap& attributes) {
  // Attribute keys are the element name directly followed by the attribute name, so for a choice
  // the key is "choicemaxOccurs".
  const std::u16string* max = FindSchemaAttribute(localName + u"maxOccurs", attributes);
  // The flag is only ever set here, never cleared: a group with maxOccurs "1" inside a repeating
  // group must stay repeated. A bound such as "5" counts the same as "unbounded".
  if (max && *max != u"0" && *max != u"1")
    repeated_ = true;
}

WMWSDLEventHandler* WMSequenceHandler::OnSchemaChild(const std::u16string& localName,
                                                     const WMXMLAttributeMap& attributes,
                                                     const WMPrefixMap& prefixes) {
  if (localName == u"element") {
    elements.push_back(std::make_unique<WMSchemaElemHandler>());
    elements.back()->OnAttributes(attributes, prefixes);
    // Comes after OnAttributes, which would otherwise overwrite it with the element's own
    // maxOccurs. An element with maxOccurs "1" in a repeating sequence thus becomes an array.
    if (repeated_)
      elements.back()->maxOccurs = u"unbounded";
    return elements.back().get();
  }
  if (localName == u"any") {
    wildcards.push_back(std::make_unique<WMSchemaAnyHandler>());
    wildcards.back()->OnAttributes(attributes, prefixes);
    if (repeated_)
      wildcards.back()->maxOccurs = u"unbounded";
    return wildcards.back().get();
  }
  if (localName == u"sequence" || localName == u"choice" || localName == u"all") {
    // The place is noted as the group is added, which keeps groupPlaces_ parallel to groups. With
    // two elements read so far it records 2, and the group's elements later land between the
    // second and the third.
    groupPlaces_.push_back({elements.size(), wildcards.size()});
    groups.push_back(std::make_unique<WMSequenceHandler>());
    // Repetition is inherited first and then extended by the group's own maxOccurs, so it reaches
    // any depth of nesting.
    groups.back()->repeated_ = repeated_;
    groups.back()->TakeRepetition(localName, attributes);
    return groups.back().get();
  }
  if (localName == u"group")
    AddGroupReference(attributes, prefixes);
  return nullptr;
}

// The reference becomes a nested handler of its own, with no particles yet, at the current
// position. The repetition around it and its own maxOccurs are both stored now, since Bind chooses
// between sharing and copying by them.
void WMSequenceHandler::AddGroupReference(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  const std::u16string* ref = FindSchemaAttribute(u"groupref", attributes);
  if (!ref)
    ThrowRequired(u"ref", u"group", true);
  auto reference = std::make_unique<WMSequenceHandler>();
  reference->reference_ = std::make_unique<WMQName>();
  ResolveQName(*ref, prefixes, u"ref", u"group", reference->reference_->name, reference->reference_->ns);
  reference->repeated_ = repeated_;
  reference->TakeRepetition(u"group", attributes);
  groupPlaces_.push_back({elements.size(), wildcards.size()});
  groups.push_back(std::move(reference));
}

// Only for a handler made by AddGroupReference, as the fault text reads reference_. A reference
// nested in the group contributes to the copies only if it was bound earlier, because they are
// taken from the group's particles as they stand at this call.
void WMSequenceHandler::Bind(const WMSequenceHandler& group) {
  // The flat lists point into elements and wildcards, so they are dropped before those are
  // cleared. Clearing also lets a reference be bound again without doubling its particles.
  ForgetParticles();
  elements.clear();
  wildcards.clear();
  bound_ = nullptr;
  if (!repeated_) {
    // Without repetition nothing is copied: queries are passed on to the group, which must
    // therefore outlive this handler.
    bound_ = &group;
    return;
  }
  // Copies are needed because the group's own handlers may also serve references that do not
  // repeat, and those must keep their maxOccurs. Inline types are owned by their element and are
  // not copied, hence the fault for an anonymous type.
  for (const WMSchemaElemHandler* element : group.GetElements()) {
    if (!element->inlineTypes.ComplexTypes().empty() || !element->inlineTypes.SimpleTypes().empty())
      throw WMWebServicesDescFault(
          kSchemaErrorTitle, zv::format(u"The repeated model group '%s' holds the element '%s' of an anonymous type, "
                                        u"which has no array member form.",
                                        reference_->name, element->name));
    auto copy = std::make_unique<WMSchemaElemHandler>();
    // The handler's name has to be carried over too: for an element given by ref it holds the
    // namespace of the referenced element.
    copy->SetName(element->GetName());
    copy->name = element->name;
    copy->typeLocalName = element->typeLocalName;
    copy->typeNamespace = element->typeNamespace;
    copy->byReference = element->byReference;
    copy->minOccurs = element->minOccurs;
    copy->maxOccurs = u"unbounded";
    elements.push_back(std::move(copy));
  }
  for (const WMSchemaAnyHandler* any : group.GetAnys()) {
    wildcards.push_back(std::make_unique<WMSchemaAnyHandler>(*any));
    wildcards.back()->maxOccurs = u"unbounded";
  }
}

// Clears this handler's lists only. An enclosing sequence that has already spliced these particles
// in keeps its own list until it is told to forget as well.
void WMSequenceHandler::ForgetParticles() const {
  flatElements_.clear();
  flatAnys_.clear();
}

namespace {

// Records an xsd:attributeGroup reference; the group is looked up when members are listed,
// since it may be defined further on or in another document of the load.
void AddAttributeGroupRef(std::vector<WMQName>& refs, const WMXMLAttributeMap& attributes,
                          const WMPrefixMap& prefixes) {
  const std::u16string* ref = FindSchemaAttribute(u"attributeGroupref", attributes);
  // A reference without ref is passed over silently here, whereas a model group without one is
  // reported.
  if (!ref)
    return;
  WMQName name;
  ResolveQName(*ref, prefixes, u"ref", u"attributeGroup", name.name, name.ns);
  refs.push_back(std::move(name));
}

// The own particles of a content with those of its nested groups spliced in where they stand.
template <class Particle, class Nested>
void Splice(const WMHandlerList<Particle>& own, const WMHandlerList<WMSequenceHandler>& groups,
            const std::vector<size_t>& before, Nested nested, std::vector<Particle*>& out) {
  size_t next = 0;
  // One pass more than there are groups: the last one writes the own particles after the final
  // group. With own a, b, c and one group of x, y placed at 1, the passes give a, x, y and then b,
  // c.
  for (size_t group = 0; group <= groups.size(); ++group) {
    const size_t until = group < groups.size() ? before[group] : own.size();
    for (; next < until; ++next)
      out.push_back(own[next].get());
    if (group < groups.size()) {
      const auto& inner = nested(*groups[group]);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
}

}  // namespace

const std::vector<WMSchemaElemHandler*>& WMSequenceHandler::GetElements() const {
  if (bound_)
    return bound_->GetElements();
  // Emptiness stands for "not built", so content without elements is walked again on each call.
  // The list borrows its pointers from the handlers in elements and in the nested groups.
  if (flatElements_.empty()) {
    std::vector<size_t> before;
    for (const GroupPlace& place : groupPlaces_)
      before.push_back(place.elementsBefore);
    Splice(elements, groups, before, [](const WMSequenceHandler& group) -> const auto& { return group.GetElements(); },
           flatElements_);
  }
  return flatElements_;
}

const std::vector<WMSchemaAnyHandler*>& WMSequenceHandler::GetAnys() const {
  if (bound_)
    return bound_->GetAnys();
  if (flatAnys_.empty()) {
    std::vector<size_t> before;
    for (const GroupPlace& place : groupPlaces_)
      before.push_back(place.wildcardsBefore);
    Splice(wildcards, groups, before, [](const WMSequenceHandler& group) -> const auto& { return group.GetAnys(); },
           flatAnys_);
  }
  return flatAnys_;
}

// A name wins over a ref when both are present. For a ref, the handler's own name is replaced by
// the resolved namespace: "p:Item" with p bound to urn:x gives name "Item" and name_ "urn:x".
// Without a type attribute the type name stays empty, as for an element with an inline type.
void WMSchemaElemHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* nameValue = FindSchemaAttribute(u"elementname", attributes)) {
    name = *nameValue;
    byReference = false;
    if (const std::u16string* type = FindSchemaAttribute(u"elementtype", attributes))
      ResolveQName(*type, prefixes, u"type", u"element", typeLocalName, typeNamespace);
  } else if (const std::u16string* ref = FindSchemaAttribute(u"elementref", attributes)) {
    ResolveQName(*ref, prefixes, u"ref", u"element", name, name_);
    byReference = true;
  } else {
    ThrowRequired(u"name' or 'ref", u"element", true);
  }
  if (const std::u16string* min = FindSchemaAttribute(u"elementminOccurs", attributes))
    minOccurs = *min;
  if (const std::u16string* max = FindSchemaAttribute(u"elementmaxOccurs", attributes))
    maxOccurs = *max;
}

void WMSchemaAnyHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  struct Field {
    const char16_t* key;
    WMText WMSchemaAnyHandler::*member;
  };
  static constexpr Field kFields[] = {
      {u"anyid", &WMSchemaAnyHandler::id},
      {u"anynamespace", &WMSchemaAnyHandler::namespaceAttr},
      {u"anyminOccurs", &WMSchemaAnyHandler::minOccurs},
      {u"anymaxOccurs", &WMSchemaAnyHandler::maxOccurs},
      {u"anyprocessContents", &WMSchemaAnyHandler::processContents},
  };
  // Absent attributes leave their members alone, so minOccurs and maxOccurs keep their default of
  // "1".
  for (const Field& field : kFields)
    if (const std::u16string* value = FindSchemaAttribute(field.key, attributes))
      this->*field.member = *value;
}

// The namespace attribute is returned as written, not interpreted: a wildcard without id and with
// namespace "##any" gives the pair ("any", "##any").
WMQName WMSchemaAnyHandler::GetTypeQName() const {
  return {id.empty() ? std::u16string(u"any") : id.str(), namespaceAttr.empty() ? name_ : namespaceAttr};
}

WMQName WMSchemaAnyHandler::GetContentType() { return {u"string", kXMLSchema2001NS}; }

// Here ref wins over name, the reverse of elements, and the early return means a type attribute
// beside a ref is not read. A named attribute gets an empty namespace.
void WMAttributeHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* ref = FindSchemaAttribute(u"attributeref", attributes)) {
    byReference = true;
    ResolveQName(*ref, prefixes, u"ref", u"attribute", refLocalName, refNamespace);
    name = refLocalName;
    nameNamespace = refNamespace;
    return;
  }
  const std::u16string* nameValue = FindSchemaAttribute(u"attributename", attributes);
  if (!nameValue)
    return;  // neither ref nor name: an empty attribute, and no fault
  name = *nameValue;
  nameNamespace.clear();
  byReference = false;
  if (const std::u16string* type = FindSchemaAttribute(u"attributetype", attributes))
    ResolveQName(*type, prefixes, u"type", u"Attribute", typeLocalName, typeNamespace);
}

// Splits the array type at its last opening bracket, so that arrays of arrays keep the inner
// brackets in the item name. "xsd:int[,]" gives item "int", suffix "[,]" and dimension ",";
// "xsd:int[][5]" gives item "int[]", suffix "[5]" and dimension "5".
void WMArrayTypeAttrHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  WMAttributeHandler::OnAttributes(attributes, prefixes);
  const std::u16string* value = FindAttribute(attributes, kWSDLNS, u"arrayType");
  if (!value)
    return;
  const auto [item, uri] = SplitQName(*value, prefixes, u"arrayType", u"attribute");
  itemNamespace = *uri;
  const size_t open = item.rfind(u'[');
  itemLocalName = item.substr(0, open);
  if (open == std::u16string_view::npos)
    return;
  const size_t close = item.rfind(u']');
  bracketSuffix = item.substr(open);
  // When no closing bracket follows the opening one, the dimension runs to the end of the text.
  // Either way end is at least open + 1, so the length below cannot wrap around.
  const size_t end = close != std::u16string_view::npos && close > open ? close : item.size();
  dimensionText = item.substr(open + 1, end - open - 1);
  // The blank tells "[]" apart from an array type without brackets, which leaves dimensionText
  // empty.
  if (dimensionText.empty())
    dimensionText = u" ";
}

void WMDerivationHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  // The key depends on the kind of derivation: "restrictionbase" or "extensionbase". A missing
  // base leaves both base texts empty.
  if (const std::u16string* base = FindSchemaAttribute(std::u16string(element_) + u"base", attributes))
    ResolveQName(*base, prefixes, u"base", element_, baseLocalName, baseNamespace);
}

WMWSDLEventHandler* WMDerivationHandler::OnSchemaChild(const std::u16string& localName,
                                                       const WMXMLAttributeMap& attributeMap,
                                                       const WMPrefixMap& prefixes) {
  // The outermost group is not nested: its children go straight into particles, so its maxOccurs
  // has to be taken there before they arrive.
  if (localName == u"sequence" || localName == u"all" || localName == u"choice") {
    particles.TakeRepetition(localName, attributeMap);
    return &particles;
  }
  if (localName == u"group") {
    particles.AddGroupReference(attributeMap, prefixes);
    return nullptr;
  }
  if (localName == u"attributeGroup") {
    AddAttributeGroupRef(attributeGroupRefs, attributeMap, prefixes);
    return nullptr;
  }
  if (localName != u"attribute")
    return nullptr;
  referencedAttribute = false;
  WMAttributeHandler* child = nullptr;
  if (const std::u16string* ref = FindSchemaAttribute(u"attributeref", attributeMap)) {
    referencedAttribute = true;
    std::u16string refName, refNamespace;
    ResolveQName(*ref, prefixes, u"ref", u"attribute", refName, refNamespace);
    // The array declaration goes to arrayAttribute instead of the attributes list, so it is not
    // listed among the ordinary attributes. The prefix is resolved first because it may be bound
    // to any name.
    if (refName == u"arrayType" && IsSOAPEncodingNamespace(refNamespace))
      child = &arrayAttribute;
  }
  if (!child) {
    attributes.push_back(std::make_unique<WMAttributeHandler>());
    child = attributes.back().get();
  }
  // A virtual call: for arrayAttribute it also reads wsdl:arrayType, which a plain attribute
  // handler ignores.
  child->OnAttributes(attributeMap, prefixes);
  return child;
}

WMWSDLEventHandler* WMComplexContentHandler::OnSchemaChild(const std::u16string& localName,
                                                           const WMXMLAttributeMap& attributes,
                                                           const WMPrefixMap& prefixes) {
  WMDerivationHandler* child;
  if (localName == u"restriction") {
    // IsExtension compares this text with "ext", so the two values must stay in step with it. It
    // is set before the attributes are read and records the last derivation seen.
    derivationKind = u"res";
    child = &restriction;
  } else if (localName == u"extension") {
    derivationKind = u"ext";
    child = &extension;
  } else {
    return nullptr;
  }
  child->OnAttributes(attributes, prefixes);
  return child;
}

// Later calls return the same content, so a pointer handed out earlier stays valid.
WMComplexContentHandler& WMDerivationSlot::Make() {
  if (!content_)
    content_ = std::make_unique<WMComplexContentHandler>();
  return *content_;
}

// The reference belongs to the calling thread and must not be kept beyond it or handed to another.
const WMComplexContentHandler& WMDerivationSlot::Empty() {
  static thread_local const WMComplexContentHandler empty;
  return empty;
}

// An anonymous type has no name attribute and keeps nameAttribute empty. A base given on the type
// itself is stored apart from the base of its restriction or extension.
void WMSchemaComplexTypeHandler::OnAttributes(const WMXMLAttributeMap& attributeMap, const WMPrefixMap& prefixes) {
  if (const std::u16string* name = FindSchemaAttribute(u"complexTypename", attributeMap))
    nameAttribute = *name;
  if (const std::u16string* base = FindSchemaAttribute(u"complexTypebase", attributeMap))
    ResolveQName(*base, prefixes, u"base", u"complexType", baseLocalName, baseNamespace);
}

WMWSDLEventHandler* WMSchemaComplexTypeHandler::OnSchemaChild(const std::u16string& localName,
                                                              const WMXMLAttributeMap& attributeMap,
                                                              const WMPrefixMap& prefixes) {
  if (localName == u"sequence" || localName == u"all" || localName == u"choice") {
    particles.TakeRepetition(localName, attributeMap);
    return &particles;
  }
  if (localName == u"group") {
    particles.AddGroupReference(attributeMap, prefixes);
    return nullptr;
  }
  if (localName == u"attributeGroup") {
    AddAttributeGroupRef(attributeGroupRefs, attributeMap, prefixes);
    return nullptr;
  }
  if (localName == u"complexContent" || localName == u"simpleContent") {
    // Set for complex and simple content alike, so the flag alone does not tell which of them was
    // read.
    derivedContent = true;
    return &derivation.Make();
  }
  // Attributes directly under the type all go to its own list, including a ref to the SOAP
  // arrayType, which gets special handling only inside a restriction or extension.
  if (localName == u"attribute") {
    attributes.push_back(std::make_unique<WMAttributeHandler>());
    attributes.back()->OnAttributes(attributeMap, prefixes);
    return attributes.back().get();
  }
  return nullptr;
}

WMWSDLEventHandler* WMAttributeGroupHandler::OnSchemaChild(const std::u16string& localName,
                                                           const WMXMLAttributeMap& attributeMap,
                                                           const WMPrefixMap& prefixes) {
  // A group that refers to another keeps just the name, so the two may be defined in either order.
  if (localName == u"attributeGroup") {
    AddAttributeGroupRef(attributeGroupRefs, attributeMap, prefixes);
    return nullptr;
  }
  if (localName != u"attribute")
    return nullptr;
  attributes.push_back(std::make_unique<WMAttributeHandler>());
  attributes.back()->OnAttributes(attributeMap, prefixes);
  return attributes.back().get();
}
