/*
 * Collects the binding part of a WSDL while the document is being read. Each OnChildElement
 * chooses the handler for a child element and returns it, or returns null for an element it does
 * not handle. This leads from the binding to its operations, on to their input, output and faults,
 * and from there to the SOAP body and headers. The binding's name is handed down the same path
 * with SetName. The Find methods search what was collected.
 */
#include "BindingHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

WMBindingHandler::~WMBindingHandler() = default;

// The type is a prefixed name, split here into local name and namespace; the local name is what a
// port type is looked up by. Lookup keys such as "bindingtype" join the element name and the
// attribute name.
void WMBindingHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  const std::u16string& type = RequireAttribute(attributes, kWSDLNS, u"bindingtype", u"type", u"binding", false);
  ResolveQName(type, prefixes, u"type", u"binding", typeLocalName, typeNamespace);
}

template <class Base>
WMWSDLEventHandler* WMSOAPMessageBinding<Base>::OnChildElement(const std::u16string& namespaceURI,
                                                               const std::u16string& localName,
                                                               const std::u16string&,
                                                               const WMXMLAttributeMap& attributes,
                                                               const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLSOAPNS)
    return nullptr;
  WMWSDLEventHandler* child = nullptr;
  if (localName == u"body") {
    child = &body;
  } else if (localName == u"header") {
    // Headers may repeat, so each gets its own heap object; the pointer returned for it stays
    // valid when the vector grows.
    headers.push_back(std::make_unique<WMSOAPBindingHeaderExt>());
    child = headers.back().get();
  } else {
    return nullptr;
  }
  // Body and header read their attributes here, before the caller receives the handler.
  child->OnAttributes(attributes, prefixes);
  return child;
}

// With use "literal" the result is the name handed down from the binding, and the body's own
// namespace attribute is ignored. Any other value of use, including an empty one, gives that
// attribute.
template <class Base>
std::u16string WMSOAPMessageBinding<Base>::GetBodyNamespace() const {
  return body.use == u"literal" ? this->GetName() : body.namespaceAttr.str();
}

// Part and namespace must both match, and the first such header in document order wins. On false
// the two output strings are left unchanged.
template <class Base>
bool WMSOAPMessageBinding<Base>::FindHeaderMessage(const std::u16string& part, const std::u16string& ns,
                                                   std::u16string& messageLocalName,
                                                   std::u16string& messageNamespace) const {
  for (const auto& header : headers) {
    if (header->part == part && header->namespaceAttr == ns) {
      messageLocalName = header->messageLocalName;
      messageNamespace = header->messageNamespace;
      return true;
    }
  }
  return false;
}

// Searches the header faults nested in every header and compares the fault's own part and
// namespace, not those of the header around it.
template <class Base>
bool WMSOAPMessageBinding<Base>::FindHeaderFaultMessage(const std::u16string& part, const std::u16string& ns,
                                                        std::u16string& messageLocalName,
                                                        std::u16string& messageNamespace) const {
  for (const auto& header : headers) {
    for (const auto& fault : header->headerfaults) {
      if (fault->part == part && fault->namespaceAttr == ns) {
        messageLocalName = fault->messageLocalName;
        messageNamespace = fault->messageNamespace;
        return true;
      }
    }
  }
  return false;
}

// The member bodies are defined in this source file, so other files can link only against the
// instantiations named here; a further Base needs its own line.
template class WMSOAPMessageBinding<WMInputHandler>;
template class WMSOAPMessageBinding<WMOutputHandler>;

WMWSDLEventHandler* WMSOAPFaultElemHandler::OnChildElement(const std::u16string& namespaceURI,
                                                           const std::u16string& localName, const std::u16string&,
                                                           const WMXMLAttributeMap& attributes,
                                                           const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLSOAPNS || localName != u"fault")
    return nullptr;
  fault.OnAttributes(attributes, prefixes);
  return &fault;
}

// Both attributes are optional; one that is absent leaves its members as they were.
void WMSOAPFaultElemHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  if (const std::u16string* name = FindAttribute(attributes, kWSDLNS, u"faultname"))
    nameAttribute = *name;
  if (const std::u16string* message = FindAttribute(attributes, kWSDLNS, u"faultmessage"))
    ResolveQName(*message, prefixes, u"message", u"fault", messageLocalName, messageNamespace);
}

WMWSDLEventHandler* WMSOAPOperationHandler::OnChildElement(const std::u16string& namespaceURI,
                                                           const std::u16string& localName, const std::u16string&,
                                                           const WMXMLAttributeMap& attributes,
                                                           const WMPrefixMap& prefixes) {
  // Must come before the WSDL namespace test below, which would turn the SOAP element away. Both
  // namespaces have an "operation" element, and only the namespace tells them apart.
  if (namespaceURI == kWSDLSOAPNS && localName == u"operation") {
    operation.OnAttributes(attributes, prefixes);
    return &operation;
  }
  if (namespaceURI != kWSDLNS)
    return nullptr;
  if (localName == u"input" || localName == u"output") {
    // The cast gives both branches one pointer type, since input and output are different classes.
    WMWSDLEventHandler* child = localName == u"input" ? static_cast<WMWSDLEventHandler*>(&soapInput) : &soapOutput;
    child->SetName(name_);
    return child;
  }
  // An operation can declare several faults, so each element adds a new handler, while input and
  // output reuse one member each.
  if (localName == u"fault") {
    bindingFaults.push_back(std::make_unique<WMSOAPFaultElemHandler>());
    WMSOAPFaultElemHandler* fault = bindingFaults.back().get();
    fault->SetName(name_);
    fault->OnAttributes(attributes, prefixes);
    return fault;
  }
  return nullptr;
}

void WMSOAPOperationHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  if (const std::u16string* name = FindAttribute(attributes, kWSDLNS, u"operationname"))
    operationName = *name;
}

WMWSDLEventHandler* WMSOAPBindingHandler::OnChildElement(const std::u16string& namespaceURI,
                                                         const std::u16string& localName, const std::u16string&,
                                                         const WMXMLAttributeMap& attributes,
                                                         const WMPrefixMap& prefixes) {
  if (namespaceURI == kWSDLSOAPNS && localName == u"binding") {
    binding.OnAttributes(attributes, prefixes);
    return &binding;
  }
  if (namespaceURI != kWSDLNS || localName != u"operation")
    return nullptr;
  const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"operationname", u"name", u"operation", true);
  // The operation is stored under its name attribute, whereas the name set on the next line is the
  // binding's own.
  WMSOAPOperationHandler* operation =
      StoreNamed(operations, name, std::make_unique<WMSOAPOperationHandler>(), discards_);
  // Needed before the operation is returned, because its OnChildElement copies this name to input,
  // output and faults.
  operation->SetName(name_);
  operation->OnAttributes(attributes, prefixes);
  return operation;
}

// Compares the whole text exactly and returns the first match in the order of the container, so
// operations sharing a soapAction cannot be told apart here. An empty text matches an operation
// whose soapAction is empty. Null means no match; otherwise the operation stays owned by this
// binding.
WMSOAPOperationHandler* WMSOAPBindingHandler::FindOperationBySOAPAction(const std::u16string& text) const {
  for (const auto& [name, operation] : operations)
    if (operation->operation.soapAction == text)
      return operation.get();
  return nullptr;
}
