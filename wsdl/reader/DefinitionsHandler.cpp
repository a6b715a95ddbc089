/*
 * Builds the model of a WSDL definitions element from parser events and answers lookups of
 * services, ports and bindings. OnAttributes has to run before the children arrive, because
 * OnChildElement hands the target namespace on to the handlers it creates. An import element is
 * loaded at once and merged into this document, where a message, portType, binding or service
 * already present wins over an imported one of the same name. Message parts are resolved in a
 * separate step after loading, when the schemas of all documents are at hand.
 */
#include "DefinitionsHandler.h"

#include "DocumentImport.h"
#include "HandlerAttributes.h"
#include "Namespaces.h"
#include "TextConversions.h"
#include "WSDLDesc.h"
#include "WebServicesDescFault.h"

#include <algorithm>

namespace {

// Moves each handler of a name the target lacks; the others stay with the imported document.
template <class T>
void MoveMissing(WMHandlerMap<T>& target, WMHandlerMap<T>& imported) {
  // With A in the target and A and B in the imported map, B moves and the imported A is destroyed
  // with its document. Null handlers are passed over so that they do not occupy a name.
  for (auto& [name, handler] : imported)
    if (handler && target.find(name) == target.end())
      target.emplace(name, std::move(handler));
}

}  // namespace

WMDefinitionsHandler::~WMDefinitionsHandler() = default;

void WMDefinitionsHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* name = FindAttribute(attributes, kWSDLNS, u"definitionsname"))
    nameAttribute = *name;
  if (const std::u16string* tns = FindAttribute(attributes, kWSDLNS, u"definitionstargetNamespace"))
    targetNamespace = *tns;
  for (const auto& [prefix, uri] : prefixes) {
    // A prefix such as "soap-env" is stored as "soap_env". The table is keyed by URI, so when two
    // prefixes are bound to one URI, the one visited last replaces the other.
    std::u16string written = prefix;
    std::replace(written.begin(), written.end(), u'-', u'_');
    namespacePrefixes[uri] = written;
  }
}

WMSOAPBindingHandler* WMDefinitionsHandler::FindPortBinding(const std::u16string& serviceName,
                                                            const std::u16string& portName) const {
  // Walks from service to port to binding, and a missing link at any step gives null. The binding
  // is looked up by local name alone, without regard to the namespace of the reference.
  const WMSOAPServiceHandler* service = FindService(serviceName);
  const WMSOAPPortHandler* port = service ? service->FindPort(portName) : nullptr;
  return port ? FindBinding(port->bindingLocalName) : nullptr;
}

void WMDefinitionsHandler::ResolveMessages() {
  for (auto& [name, message] : messages)
    if (message)
      message->ResolveParts();
}

void WMDefinitionsHandler::GetServiceList(std::u16string& list) const {
  for (const auto& entry : services)
    list += entry.first + u" ";
}

void WMDefinitionsHandler::GetPortList(const std::u16string& serviceName, std::u16string& list) const {
  const WMSOAPServiceHandler* service = FindService(serviceName);
  if (!service) {
    list.clear();
    return;
  }
  for (const auto& [name, port] : service->ports)
    if (!port->soap12 && !port->address.location.empty())
      list += name + u" ";
}

WMWSDLEventHandler* WMSOAPDefinitionsHandler::OnChildElement(const std::u16string& namespaceURI,
                                                             const std::u16string& localName,
                                                             const std::u16string&,
                                                             const WMXMLAttributeMap& attributes,
                                                             const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS)
    return nullptr;
  if (localName == u"types") {
    // The types handler needs the namespace and the base location before its own children arrive,
    // since schema imports inside it are resolved against that base.
    types.SetName(targetNamespace);
    types.baseLocation = baseLocation;
    return &types;
  }
  if (localName == u"import") {
    // The import is complete when this returns; the null result means that no handler takes over
    // the content of the element.
    Import(attributes, namespaceURI);
    return nullptr;
  }
  static constexpr const char16_t* kNamed[] = {u"message", u"portType", u"binding", u"service"};
  const char16_t* const* kind = std::find_if(std::begin(kNamed), std::end(kNamed),
                                             [&](const char16_t* name) { return localName == name; });
  if (kind == std::end(kNamed))
    return nullptr;
  // Attribute keys are the element name followed by the attribute name, so the name of a message
  // is looked up as "messagename".
  const std::u16string& name = RequireAttribute(attributes, namespaceURI, localName + u"name", u"name", *kind, true);
  WMWSDLEventHandler* child;
  if (localName == u"message")
    child = StoreNamed(messages, name, std::make_unique<WMMessageHandler>(&types), discards_);
  else if (localName == u"portType")
    child = StoreNamed(portTypes, name, std::make_unique<WMPortTypeHandler>(), discards_);
  else if (localName == u"binding")
    child = StoreNamed(bindings, name, std::make_unique<WMSOAPBindingHandler>(), discards_);
  else
    child = StoreNamed(services, name, std::make_unique<WMSOAPServiceHandler>(), discards_);
  // Only a binding is given its attributes here; the other kinds get just the target namespace.
  child->SetName(targetNamespace);
  if (localName == u"binding")
    child->OnAttributes(attributes, prefixes);
  return child;
}

void WMSOAPDefinitionsHandler::Import(const WMXMLAttributeMap& attributes, const std::u16string& namespaceURI) {
  RequireAttribute(attributes, namespaceURI, u"importnamespace", u"namespace", u"import", true);
  const std::u16string& location =
      RequireAttribute(attributes, namespaceURI, u"importlocation", u"location", u"import", true);
  std::string narrow;
  WStringToLenientUtf8(location, narrow);
  // The imported document is owned by this function and destroyed on return, so whatever the model
  // keeps must be moved or copied out below.
  std::unique_ptr<WMSOAPWSDLDesc> imported = ImportDocument(narrow, baseLocation);
  if (!imported)
    throw WMWebServicesDescFault(kSchemaErrorTitle, u"Unable to process document referenced in 'import' element.");
  WMDefinitionsHandler& other = imported->definitions;
  for (auto& [tns, schema] : other.types.schemas)
    if (schema)
      types.AdoptSchema(std::move(schema));
  // Messages are built anew rather than moved, because a message handler is tied to a types
  // element: the one it was made with dies with the imported document, so the new one is given
  // this document's types.
  for (const auto& [name, message] : other.messages)
    if (messages.find(name) == messages.end())
      messages.emplace(name, std::make_unique<WMMessageHandler>(*message, &types));
  MoveMissing(portTypes, other.portTypes);
  MoveMissing(bindings, other.bindings);
  MoveMissing(services, other.services);
  ClaimNamespacePrefixes(namespacePrefixes, {other.namespacePrefixes.begin(), other.namespacePrefixes.end()});
  // Declarations are appended in their order after this document's own, with no check for repeats.
  types.declarations.insert(types.declarations.end(), other.types.declarations.begin(),
                            other.types.declarations.end());
}

bool WMSOAPDefinitionsHandler::GetPortAddress(const std::u16string& serviceName, const std::u16string& portName,
                                              std::u16string& location) const {
  // When false is returned, location keeps its old value. A port that exists but has an empty
  // address still gives true.
  const WMSOAPServiceHandler* service = FindService(serviceName);
  const WMSOAPPortHandler* port = service ? service->FindPort(portName) : nullptr;
  if (!port)
    return false;
  location = port->address.location;
  return true;
}
