// Loads arbitrary bytes as a WSDL document (imports fail: no load is in progress) and asks the
// model every question the generator asks about what was read.
#include "WSDLDesc.h"
#include "WSDLParser.h"
#include "WebServicesDescFault.h"

#include <cstddef>
#include <cstdint>

namespace {

void AskAbout(const WMDefinitionsHandler& definitions, const std::u16string& name, const std::u16string& ns) {
  std::u16string a, b;
  bool x = false, y = false;
  int32_t dims = 0;
  definitions.IsSimpleType(name, ns);
  definitions.GetArrayDims(name, ns, dims);
  definitions.GetArrayItemType(name, ns, a, b, x);
  definitions.GetArrayType(name, ns, a, b);
  definitions.GetComplexBaseType(name, ns, a, b);
  definitions.ClassifyType(name, ns, a, b);
  definitions.GetHeaderElemType(name, ns, a, b);
  definitions.GetStructMemberType(name, ns, name, ns, a, b);
  definitions.CollectMembers(name, name, ns, x);
  definitions.GetSchemaNamespace(ns);
  try {
    definitions.ResolveItemType(name, ns, a, b, &x, &y);
  } catch (const WMWebServicesDescFault&) {
  }
}

void Query(const WMSOAPWSDLDesc& description) {
  const WMDefinitionsHandler& definitions = description.definitions;
  std::u16string list;
  definitions.GetServiceList(list);
  for (const auto& [name, service] : definitions.services) {
    definitions.GetPortList(name, list);
    for (const auto& [portName, port] : service->ports)
      definitions.FindPortBinding(name, portName);
  }
  for (const auto& [name, message] : definitions.messages) {
    std::u16string a, b;
    message->GetFirstPartType(a, b);
    for (const auto& [key, part] : message->partsInOrder) {
      message->GetOrderedPartType(key, message->GetName(), a, b);
      message->IsEmptyType(part->typeLocalName, part->typeNamespace);
    }
    for (const auto& [partName, part] : message->partsByName)
      message->GetPartResolvedType(partName, message->GetName(), a, b);
  }
  for (const auto& [tns, schema] : definitions.types.schemas) {
    for (const auto& [name, type] : schema->complexTypes) {
      AskAbout(definitions, name, tns);
      FindNestedComplexType(type.get(), name + u"__" + name);
    }
    for (const auto& [name, element] : schema->elements)
      AskAbout(definitions, name, tns);
    for (const auto& [name, simple] : schema->simpleTypes)
      simple->restriction.GetEnumerationList();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WMSOAPWSDLDesc description;
  try {
    ParseWSDLDocument(data, size, description);
  } catch (const WMWebServicesDescFault&) {
  } catch (int32_t) {
  }
  Query(description);
  return 0;
}
