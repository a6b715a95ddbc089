// Header and fault part types of the selected port, and the queries forwarded to the
// definitions model.
#include "WMSOAPWSDLClient.h"

namespace {

// The type of a part of the message named (by local name) in the definitions.
bool PartTypeIn(const WMDefinitionsHandler& definitions, const std::u16string& message, const std::u16string& part,
                std::u16string& type, std::u16string& typeNamespace) {
  // The test of found comes first: for an unknown message the answer is false and the outputs are
  // not touched.
  const WMMessageHandler* found = definitions.FindMessage(message);
  return found && found->GetPartTypeByWrittenName(part, found->GetName(), type, typeNamespace);
}

// Shared by the four header queries below. The input and output bindings are different classes, so
// the binding is a template parameter, and the member pointer chooses between the header and the
// header-fault lookup. The binding tells which message carries the part, and the part's type is
// then read from that message in the definitions.
template <class Binding, class Finder>
bool HeaderPartType(const WMDefinitionsHandler& definitions, const Binding& binding, Finder find,
                    const std::u16string& part, const std::u16string& ns, std::u16string& type,
                    std::u16string& typeNamespace) {
  std::u16string message, messageNamespace;
  if (!(binding.*find)(part, ns, message, messageNamespace))
    return false;
  return PartTypeIn(definitions, message, part, type, typeNamespace);
}

}  // namespace

// The chain runs from the operation of the selected port to its input binding, on to the header's
// message, and ends at the part's type. Any step that finds nothing ends it with false.
bool WMSOAPWSDLClient::GetInputHeaderPartType(const std::u16string& operation, const std::u16string& part,
                                              const std::u16string& ns, std::u16string& type,
                                              std::u16string& typeNamespace) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  // A found operation is taken to mean that a description is loaded, so the test of found must
  // stay ahead of the dereference.
  return found && HeaderPartType(Description()->definitions, found->soapInput, &WMSOAPInputHandler::FindHeaderMessage,
                                 part, ns, type, typeNamespace);
}

// The same walk as for the input header, starting from the output binding.
bool WMSOAPWSDLClient::GetOutputHeaderPartType(const std::u16string& operation, const std::u16string& part,
                                               const std::u16string& ns, std::u16string& type,
                                               std::u16string& typeNamespace) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && HeaderPartType(Description()->definitions, found->soapOutput,
                                 &WMSOAPOutputHandler::FindHeaderMessage, part, ns, type, typeNamespace);
}

// Searches the faults declared for the input headers, not the headers themselves. A part that is
// only a header is therefore not looked for here.
bool WMSOAPWSDLClient::GetInHeaderFaultPartType(const std::u16string& operation, const std::u16string& part,
                                                const std::u16string& ns, std::u16string& type,
                                                std::u16string& typeNamespace) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && HeaderPartType(Description()->definitions, found->soapInput,
                                 &WMSOAPInputHandler::FindHeaderFaultMessage, part, ns, type, typeNamespace);
}

// The output counterpart: header faults of the output binding.
bool WMSOAPWSDLClient::GetOutHeaderFaultPartType(const std::u16string& operation, const std::u16string& part,
                                                 const std::u16string& ns, std::u16string& type,
                                                 std::u16string& typeNamespace) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && HeaderPartType(Description()->definitions, found->soapOutput,
                                 &WMSOAPOutputHandler::FindHeaderFaultMessage, part, ns, type, typeNamespace);
}

// The namespace parameter has no name because it plays no role: a part is matched by its name
// alone.
bool WMSOAPWSDLClient::GetFaultDetailPartType(const std::u16string& operation, const std::u16string& part,
                                              const std::u16string&, std::u16string& type,
                                              std::u16string& typeNamespace) const {
  // Two views of one operation are needed. The binding lists which faults are in use, and the port
  // type knows the message of each.
  const WMOperationHandler* abstract = FindPortTypeOperation(operation);
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  if (!abstract || !found)
    return false;
  for (const auto& bindingFault : found->bindingFaults) {
    // The two views are joined by the fault's name attribute.
    const WMFaultHandler* fault = abstract->FindFault(bindingFault->nameAttribute);
    const WMMessageHandler* message = FindMessageOf(fault);
    // The first fault whose message has the part wins. If the binding lists A and B and only B's
    // message has it, the first turn falls through and the second returns true.
    if (message && message->GetPartTypeByWrittenName(part, message->GetName(), type, typeNamespace))
      return true;
  }
  return false;
}

// Like the forwarding queries after it, answers false without a loaded description and then leaves
// the outputs as they were.
bool WMSOAPWSDLClient::GetHeaderElemType(const std::u16string& name, const std::u16string& ns, std::u16string& type,
                                         std::u16string& typeNamespace) const {
  return Description() && Description()->definitions.GetHeaderElemType(name, ns, type, typeNamespace);
}

bool WMSOAPWSDLClient::GetArrayType(const std::u16string& name, const std::u16string& ns, std::u16string& type,
                                    std::u16string& typeNamespace) const {
  return Description() && Description()->definitions.GetArrayType(name, ns, type, typeNamespace);
}

// False and a dimension count are separate answers, so test the result before using dimensions.
bool WMSOAPWSDLClient::GetArrayDims(const std::u16string& name, const std::u16string& ns, int32_t& dimensions) const {
  return Description() && Description()->definitions.GetArrayDims(name, ns, dimensions);
}

bool WMSOAPWSDLClient::GetComplexBaseType(const std::u16string& name, const std::u16string& ns, std::u16string& base,
                                          std::u16string& baseNamespace) const {
  return Description() && Description()->definitions.GetComplexBaseType(name, ns, base, baseNamespace);
}

bool WMSOAPWSDLClient::GetStructMemberType(const std::u16string& structName, const std::u16string& structNamespace,
                                           const std::u16string& memberName, const std::u16string& memberNamespace,
                                           std::u16string& type, std::u16string& typeNamespace) const {
  return Description() && Description()->definitions.GetStructMemberType(structName, structNamespace, memberName,
                                                                      memberNamespace, type, typeNamespace);
}

// The result and unbounded carry the same value, so a caller may use either. False can mean a
// bounded member or no description at all.
bool WMSOAPWSDLClient::CollectMembers(const std::u16string& member, const std::u16string& type,
                                      const std::u16string& typeNamespace, bool& unbounded) const {
  // Set before the first return, so the caller never reads an old value.
  unbounded = false;
  if (!Description())
    return false;
  Description()->definitions.CollectMembers(member, type, typeNamespace, unbounded);
  return unbounded;
}

// Without a description the caller's text stays unchanged, so an old list is not emptied in that
// case.
void WMSOAPWSDLClient::GetServiceList(std::u16string& list) const {
  if (!Description())
    return;
  // Cleared before the model fills it, so nothing from an earlier call stays in front.
  list.clear();
  Description()->definitions.GetServiceList(list);
}

// Treats the list as GetServiceList does: unchanged without a description, otherwise cleared and
// filled for the given service.
void WMSOAPWSDLClient::GetPortList(const std::u16string& service, std::u16string& list) const {
  if (!Description())
    return;
  list.clear();
  Description()->definitions.GetPortList(service, list);
}

// False means only that no description is loaded. Definitions with an empty target namespace still
// answer true, so check the text as well where it must not be empty.
bool WMSOAPWSDLClient::GetDefinitionsTNS(std::u16string& targetNamespace) const {
  if (!Description())
    return false;
  targetNamespace = Description()->definitions.targetNamespace;
  return true;
}
