// Parsing speed and peak heap of the reader beside expat (namespace processing on) on the same
// bytes: a large generated WSDL document (the XML parser alone, and the whole model) and a large
// plain XML document, also as UTF-16. peak_heap is the most heap one parse held at once, the document's own
// bytes not included (expat's copy of them is).
#include "HeapPeak.h"
#include "WSDLParser.h"
#include "XMLParser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each round adds one record type, two messages, one operation and its binding, tied together by
// the number: Get7 takes tns:Get7In and returns tns:Get7Out, whose part has the type tns:Record7.
// The names must stay in step or these references would point at nothing. In all there are 4000
// types with 32000 fields, and 8000 messages.
std::string LargeWsdl() {
  // One string for each section, filled side by side in the loop and joined in document order at
  // the end.
  std::string types, messages, operations, bindings;
  for (int i = 0; i < 4000; ++i) {
    std::string n = std::to_string(i);
    types += "<xsd:complexType name='Record" + n + "'><xsd:sequence>";
    for (int m = 0; m < 8; ++m)
      types += "<xsd:element name='field" + std::to_string(m) + "' type='xsd:string' minOccurs='0'/>";
    types += "</xsd:sequence><xsd:attribute name='id' type='xsd:int'/></xsd:complexType>\n";
    messages += "<message name='Get" + n + "In'><part name='id' type='xsd:int'/><part name='filter' type='xsd:string'/>"
                "</message><message name='Get" + n + "Out'><part name='record' type='tns:Record" + n + "'/></message>\n";
    operations += "<operation name='Get" + n + "'><input message='tns:Get" + n + "In'/><output message='tns:Get" + n +
                  "Out'/></operation>\n";
    bindings += "<operation name='Get" + n + "'><soap:operation soapAction='urn:bench/Get" + n +
                "'/><input><soap:body use='encoded' namespace='urn:bench' "
                "encodingStyle='http://schemas.xmlsoap.org/soap/encoding/'/></input><output><soap:body use='encoded' "
                "namespace='urn:bench' encodingStyle='http://schemas.xmlsoap.org/soap/encoding/'/></output></operation>\n";
  }
  return "<?xml version='1.0' encoding='UTF-8'?>\n"
         "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
         "xmlns:xsd='http://www.w3.org/2001/XMLSchema' xmlns:tns='urn:bench' targetNamespace='urn:bench'>\n"
         "<types><xsd:schema targetNamespace='urn:bench'>\n" + types + "</xsd:schema></types>\n" + messages +
         "<portType name='Bench'>" + operations + "</portType>\n<binding name='BenchSoap' type='tns:Bench'>"
         "<soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>" + bindings +
         "</binding>\n<service name='BenchService'><port name='BenchPort' binding='tns:BenchSoap'>"
         "<soap:address location='http://127.0.0.1/bench'/></port></service></definitions>\n";
}

// Each row holds three elements, which with the table around them makes 180001. The escaped
// ampersand gives the parser a reference to resolve in every row.
std::string LargePlainXml() {
  std::string body;
  for (int i = 0; i < 60000; ++i)
    body += "  <row id='" + std::to_string(i) + "' kind='entry'><name>Item &amp; number " + std::to_string(i) +
            "</name><note>Plain text that runs on for a while, like the descriptions in real data.</note></row>\n";
  return "<?xml version='1.0'?>\n<table xmlns='urn:plain'>\n" + body + "</table>\n";
}

// Built once, at the first call. The benchmarks call it for their argument, before the timed loop
// and the first Reset, so generating the text costs neither time nor peak heap in the results.
const std::string& Wsdl() {
  static const std::string document = LargeWsdl();
  return document;
}

const std::string& Plain() {
  static const std::string document = LargePlainXml();
  return document;
}

// The plain document as UTF-16 (little-endian, with a byte order mark).
const std::string& PlainUtf16() {
  // Adding a zero byte after each character is a correct conversion only while the plain document
  // is pure ASCII: "<" becomes 3C 00.
  static const std::string document = [] {
    std::string bytes = "\xFF\xFE";
    for (char c : Plain()) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  }();
  return document;
}

