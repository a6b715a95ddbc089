// The engine of the WSDL component: owns the description model of one loaded document, the
// HTTP settings documents are fetched with, and the selection of a service and port.
//
// Queries run on the selected service and port (ReadServiceDesc) and look everything up afresh
// on each call; each answers false, writing no output, when a step of its chain finds nothing
// or no document is loaded. Parts are reached by name or by their document-order key (n
// letters "z", "_", the name); a position is a 0-based index in one of the two orders.
//
// Loading (LoadWSDL) is the reader's: the engine is a loader whose installed description it
// reads; it never changes that description.
#pragma once

#include "WMGenerationContext.h"
#include "WSDLLoader.h"

#include <cstdint>
#include <string>
#include <vector>

// How the proxy source is written: the host's settings, read by the caller for each source.
struct WMProxyOptions {
  bool omitSoapParameterType = false;  // the host's "OmitSoapParameterType" setting
};

class WMSOAPWSDLClient : public WMWSDLLoader {
public:
  WMSOAPWSDLClient() = default;
  WMSOAPWSDLClient(const WMSOAPWSDLClient&) = delete;
  WMSOAPWSDLClient& operator=(const WMSOAPWSDLClient&) = delete;

  // Selection: stores the names first; true when the port exists with a non-empty address,
  // which is then split into host, port number and URI.
  bool ReadServiceDesc(const std::u16string& service, const std::u16string& port);

  // The selected binding operation's attributes.
  bool GetMethodSOAPAction(const std::u16string& operation, std::u16string& soapAction) const;
  bool GetMethodNamespaceURI(const std::u16string& operation, std::u16string& ns) const;
  bool GetSOAPInputBodyUse(const std::u16string& operation, std::u16string& use) const;
  bool GetSOAPOutputBodyUse(const std::u16string& operation, std::u16string& use) const;
  bool GetSOAPInputBodyEncStyle(const std::u16string& operation, std::u16string& style) const;
  bool GetSOAPOutputBodyEncStyle(const std::u16string& operation, std::u16string& style) const;
  bool GetSOAPBindingStyle(std::u16string& style) const;
  bool GetSOAPBindingTransport(std::u16string& transport) const;
  bool GetOperationBindingStyle(const std::u16string& operation, std::u16string& style) const;
  bool GetMethodNamesBySOAPAction(const std::u16string& soapAction, std::u16string& operation,
                                  std::u16string& ns) const;
  bool IsMethodParam(const std::u16string& operation, const std::u16string& name) const;

  // Messages and parts of the portType operation.
  bool GetInputMsgPartType(const std::u16string& operation, const std::u16string& part, std::u16string& type,
                           std::u16string& typeNamespace) const;
  bool GetOutputMsgPartType(const std::u16string& operation, const std::u16string& part, std::u16string& type,
                            std::u16string& typeNamespace) const;
  bool GetInputMsgOrderedPartType(const std::u16string& operation, const std::u16string& key, std::u16string& type,
                                  std::u16string& typeNamespace) const;
  bool GetOutputMsgOrderedPartType(const std::u16string& operation, const std::u16string& key, std::u16string& type,
                                   std::u16string& typeNamespace) const;
  bool GetInputMsgPartResolvedType(const std::u16string& operation, const std::u16string& part, std::u16string& type,
                                   std::u16string& typeNamespace) const;
  bool GetOutputMsgPartResolvedType(const std::u16string& operation, const std::u16string& part,
                                    std::u16string& type, std::u16string& typeNamespace) const;
  bool GetOperationReturnType(const std::u16string& operation, const std::u16string& part, std::u16string& type,
                              std::u16string& typeNamespace) const;
  bool IsInputMsgPart(const std::u16string& operation, const std::u16string& part) const;
  bool IsOutputMsgPart(const std::u16string& operation, const std::u16string& part) const;
  bool IsOutputPartInOut(const std::u16string& operation, const std::u16string& key) const;
  bool IsInputPartInOut(const std::u16string& operation, const std::u16string& key) const;
  bool GetFirstInParamName(const std::u16string& operation, std::u16string& name, int32_t& position) const;
  bool GetNextInParamName(const std::u16string& operation, std::u16string& name, int32_t& position) const;
  bool GetFirstOutParamName(const std::u16string& operation, std::u16string& name, int32_t& position) const;
  bool GetNextOutParamName(const std::u16string& operation, std::u16string& name, int32_t& position) const;
  bool GetFirstInPartKey(const std::u16string& operation, std::u16string& key, int32_t& position) const;
  bool GetNextInPartKey(const std::u16string& operation, std::u16string& key, int32_t& position) const;
  bool GetFirstOutPartKey(const std::u16string& operation, std::u16string& key, int32_t& position) const;
  bool GetNextOutPartKey(const std::u16string& operation, std::u16string& key, int32_t& position) const;
  bool HasInputElementPart(const std::u16string& operation) const;
  bool GetInputElementQName(const std::u16string& operation, std::u16string& name, std::u16string& ns) const;

