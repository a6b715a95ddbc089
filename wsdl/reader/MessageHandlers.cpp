/*
 * Turns the part elements of a message into an ordered list of typed parameters, in two phases.
 * While a document is read, OnChildElement checks each part and queues it in declared_.
 * ResolveParts later consumes that queue, and ResolvePart looks element parts up in the schemas,
 * which must be loaded by then. Whatever a part becomes, itself or several members, is entered
 * through Register, which keeps the maps and the list of names in step.
 */
#include "MessageHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"
#include "TypesHandler.h"
#include "WebServicesDescFault.h"

#include <zv/format.h>

WMMessagePartHandler::WMMessagePartHandler(const WMMessagePartHandler& other)
    : WMWSDLEventHandler(),
      elementLocalName(other.elementLocalName),
      elementNamespace(other.elementNamespace),
      typeLocalName(other.typeLocalName),
      typeNamespace(other.typeNamespace),
      elementFlag(other.elementFlag),
      writtenElementLocalName(other.writtenElementLocalName),
      writtenElementNamespace(other.writtenElementNamespace),
      writtenTypeLocalName(other.writtenTypeLocalName),
      writtenTypeNamespace(other.writtenTypeNamespace),
      elementGiven(other.elementGiven) {}

void WMMessagePartHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* type = FindAttribute(attributes, kWSDLNS, u"parttype")) {
    ResolveQName(*type, prefixes, u"type", u"message", typeLocalName, typeNamespace);
    writtenTypeLocalName = typeLocalName;
    writtenTypeNamespace = typeNamespace;
    // The element attribute is read after the type, so a part that carries both ends up flagged as
    // an element part.
    elementFlag = elementGiven = false;
  }
  if (const std::u16string* element = FindAttribute(attributes, kWSDLNS, u"partelement")) {
    ResolveQName(*element, prefixes, u"element", u"message", elementLocalName, elementNamespace);
    // The written names keep what the document said; ResolvePart later clears or replaces the
    // working names but leaves these alone.
    writtenElementLocalName = elementLocalName;
    writtenElementNamespace = elementNamespace;
    elementFlag = elementGiven = true;
  }
}

// Copies only the declared parts, not registered ones. ResolveParts empties declared_, so a source
// that has already been resolved would yield a message without parts.
WMMessageHandler::WMMessageHandler(const WMMessageHandler& source, const WMTypesHandler* types) : types_(types) {
  name_ = source.name_;
  declared_.reserve(source.declared_.size());
  for (const DeclaredPart& declared : source.declared_) {
    auto copy = std::make_unique<WMMessagePartHandler>(*declared.part);
    // The part's copy constructor leaves the handler name out, so it is carried over here.
    copy->SetName(declared.part->GetName());
    declared_.push_back({declared.name, std::move(copy)});
  }
}

WMMessagePartHandler* WMMessageHandler::Register(std::unique_ptr<WMMessagePartHandler> part,
                                                 const std::u16string& name, bool becomesFirst) {
  // Checked here as well as on reading, because flattening one wrapper can turn a single declared
  // part into many.
  if (partsInOrder.size() >= kMaxParts)
    throw WMWebServicesDescFault(kSchemaErrorTitle,
                                 zv::format(u"Too many parts in message; stopped at part '%s'.", name));
  // Owned first, then listed: a failure in between leaves no entry that points nowhere. A part
  // whose name is taken is not found by name; its ordered entry reaches it.
  WMMessagePartHandler* stored = StoreNamed(partsByName, name, std::move(part), namesakes_);
  // The third part, named "id", gets the key "zzz_id". As "_" sorts before "z", a shorter run of
  // "z" comes first whatever the names are: "z_b" precedes "zz_a".
  std::u16string key(partsInOrder.size() + 1, u'z');
  key += u'_';
  key += name;
  partsInOrder.emplace(std::move(key), stored);
  if (becomesFirst)
    firstPart_ = stored;
  partNames.push_back(name);
  if (!partNamesText.empty())
    partNamesText += u' ';
  partNamesText += name;
  return stored;
}

WMWSDLEventHandler* WMMessageHandler::OnChildElement(const std::u16string& namespaceURI,
                                                     const std::u16string& localName, const std::u16string&,
                                                     const WMXMLAttributeMap& attributes,
                                                     const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS || localName != u"part")
    return nullptr;
  const std::u16string& partName = RequireAttribute(attributes, namespaceURI, u"partname", u"name", u"part", true);
  if (declared_.size() >= kMaxParts)
    throw WMWebServicesDescFault(kSchemaErrorTitle,
                                 zv::format(u"Too many parts in message; stopped at part '%s'.", partName));
  auto part = std::make_unique<WMMessagePartHandler>();
  part->SetName(name_);
  part->OnAttributes(attributes, prefixes);
  // A value such as "tns:" resolves without a fault but names no element, so it is treated like a
  // missing attribute.
  if (part->elementFlag && part->elementLocalName.empty())
    ThrowRequired(u"element", u"part", true);
  WMMessagePartHandler* raw = part.get();
  // The parser's handler pointer stays valid when the vector grows, since only the owning pointers
  // move, not the parts.
  declared_.push_back({partName, std::move(part)});
  return raw;
}