// Does almost no work for each event, so that the measured time is the parser's own.
class CountingHandler : public WMXMLEventHandler {
public:
  size_t elements = 0;
  void StartElement(const std::u16string&, const std::u16string&, const std::u16string&,
                    const WMXMLAttributeMap&) override {
    ++elements;
  }
};

// The data pointer is the element count that ParseWithExpat registers with XML_SetUserData; the
// two must agree on its type.
void XMLCALL ExpatStart(void* data, const XML_Char*, const XML_Char**) { ++*static_cast<size_t*>(data); }
// The end and text handlers are empty but still registered, so expat has to report those events as
// well.
void XMLCALL ExpatEnd(void*, const XML_Char*) {}
void XMLCALL ExpatText(void*, const XML_Char*, int) {}

void Report(benchmark::State& state, size_t documentBytes, size_t peak) {
  // Total bytes over all iterations, from which the library works out the bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes));
  state.counters["peak_heap"] = benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults,
                                                   benchmark::Counter::kIs1024);
  state.counters["document"] = benchmark::Counter(static_cast<double>(documentBytes), benchmark::Counter::kDefaults,
                                                  benchmark::Counter::kIs1024);
}

void ParseWithOurs(benchmark::State& state, const std::string& bytes) {
  size_t peak = 0;
  for (auto _ : state) {
    // Starts from the heap in use now, so the document, already in memory, is not counted. The
    // handler and parser are created after it and are.
    heap_peak::Reset();
    CountingHandler handler;
    WMXMLParser parser;
    parser.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &handler);
    benchmark::DoNotOptimize(handler.elements);
    // Keeps the highest peak of all iterations, not the last one.
    peak = std::max(peak, heap_peak::Peak());
  }
  Report(state, bytes.size(), peak);
}

void ParseWithExpat(benchmark::State& state, const std::string& bytes) {
  // Sends expat's allocations through the same counters as operator new. With its default
  // functions they would go straight to malloc and be missing from the peak.
  static const XML_Memory_Handling_Suite kCounted = {heap_peak::Malloc, heap_peak::Realloc, heap_peak::Free};
  size_t peak = 0;
  for (auto _ : state) {
    heap_peak::Reset();
    size_t elements = 0;
    // Passing a separator is what turns on expat's namespace processing. The character 1 cannot
    // occur in an XML 1.0 document, so it cannot be confused with part of a name. The null
    // encoding leaves expat to find it from the document, which the UTF-16 run needs.
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kCounted, "\x01");
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser, ExpatText);
    // The whole document goes in as one final piece. Its length is passed as an int, so a document
    // must stay below 2 GB. SkipWithError does not leave the function, so the parser is still
    // freed below.
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_OK)
      state.SkipWithError("expat rejected the document");
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(elements);
    // Reading the peak after the parser is freed loses nothing, as freeing lowers only the bytes
    // in use.
    peak = std::max(peak, heap_peak::Peak());
  }
  Report(state, bytes.size(), peak);
}

void BM_WsdlXmlParser(benchmark::State& state) { ParseWithOurs(state, Wsdl()); }
void BM_WsdlExpat(benchmark::State& state) { ParseWithExpat(state, Wsdl()); }
// The whole model's peak heap against the document's size: the load should hold a small
// multiple of it, whatever the document's shape.
void WholeModelPeak(benchmark::State& state, const std::string& bytes) {
  size_t peak = 0;
  for (auto _ : state) {
    heap_peak::Reset();
    {
      // The inner block destroys the model before the next Reset, so that no iteration starts with
      // the previous model in its baseline. The time to destroy it is part of the measurement.
      WMSOAPWSDLDesc description;
      ParseWSDLDocument(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), description);
      benchmark::DoNotOptimize(description.definitions.messages.size());
    }
    peak = std::max(peak, heap_peak::Peak());
  }
  Report(state, bytes.size(), peak);
  // A peak of 6 MB for a document of 2 MB gives 3.
  state.counters["peak_per_document_byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
}

void BM_WsdlWholeModel(benchmark::State& state) { WholeModelPeak(state, Wsdl()); }