  // Header and fault parts (part name and namespace in, type out).
  bool GetInputHeaderPartType(const std::u16string& operation, const std::u16string& part, const std::u16string& ns,
                              std::u16string& type, std::u16string& typeNamespace) const;
  bool GetOutputHeaderPartType(const std::u16string& operation, const std::u16string& part, const std::u16string& ns,
                               std::u16string& type, std::u16string& typeNamespace) const;
  bool GetInHeaderFaultPartType(const std::u16string& operation, const std::u16string& part,
                                const std::u16string& ns, std::u16string& type, std::u16string& typeNamespace) const;
  bool GetOutHeaderFaultPartType(const std::u16string& operation, const std::u16string& part,
                                 const std::u16string& ns, std::u16string& type, std::u16string& typeNamespace) const;
  bool GetFaultDetailPartType(const std::u16string& operation, const std::u16string& part, const std::u16string& ns,
                              std::u16string& type, std::u16string& typeNamespace) const;

  // The definitions model; a document must be loaded, no selection is needed.
  bool GetHeaderElemType(const std::u16string& name, const std::u16string& ns, std::u16string& type,
                         std::u16string& typeNamespace) const;
  bool GetArrayType(const std::u16string& name, const std::u16string& ns, std::u16string& type,
                    std::u16string& typeNamespace) const;
  bool GetArrayDims(const std::u16string& name, const std::u16string& ns, int32_t& dimensions) const;
  bool GetComplexBaseType(const std::u16string& name, const std::u16string& ns, std::u16string& base,
                          std::u16string& baseNamespace) const;
  bool GetStructMemberType(const std::u16string& structName, const std::u16string& structNamespace,
                           const std::u16string& memberName, const std::u16string& memberNamespace,
                           std::u16string& type, std::u16string& typeNamespace) const;
  bool CollectMembers(const std::u16string& member, const std::u16string& type, const std::u16string& typeNamespace,
                      bool& unbounded) const;
  void GetServiceList(std::u16string& list) const;
  void GetPortList(const std::u16string& service, std::u16string& list) const;
  bool GetDefinitionsTNS(std::u16string& targetNamespace) const;

  // The generated sources. GetDescription writes the proxy object source of the selected port;
  // GetStructDefinition one structure source per structure type. Generation errors raise
  // WMWebServicesDescFault and leave the output unwritten. Each call keeps its scratch state
  // (the namespace prefixes it writes among them) to itself.
  bool GetDescription(const std::u16string& proxyName, std::u16string& source,
                      const WMProxyOptions& options = WMProxyOptions()) const;
  bool GetStructDefinition(std::vector<std::u16string>& sources) const;
  // The most either call returns, in UTF-16 units: the proxy source, or all structure sources
  // together. A call that would pass it ends with a schema fault naming it and the document.
  size_t maxGeneratedUnits = WMGenerationContext::kMaxGeneratedUnits;

  WMSOAPBindingHandler* FindSelectedBinding() const;
  WMMessageHandler* FindInputMessage(const std::u16string& operation) const;
  WMMessageHandler* FindOutputMessage(const std::u16string& operation) const;

  std::u16string selectedService;
  std::u16string selectedPort;
  std::u16string portAddress;
  std::u16string host;
  std::u16string uri;
  int32_t portNumber = 0;

private:
  // The location of the loaded document, as the bound's fault names it.
  std::u16string DocumentName() const;
  WMSOAPOperationHandler* FindSelectedOperation(const std::u16string& operation) const;
  WMOperationHandler* FindPortTypeOperation(const std::u16string& operation) const;
  WMMessageHandler* FindMessageOf(const WMMessageReferenceHandler* reference) const;
};
