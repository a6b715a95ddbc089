// Prints the Quillon proxy source and the structure sources that the component generates for
// a WSDL file: wsdl_proxy_print <file> [service port [proxy name]]. Without a service and port
// the first service and its first port are taken. UTF-8 output; sources are separated by a
// line "---".
// wsdl_proxy_print --lists <file> prints what the engine lists instead: one line per service,
// per SOAP port ("port", service, port) and per operation of each port's portType.
#include "SourceListing.h"
#include "TextConversions.h"
#include "WMSOAPWSDLClient.h"
#include "WebServicesDescFault.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  WStringToLenientUtf8(text, out);
  return out;
}

std::u16string Wide(const char* text) {
  std::u16string out;
  LenientUtf8ToWString(text, out);
  return out;
}

std::vector<std::u16string> Words(const std::u16string& list) {
  std::vector<std::u16string> words;
  for (size_t start = 0, blank; (blank = list.find(u' ', start)) != std::u16string::npos; start = blank + 1)
    words.push_back(list.substr(start, blank - start));
  return words;
}

void PrintLists(WMSOAPWSDLClient& engine) {
  std::u16string services;
  engine.GetServiceList(services);
  for (const std::u16string& service : Words(services)) {
    std::printf("service\t%s\n", Utf8(service).c_str());
    std::u16string ports;
    engine.GetPortList(service, ports);
    for (const std::u16string& port : Words(ports)) {
      std::printf("port\t%s\t%s\n", Utf8(service).c_str(), Utf8(port).c_str());
      engine.ReadServiceDesc(service, port);
      const WMSOAPBindingHandler* binding = engine.FindSelectedBinding();
      const WMPortTypeHandler* portType =
          binding ? engine.Description()->definitions.FindPortType(binding->typeLocalName) : nullptr;
      std::u16string operations;
      if (portType)
        portType->GetOperationList(operations);
      for (const std::u16string& operation : Words(operations))
        std::printf("operation\t%s\t%s\t%s\n", Utf8(service).c_str(), Utf8(port).c_str(), Utf8(operation).c_str());
    }
  }
}

std::string Location(const std::string& argument) {
  return argument.find("://") == std::string::npos ? "file://" + argument : argument;
}

}  // namespace

int main(int argc, char** argv) {
  const bool lists = argc == 3 && std::string(argv[1]) == "--lists";
  if (lists) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: wsdl_proxy_print <wsdl file> [service port [proxy name]]\n");
    return 2;
  }
  WMSOAPWSDLClient engine;
  try {
    if (!engine.LoadWSDL(Location(argv[1]))) {
      std::fprintf(stderr, "cannot load %s\n", argv[1]);
      return 1;
    }
    if (lists) {
      PrintLists(engine);
      return 0;
    }
    std::u16string proxy = u"n_proxy";
    if (argc >= 4) {
      const std::u16string service = Wide(argv[2]), port = Wide(argv[3]);
      if (!engine.ReadServiceDesc(service, port))
        std::fprintf(stderr, "service %s has no SOAP port %s\n", argv[2], argv[3]);
    } else {
      SelectFirstPort(engine);
    }
    if (argc == 5)
      proxy = Wide(argv[4]);
    std::u16string listing;
    if (!WriteSourceListing(engine, proxy, listing)) {
      std::fprintf(stderr, "no proxy source for the selected port\n");
      return 1;
    }
    std::fputs(Utf8(listing).c_str(), stdout);
  } catch (const WMWebServicesDescFault& fault) {
    std::fprintf(stderr, "%s: %s\n", Utf8(fault.title).c_str(), Utf8(fault.message).c_str());
    return 1;
  } catch (int32_t line) {
    std::fprintf(stderr, "XML syntax error on line %d\n", static_cast<int>(line));
    return 1;
  }
  return 0;
}