// Wraps schema types in a document without messages, bindings or services, so the types make up
// nearly all of the load. It binds tns to the target namespace, which the base references written
// by Extension rely on.
std::string Definitions(const std::string& types) {
  return "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
         "xmlns:xsd='http://www.w3.org/2001/XMLSchema' xmlns:tns='urn:bench' targetNamespace='urn:bench'>"
         "<types><xsd:schema targetNamespace='urn:bench'>" + types + "</xsd:schema></types></definitions>";
}

// The new type adds one int member of its own to the named base.
std::string Extension(const std::string& name, const std::string& base, const std::string& member) {
  return "<xsd:complexType name='" + name + "'><xsd:complexContent><xsd:extension base='tns:" + base +
         "'><xsd:sequence><xsd:element name='" + member +
         "' type='xsd:int'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>";
}

// Extension-heavy: 250 bases of three members, each extended 20 times.
void BM_ExtensionFanModel(benchmark::State& state) {
  // Makes 250 + 250 * 20 = 5250 types, with names such as B7E3. The extensions declare 5000
  // members of their own; a model that copied the three inherited ones into each would hold 20000,
  // which would show in the peak.
  static const std::string document = [] {
    std::string types;
    for (int b = 0; b < 250; ++b) {
      const std::string base = "B" + std::to_string(b);
      types += "<xsd:complexType name='" + base + "'><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
               "<xsd:element name='y' type='xsd:int'/><xsd:element name='z' type='xsd:string'/></xsd:sequence>"
               "</xsd:complexType>";
      for (int e = 0; e < 20; ++e)
        types += Extension(base + "E" + std::to_string(e), base, "own");
    }
    return Definitions(types);
  }();
  WholeModelPeak(state, document);
}

// A long type chain: 250 types, each extending the one before.
void BM_TypeChainModel(benchmark::State& state) {
  // Copying inherited members down the chain would grow with the square of its length: 1 + 2 + ...
  // + 250 = 31375 members, against 250 that are declared.
  static const std::string document = [] {
    std::string types = "<xsd:complexType name='T0'><xsd:sequence><xsd:element name='m0' type='xsd:int'/>"
                        "</xsd:sequence></xsd:complexType>";
    // Starts at 1 because T0 has no base. T1 then extends T0 and adds m1, and every base stands
    // before the type that extends it.
    for (int i = 1; i < 250; ++i)
      types += Extension("T" + std::to_string(i), "T" + std::to_string(i - 1), "m" + std::to_string(i));
    return Definitions(types);
  }();
  WholeModelPeak(state, document);
}

// ZV_TEST_SOURCE_DIR has to be a string literal, as it is joined to the text after it at compile
// time. A file that cannot be opened gives an empty string and no error.
std::string Fixture(const char* name) {
  std::ifstream file(std::string(ZV_TEST_SOURCE_DIR "/fixtures/generated/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Services written by outside tools: one by spyne, gSOAP's shop (store) example.
void BM_SpyneServiceModel(benchmark::State& state) {
  static const std::string document = Fixture("spyne-doc.wsdl");
  WholeModelPeak(state, document);
}
void BM_GsoapStoreModel(benchmark::State& state) {
  static const std::string document = Fixture("shop-doc.wsdl");
  WholeModelPeak(state, document);
}
void BM_PlainXmlParser(benchmark::State& state) { ParseWithOurs(state, Plain()); }
void BM_PlainExpat(benchmark::State& state) { ParseWithExpat(state, Plain()); }
void BM_PlainUtf16XmlParser(benchmark::State& state) { ParseWithOurs(state, PlainUtf16()); }
void BM_PlainUtf16Expat(benchmark::State& state) { ParseWithExpat(state, PlainUtf16()); }

}  // namespace

BENCHMARK(BM_WsdlXmlParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WsdlExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WsdlWholeModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtensionFanModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeChainModel)->Unit(benchmark::kMillisecond);
// The two fixture benchmarks set no unit and so report in nanoseconds, the library's default,
// unlike the others.
BENCHMARK(BM_SpyneServiceModel);
BENCHMARK(BM_GsoapStoreModel);
BENCHMARK(BM_PlainXmlParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUtf16XmlParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUtf16Expat)->Unit(benchmark::kMillisecond);
