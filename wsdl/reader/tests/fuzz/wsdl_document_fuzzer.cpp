// Loads arbitrary bytes as a WSDL document and asks the model every question the generator asks
// about what was read. The bytes are read twice: as one document on its own, and as a set of
// documents (cut at each "\n====\n") served at http://fuzz/0.wsdl, 1.wsdl, ... and loaded from
// the first, so that imports and includes between them take the loader's import path.
#include "WSDLDesc.h"
#include "WSDLLoader.h"
#include "WSDLParser.h"
#include "WebServicesDescFault.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Puts one declared name through the look-ups and drops the answers; what counts is that each call
// returns. The name doubles as the member name, so the member look-ups run too, mostly towards
// their not-found ends.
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
  // This look-up may end in a fault on a document that parsed. Catching it here lets the walk go
  // on to the remaining declarations.
  try {
    definitions.ResolveItemType(name, ns, a, b, &x, &y);
  } catch (const WMWebServicesDescFault&) {
  }
}

// Also runs on a description whose parse stopped half way, so the look-ups must cope with a partly
// filled model.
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
      // Nested types are addressed by names joined with two underscores; a type Row asks for
      // Row__Row.
      FindNestedComplexType(type.get(), name + u"__" + name);
    }
    for (const auto& [name, element] : schema->elements)
      AskAbout(definitions, name, tns);
    for (const auto& [name, simple] : schema->simpleTypes)
      simple->restriction.GetEnumerationList();
  }
}

// The documents of one input under http://fuzz/<n>.wsdl.
class InputDocuments : public WMDocumentSource {
public:
  // Limits how many documents one input can spread over. After seven cuts the rest becomes the
  // eighth document, with any further separators left inside it.
  static constexpr size_t kMaxDocuments = 8;

  InputDocuments(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n====\n";
    size_t start = 0;
    while (documents_.size() + 1 < kMaxDocuments) {
      const size_t cut = text.find(separator, start);
      if (cut == std::string::npos)
        break;
      documents_.push_back(text.substr(start, cut - start));
      start = cut + separator.size();
    }
    // Runs even without a separator, so there is at least one document, possibly empty, and 0.wsdl
    // can be served.
    documents_.push_back(text.substr(start));
  }

  bool Fetch(const std::string& location, const WMFetchSettings&, std::vector<unsigned char>& bytes,
             std::string& error) override {
    for (size_t n = 0; n < documents_.size(); ++n) {
      if (location == "http://fuzz/" + std::to_string(n) + ".wsdl") {
        bytes.assign(documents_[n].begin(), documents_[n].end());
        return true;
      }
    }
    error = "not in the input";
    return false;
  }

private:
  std::vector<std::string> documents_;
};

void LoadWithImports(const uint8_t* data, size_t size) {
  // Declared before the loader, which is given its address, so that it is destroyed after the
  // loader.
  InputDocuments documents(data, size);
  WMWSDLLoader loader;
  loader.SetHttpSource(&documents);
  try {
    // Loading can fail by returning false, by a fault or by a thrown int32_t. In each case the
    // description is left alone.
    if (!loader.LoadWSDL("http://fuzz/0.wsdl"))
      return;
  } catch (const WMWebServicesDescFault&) {
    return;
  } catch (int32_t) {
    return;
  }
  Query(*loader.Description());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadWithImports(data, size);
  WMSOAPWSDLDesc description;
  // Unlike the loader run above, a failed parse does not end the run: the questions are put to
  // whatever was read before the failure.
  try {
    ParseWSDLDocument(data, size, description);
  } catch (const WMWebServicesDescFault&) {
  } catch (int32_t) {
  }
  Query(description);
  return 0;
}