void WMMessageHandler::ResolveParts() {
  partsByName.clear();
  partsInOrder.clear();
  namesakes_ = WMDiscardedHandlers();
  partNames.clear();
  partNamesText.clear();
  elementPartNames.clear();
  elementPart = false;
  elementLocalName.clear();
  elementNamespace.clear();
  firstPart_ = nullptr;
  // The queue is moved to a local first, so parts not yet reached are freed if one of them throws.
  // A second call finds no declared parts and leaves the message empty.
  std::vector<DeclaredPart> declared = std::move(declared_);
  declared_.clear();
  for (DeclaredPart& part : declared)
    ResolvePart(part);
}

void WMMessageHandler::ResolvePart(DeclaredPart& declared) {
  const std::u16string& partName = declared.name;
  std::unique_ptr<WMMessagePartHandler> part = std::move(declared.part);
  part->SetName(name_);
  const bool becomesFirst = firstPart_ == nullptr;

  // Set anew for each part, so after the loop it describes the last declared part only.
  elementPart = false;
  if (!part->elementFlag) {
    Register(std::move(part), partName, becomesFirst);
    return;
  }
  elementPart = true;
  elementLocalName = part->elementLocalName;
  elementNamespace = part->elementNamespace;
  // On each way out below the part is freed with its unique_ptr and the first part stays as it was.
  const WMSchemaHandler* schema = types_ ? types_->FindSchema(part->elementNamespace) : nullptr;
  if (!schema)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Attribute 'element' on element 'part' refered to a wrong schema");
  const WMTypeElementHandler* element = schema->FindTopLevelElement(part->elementLocalName);
  if (!element)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Required 'element' missing in the schema");

  // An element of named type becomes a typed part under the element's name. Part "body" naming
  // element "Order" of type "OrderType" is registered as "Order" with that type, and
  // elementPartNames maps "body" to "Order". If two parts are both written "body", the first
  // mapping stays.
  if (!element->typeLocalName.empty()) {
    elementPart = false;
    part->elementFlag = false;
    part->elementLocalName.clear();
    part->elementNamespace.clear();
    part->typeLocalName = element->typeLocalName;
    part->typeNamespace = element->typeNamespace;
    elementPartNames.try_emplace(partName, element->name);
    Register(std::move(part), element->name, becomesFirst);
    return;
  }

  // An element with neither a named type nor an inline complex type adds no parameter.
  if (element->inlineTypes.ComplexTypes().empty())
    return;  // the part is dropped
  const WMSchemaComplexTypeHandler& type = *element->inlineTypes.ComplexTypes().front();
  const WMSequenceHandler& restricted = type.derivation->restriction.particles;
  // Elements or wildcards found in a restriction stand in for the type's own particles; the two
  // lists are not merged.
  const bool useRestriction = !restricted.GetElements().empty() || !restricted.GetAnys().empty();
  const WMSequenceHandler& members = useRestriction ? restricted : type.particles;
  if (members.GetElements().empty() && members.GetAnys().empty() && type.attributes.empty())
    return;  // an empty wrapper: no parameters

  // Each member starts as a copy of the wrapper part, so it keeps the written names and
  // elementGiven, and only the working element and type are replaced.
  WMMessagePartHandler* last = nullptr;
  auto addMember = [&](const std::u16string& name, const WMQName& memberType) {
    // Members of one local name from two namespaces (element refs) stay two parts of that name,
    // told apart by their order keys: the name is what goes out on the wire.
    auto member = std::make_unique<WMMessagePartHandler>(*part);
    member->SetName(name_);
    member->elementFlag = false;
    member->elementLocalName.clear();
    member->elementNamespace.clear();
    member->typeLocalName = memberType.name;
    member->typeNamespace = memberType.ns;
    last = Register(std::move(member), name, false);
  };
  // Members are registered as elements, then wildcards, then attributes, which fixes their order
  // keys. A wrapper with elements a and b and attribute c gives "z_a", "zz_b" and "zzz_c" when it
  // is the first part.
  for (const WMSchemaElemHandler* particle : members.GetElements()) {
    bool isArray = false, nested = false;
    const WMQName item = particle->ResolveAnonymousType(isArray, nested);
    // A member's anonymous structure is listed under the wrapper's name joined with "__".
    WMQName memberType = nested ? WMQName{element->name + u"__" + item.name, schema->targetNamespace}
                                : particle->ResolveType(std::u16string());
    // A reference stands for the referenced element: its type, not its name.
    if (!nested && particle->byReference && types_)
      ReferencedElementType(*types_, particle->GetTypeQName(), memberType.name, memberType.ns);
    // The member's own name: an inline list wrapper is the parameter, as in its structure.
    addMember(particle->name, memberType);
  }
  for (const WMSchemaAnyHandler* any : members.GetAnys())
    addMember(any->GetTypeQName().name, WMSchemaAnyHandler::GetContentType());
  for (const auto& attribute : type.attributes)
    addMember(attribute->GetTypeQName().name, attribute->ResolveType(std::u16string()));
  // This replaces even a first part set by an earlier declared part. The check for an empty
  // wrapper above ensures that at least one member was added, so last is not null here.
  firstPart_ = last;  // the last member, as the generator expects
}
