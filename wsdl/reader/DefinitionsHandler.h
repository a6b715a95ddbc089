// The WSDL definitions element: the model every query of the component reads. It holds the
// messages, portTypes, bindings and services by name, the types element with the schemas, the
// table from XML Schema built-in types to Quillon types, and the namespace prefixes.
#pragma once

#include "BindingHandlers.h"
#include "MessageHandlers.h"
#include "PortTypeHandlers.h"
#include "ServiceHandlers.h"
#include "TypesHandler.h"

#include <map>
#include <string>

class WMDefinitionsHandler : public WMWSDLEventHandler {
public:
  WMDefinitionsHandler();
  ~WMDefinitionsHandler() override;
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMMessageHandler* FindMessage(const std::u16string& name) const { return FindHandler(messages, name); }
  WMPortTypeHandler* FindPortType(const std::u16string& name) const { return FindHandler(portTypes, name); }
  WMSOAPServiceHandler* FindService(const std::u16string& name) const { return FindHandler(services, name); }
  WMSOAPBindingHandler* FindBinding(const std::u16string& name) const { return FindHandler(bindings, name); }
  // The binding that the port of the service names (by its local name), or null.
  WMSOAPBindingHandler* FindPortBinding(const std::u16string& serviceName, const std::u16string& portName) const;
  // Resolves the parts of every message once all documents of the load are in.
  void ResolveMessages();
  // Every service name followed by one blank, in name order.
  void GetServiceList(std::u16string& list) const;
  // The service's SOAP 1.1 ports with a non-empty address, each followed by one blank.
  void GetPortList(const std::u16string& serviceName, std::u16string& list) const;

  // Type queries (TypeQueries.cpp).
  std::u16string GetSchemaNamespace(const std::u16string& ns) const;
  bool IsSimpleType(const std::u16string& name, const std::u16string& ns) const;
  bool GetArrayDims(const std::u16string& name, const std::u16string& ns, int32_t& count) const;
  bool GetArrayItemType(const std::u16string& name, const std::u16string& ns, std::u16string& itemName,
                        std::u16string& itemNamespace, bool& derived) const;
  bool GetArrayType(const std::u16string& name, const std::u16string& ns, std::u16string& itemName,
                    std::u16string& itemNamespace) const;
  bool GetComplexBaseType(const std::u16string& name, const std::u16string& ns, std::u16string& baseName,
                          std::u16string& baseNamespace) const;
  bool ClassifyType(const std::u16string& name, const std::u16string& ns, std::u16string& className,
                    std::u16string& classNamespace) const;
  bool GetStructMemberType(const std::u16string& structName, const std::u16string& structNamespace,
                           const std::u16string& memberName, const std::u16string& memberNamespace,
                           std::u16string& typeName, std::u16string& typeNamespace) const;
  bool GetHeaderElemType(const std::u16string& elementName, const std::u16string& elementNamespace,
                         std::u16string& typeName, std::u16string& typeNamespace) const;
  void ResolveItemType(const std::u16string& name, const std::u16string& ns, std::u16string& itemName,
                       std::u16string& itemNamespace, bool* isArray, bool* nested) const;
  void CollectMembers(const std::u16string& memberName, const std::u16string& typeName,
                      const std::u16string& typeNamespace, bool& unbounded) const;

  WMHandlerMap<WMMessageHandler> messages;
  WMHandlerMap<WMPortTypeHandler> portTypes;
  WMHandlerMap<WMSOAPBindingHandler> bindings;
  WMHandlerMap<WMSOAPServiceHandler> services;
  std::map<std::u16string, std::u16string> typeTable;          // XML Schema local name -> Quillon type
  std::map<std::u16string, std::u16string> namespacePrefixes;  // URI -> prefix, "-" written "_"
  WMTypesHandler types;
  WMText nameAttribute;
  WMText targetNamespace;

protected:
  WMDiscardedHandlers discards_;

private:
  bool ComplexBaseType(const std::u16string& name, const std::u16string& ns, std::u16string& baseName,
                       std::u16string& baseNamespace) const;
  void ResolveItemTypeFollowing(const std::u16string& name, const std::u16string& ns, std::u16string& itemName,
                                std::u16string& itemNamespace, bool* isArray, bool* nested,
                                std::vector<const void*>& followed) const;
};

class WMSOAPDefinitionsHandler : public WMDefinitionsHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // False when the service or the port is missing; else the port's soap:address location.
  bool GetPortAddress(const std::u16string& serviceName, const std::u16string& portName,
                      std::u16string& location) const;

  std::string baseLocation;  // what imports are resolved against

private:
  void Import(const WMXMLAttributeMap& attributes, const std::u16string& namespaceURI);
};

// The namespace under which the generator treats a type reference: the standard namespaces
// and the marker stay; any other becomes the targetNamespace of its schema (or the first schema).
std::u16string ResolveSchemaNamespace(const std::u16string& ns, const WMDefinitionsHandler& definitions);
