// The abstract interface of a WSDL document: portTypes, their operations, and the input,
// output and fault of each operation naming its message.
#pragma once

#include "WSDLEventHandler.h"

#include <cstdint>
#include <map>

// Input, output and fault share one layout: a name attribute and the message they name.
class WMMessageReferenceHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMText nameAttribute;
  WMText messageLocalName;
  WMText messageNamespace;

protected:
  WMMessageReferenceHandler(const char16_t* element, bool nameRequired) : element_(element), nameRequired_(nameRequired) {}

private:
  const char16_t* element_;
  bool nameRequired_;
};

class WMInputHandler : public WMMessageReferenceHandler {
public:
  WMInputHandler() : WMMessageReferenceHandler(u"input", false) {}
};
class WMOutputHandler : public WMMessageReferenceHandler {
public:
  WMOutputHandler() : WMMessageReferenceHandler(u"output", false) {}
};
class WMFaultHandler : public WMMessageReferenceHandler {
public:
  WMFaultHandler() : WMMessageReferenceHandler(u"fault", true) {}
};

class WMOperationHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // Reads parameterOrder (or the alternative spelling paramorder) into the position map.
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMFaultHandler* FindFault(const std::u16string& name) const { return FindHandler(faults, name); }
  bool FindParameterOrder(const std::u16string& partName, int32_t& position) const;

  WMInputHandler input;
  WMOutputHandler output;
  WMHandlerMap<WMFaultHandler> faults;
  std::map<std::u16string, int32_t> parameterOrder;
  WMText parameterOrderText;  // as written

protected:
  WMDiscardedHandlers discards_;
};

class WMPortTypeHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;
  // Every operation name in name order, each followed by one blank.
  bool GetOperationList(std::u16string& list) const;
  WMOperationHandler* FindOperation(const std::u16string& name) const { return FindHandler(operations, name); }

  WMHandlerMap<WMOperationHandler> operations;

private:
  WMDiscardedHandlers discards_;
};
