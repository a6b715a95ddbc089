// Writes what the reader's model holds about a document, one fact a line, in the format that
// zeep_model.py writes for python3-zeep's reading of the same document.
#include "TextConversions.h"
#include "WSDLLoader.h"
#include "WebServicesDescFault.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  WStringToLenientUtf8(text, out);
  return out;
}

std::string QName(const std::u16string& name, const std::u16string& ns) { return "{" + Utf8(ns) + "}" + Utf8(name); }

// The set sorts the lines and merges equal ones, so the order in which the model is walked does
// not show in the output. That makes it comparable with a dump produced by another walk.
void Dump(const WMSOAPDefinitionsHandler& definitions, std::set<std::string>& lines) {
  for (const auto& [serviceName, service] : definitions.services) {
    lines.insert("service\t" + Utf8(serviceName));
    std::u16string ports;
    // A port gets a line if its name, followed by a space, occurs in this list.
    definitions.GetPortList(serviceName, ports);
    for (const auto& [portName, port] : service->ports)
      if (ports.find(portName + u" ") != std::u16string::npos)
        lines.insert("port\t" + Utf8(serviceName) + "\t" + Utf8(portName) + "\t" + Utf8(port->bindingLocalName) + "\t" +
                     Utf8(port->address.location));
  }
  for (const auto& [portTypeName, portType] : definitions.portTypes)
    for (const auto& [operationName, operation] : portType->operations)
      lines.insert("operation\t" + Utf8(portTypeName) + "\t" + Utf8(operationName));
  for (const auto& [messageName, message] : definitions.messages) {
    // The key is an ordering prefix, an underscore and the part name. Cutting after the first
    // underscore turns zzz_z into z and keeps underscores inside the name itself.
    for (const auto& [key, part] : message->partsInOrder) {
      // An element part is written with the name used in the document, not with what the reader
      // made of it. Parts that lead to the same line collapse into one in the set.
      if (part->elementGiven)
        lines.insert("element-part\t" + Utf8(messageName) + "\t" +
                     QName(part->writtenElementLocalName, part->writtenElementNamespace));
      else
        lines.insert("part\t" + Utf8(messageName) + "\t" + Utf8(key.substr(key.find(u'_') + 1)) + "\t" +
                     QName(part->writtenTypeLocalName, part->writtenTypeNamespace));
    }
  }
  for (const auto& [tns, schema] : definitions.types.schemas) {
    for (const auto& [typeName, type] : schema->complexTypes)
      for (const WMSchemaElemHandler* element : type->ContentParticles().GetElements())
        lines.insert("member\t" + QName(typeName, tns) + "\t" + Utf8(element->name) + "\t" +
                     QName(element->typeLocalName, element->typeNamespace));
    // An element without a type name, for example one with an inline type, is written as
    // anonymous.
    for (const auto& [elementName, element] : schema->elements)
      lines.insert("element\t" + QName(elementName, element->GetName()) + "\t" +
                   (element->typeLocalName.empty() ? std::string("anonymous")
                                                   : QName(element->typeLocalName, element->typeNamespace)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wsdl_model_dump file://location\n");
    return 2;
  }
  WMWSDLLoader engine;
  // The three kinds of failure each go to stderr with exit code 1, while wrong usage gives 2.
  // Facts are printed only after a complete load, so stdout stays empty on failure.
  try {
    if (!engine.LoadWSDL(argv[1])) {
      std::fprintf(stderr, "cannot load %s\n", argv[1]);
      return 1;
    }
  } catch (const WMWebServicesDescFault& fault) {
    std::fprintf(stderr, "%s: %s\n", Utf8(fault.title).c_str(), Utf8(fault.message).c_str());
    return 1;
  } catch (int32_t line) {
    std::fprintf(stderr, "syntax error on line %d\n", static_cast<int>(line));
    return 1;
  }
  std::set<std::string> lines;
  Dump(engine.Description()->definitions, lines);
  for (const std::string& line : lines)
    std::printf("%s\n", line.c_str());
  return 0;
}
