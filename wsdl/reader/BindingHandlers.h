// The concrete side of a WSDL document: bindings naming a portType, with the SOAP binding's
// operations, their input and output (soap:body and soap:header) and faults (soap:fault).
#pragma once

#include "PortTypeHandlers.h"
#include "SOAPBindingExtensions.h"

class WMSOAPOperationHandler;

class WMBindingHandler : public WMWSDLEventHandler {
public:
  ~WMBindingHandler() override;
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMHandlerMap<WMSOAPOperationHandler> operations;
  WMText typeLocalName, typeNamespace;  // the portType the binding implements

protected:
  WMDiscardedHandlers discards_;
};

// The soap:body and soap:headers of a binding operation's input or output.
template <class Base>
class WMSOAPMessageBinding : public Base {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // The handler's name (the definitions' targetNamespace) for use "literal", else the body's namespace.
  std::u16string GetBodyNamespace() const;
  // The first soap:header whose part and namespace match, with the message it names.
  bool FindHeaderMessage(const std::u16string& part, const std::u16string& ns, std::u16string& messageLocalName,
                         std::u16string& messageNamespace) const;
  // The same over the headerfaults of every header.
  bool FindHeaderFaultMessage(const std::u16string& part, const std::u16string& ns,
                              std::u16string& messageLocalName, std::u16string& messageNamespace) const;

  WMSOAPBindingBodyExt body;
  WMHandlerList<WMSOAPBindingHeaderExt> headers;
};

class WMSOAPInputHandler : public WMSOAPMessageBinding<WMInputHandler> {};
class WMSOAPOutputHandler : public WMSOAPMessageBinding<WMOutputHandler> {};

class WMSOAPFaultElemHandler : public WMFaultHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // Name and message are both optional on a binding fault.
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;
  WMSOAPBindingFaultExt fault;
};

class WMSOAPOperationHandler : public WMOperationHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMSOAPInputHandler soapInput;
  WMSOAPOutputHandler soapOutput;
  WMSOAPBindingOpExt operation;
  WMText operationName;
  WMHandlerList<WMSOAPFaultElemHandler> bindingFaults;
};

class WMSOAPBindingHandler : public WMBindingHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  WMSOAPOperationHandler* FindOperation(const std::u16string& name) const { return FindHandler(operations, name); }
  // The first operation in name order whose stored soapAction (quotes included) equals text.
  WMSOAPOperationHandler* FindOperationBySOAPAction(const std::u16string& text) const;

  WMSOAPBindingBindingExt binding;
};
