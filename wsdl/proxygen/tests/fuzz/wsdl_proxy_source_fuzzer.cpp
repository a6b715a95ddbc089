// Generates every source of an arbitrary document: the writers must end (cyclic types end with a
// fault) and touch nothing outside the model, whatever shape the schema has.
#include "SourceListing.h"
#include "WebServicesDescFault.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WMSOAPWSDLClient engine;
  try {
    engine.LoadBytes(data, size);
  } catch (const WMWebServicesDescFault&) {
  } catch (int32_t) {
  }
  if (!engine.Description())
    return 0;
  std::u16string services;
  engine.GetServiceList(services);
  for (size_t start = 0, blank; (blank = services.find(u' ', start)) != std::u16string::npos; start = blank + 1) {
    std::u16string ports;
    engine.GetPortList(services.substr(start, blank - start), ports);
    engine.ReadServiceDesc(services.substr(start, blank - start), ports.substr(0, ports.find(u' ')));
    try {
      std::u16string listing;
      WriteSourceListing(engine, u"n_fuzz", listing);
    } catch (const WMWebServicesDescFault&) {
    }
  }
  try {
    std::vector<std::u16string> structures;
    engine.GetStructDefinition(structures);
  } catch (const WMWebServicesDescFault&) {
  }
  return 0;
}
