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
    elementFlag = elementGiven = false;
  }
  if (const std::u16string* element = FindAttribute(attributes, kWSDLNS, u"partelement")) {
    ResolveQName(*element, prefixes, u"element", u"message", elementLocalName, elementNamespace);
    writtenElementLocalName = elementLocalName;
    writtenElementNamespace = elementNamespace;
    elementFlag = elementGiven = true;
  }
}

WMMessageHandler::WMMessageHandler(const WMMessageHandler& source, const WMTypesHandler* types)
    : partNames(source.partNames),
      partNamesText(source.partNamesText),
      elementPartNames(source.elementPartNames),
      elementPart(source.elementPart),
      elementLocalName(source.elementLocalName),
      elementNamespace(source.elementNamespace),
      types_(types) {
  name_ = source.name_;
  auto copyMap = [&](const WMHandlerMap<WMMessagePartHandler>& from, WMHandlerMap<WMMessagePartHandler>& to) {
    for (const auto& [key, part] : from) {
      auto copy = std::make_unique<WMMessagePartHandler>(*part);
      copy->SetName(part->GetName());
      if (source.firstPart_ == part.get())
        firstPart_ = copy.get();
      to.emplace(key, std::move(copy));
    }
  };
  copyMap(source.partsByName, partsByName);
  copyMap(source.partsInOrder, partsInOrder);
}

WMMessagePartHandler* WMMessageHandler::Register(std::unique_ptr<WMMessagePartHandler> part,
                                                 const std::u16string& name, bool becomesFirst) {
  if (partsInOrder.size() >= kMaxParts)
    throw WMWebServicesDescFault(kSchemaErrorTitle,
                                 zv::format(u"Too many parts in message; stopped at part '%s'.", name));
  auto ordered = std::make_unique<WMMessagePartHandler>(*part);
  ordered->SetName(name_);
  WMMessagePartHandler* orderedRaw = ordered.get();
  std::u16string key(partsInOrder.size() + 1, u'z');
  key += u'_';
  key += name;
  partsInOrder.emplace(std::move(key), std::move(ordered));

  // A part whose name is taken is not stored by name; the ordered copy carries its data.
  const WMMessagePartHandler* stored = orderedRaw;
  auto [it, inserted] = partsByName.try_emplace(name, nullptr);
  if (inserted) {
    stored = part.get();
    it->second = std::move(part);
  }
  if (becomesFirst)
    firstPart_ = stored;
  partNames.push_back(name);
  if (!partNamesText.empty())
    partNamesText += u' ';
  partNamesText += name;
  return orderedRaw;
}

WMWSDLEventHandler* WMMessageHandler::OnChildElement(const std::u16string& namespaceURI,
                                                     const std::u16string& localName, const std::u16string&,
                                                     const WMXMLAttributeMap& attributes,
                                                     const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS || localName != u"part")
    return nullptr;
  const std::u16string& partName = RequireAttribute(attributes, namespaceURI, u"partname", u"name", u"part", true);
  auto part = std::make_unique<WMMessagePartHandler>();
  part->SetName(name_);
  part->OnAttributes(attributes, prefixes);
  const bool becomesFirst = firstPart_ == nullptr;

  elementPart = false;
  if (!part->elementFlag)
    return Register(std::move(part), partName, becomesFirst);

  elementPart = true;
  elementLocalName = part->elementLocalName;
  elementNamespace = part->elementNamespace;
  // On each way out below the part is freed with its unique_ptr and the first part stays as it was.
  if (part->elementLocalName.empty())
    ThrowRequired(u"element", u"part", true);
  const WMSchemaHandler* schema = types_ ? types_->FindSchema(part->elementNamespace) : nullptr;
  if (!schema)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Attribute 'element' on element 'part' refered to a wrong schema");
  const WMTypeElementHandler* element = schema->FindTopLevelElement(part->elementLocalName);
  if (!element)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Required 'element' missing in the schema");

  if (!element->typeLocalName.empty()) {
    elementPart = false;
    part->elementFlag = false;
    part->elementLocalName.clear();
    part->elementNamespace.clear();
    part->typeLocalName = element->typeLocalName;
    part->typeNamespace = element->typeNamespace;
    elementPartNames.try_emplace(partName, element->name);
    return Register(std::move(part), element->name, becomesFirst);
  }

  if (element->inlineTypes.complexTypes.empty())
    return nullptr;  // the part is dropped
  const WMSchemaComplexTypeHandler& type = *element->inlineTypes.complexTypes.front();
  const WMSequenceHandler& restricted = type.derivation.restriction.particles;
  const bool useRestriction = !restricted.GetElements().empty() || !restricted.GetAnys().empty();
  const WMSequenceHandler& members = useRestriction ? restricted : type.particles;
  if (members.GetElements().empty() && members.GetAnys().empty() && type.attributes.empty())
    return nullptr;  // an empty wrapper: no parameters

  WMMessagePartHandler* last = nullptr;
  auto addMember = [&](const std::u16string& memberName, const WMQName& memberType) {
    auto member = std::make_unique<WMMessagePartHandler>(*part);
    member->SetName(name_);
    member->elementFlag = false;
    member->elementLocalName.clear();
    member->elementNamespace.clear();
    member->typeLocalName = memberType.name;
    member->typeNamespace = memberType.ns;
    last = Register(std::move(member), memberName, false);
  };
  for (const WMSchemaElemHandler* particle : members.GetElements())
    addMember(particle->GetItemQName().name, particle->ResolveType(std::u16string()));
  for (const WMSchemaAnyHandler* any : members.GetAnys())
    addMember(any->GetTypeQName().name, WMSchemaAnyHandler::GetContentType());
  for (const auto& attribute : type.attributes)
    addMember(attribute->GetTypeQName().name, attribute->ResolveType(std::u16string()));
  firstPart_ = last;  // the last member, as the generator expects
  return last;
}
