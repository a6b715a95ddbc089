// Feeds arbitrary bytes to the XML parser with an event handler that touches every event.
#include "XMLParser.h"

#include <cstddef>
#include <cstdint>

namespace {

class Sink : public WMXMLEventHandler {
public:
  // Adding up the sizes makes the handler touch each string it is given; the total itself has no
  // meaning.
  size_t seen = 0;
  void StartElement(const std::u16string& ns, const std::u16string& local, const std::u16string& qname,
                    const WMXMLAttributeMap& attributes) override {
    seen += ns.size() + local.size() + qname.size() + attributes.size();
    // Looks each attribute up again by namespace and local name, so the map's key and search code
    // run on whatever names the input produced.
    for (const WMXMLAttribute& attribute : attributes)
      seen += attributes.KeyOf(attribute).size() + attribute.value.size() +
              (attributes.find(attribute.namespaceURI, attribute.localName) != nullptr);
  }
  void Characters(const std::u16string& text) override { seen += text.size(); }
  void StartPrefixMapping(const std::u16string& prefix, const std::u16string& uri) override {
    seen += prefix.size() + uri.size();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sink sink;
  WMXMLParser parser;
  // A thrown int32_t is the parser's normal answer to malformed input. Any other exception ends
  // the run as a finding.
  try {
    parser.Parse(data, size, &sink);
  } catch (int32_t) {
  }
  return 0;
}
