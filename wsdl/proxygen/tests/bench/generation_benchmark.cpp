// Time of the source writers on a generated document: n operations of n parts each over n
// structure types. The engine walks parts from the start on every step, so the proxy source
// grows with the square of the parts per message.
#include "SourceListing.h"
#include "WebServicesDescFault.h"
#include "../proxygen_test_support.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string Document(int n) {
  std::string types, parts;
  for (int i = 0; i < n; ++i) {
    const std::string name = "T" + std::to_string(i);
    types += "<xsd:complexType name='" + name + "'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
             "<xsd:element name='b' type='xsd:string' maxOccurs='unbounded'/><xsd:element name='c'><xsd:complexType>"
             "<xsd:sequence><xsd:element name='x' type='xsd:int'/><xsd:element name='y' type='xsd:int'/>"
             "</xsd:sequence></xsd:complexType></xsd:element></xsd:sequence></xsd:complexType>";
    parts += "<part name='p" + std::to_string(i) + "' type='tns:" + name + "'/>";
  }
  std::string operations, bindings, messages;
  for (int i = 0; i < n; ++i) {
    const std::string op = "op" + std::to_string(i);
    messages += "<message name='" + op + "In'>" + parts + "</message><message name='" + op +
                "Out'><part name='return' type='xsd:int'/></message>";
    operations += "<operation name='" + op + "'><input message='tns:" + op + "In'/><output message='tns:" + op +
                  "Out'/></operation>";
    bindings += "<operation name='" + op + "'><soap:operation soapAction='urn:t#" + op +
                "'/><input><soap:body use='encoded' namespace='urn:t'/></input>"
                "<output><soap:body use='encoded' namespace='urn:t'/></output></operation>";
  }
  return Wsdl(Schema(types) + messages + "<portType name='PT'>" + operations + "</portType>" +
                  "<binding name='B' type='tns:PT'><soap:binding style='rpc'/>" + bindings + "</binding>" +
                  "<service name='S'><port name='P' binding='tns:B'><soap:address location='http://h/'/></port>"
                  "</service>",
              " targetNamespace='urn:t'");
}

void ProxySource(benchmark::State& state) {
  WMSOAPWSDLClient engine;
  LoadText(engine, Document(static_cast<int>(state.range(0))));
  engine.ReadServiceDesc(u"S", u"P");
  for (auto _ : state) {
    std::u16string source;
    benchmark::DoNotOptimize(engine.GetDescription(u"n_bench", source));
  }
}
BENCHMARK(ProxySource)->Arg(8)->Arg(32);

void StructureSources(benchmark::State& state) {
  WMSOAPWSDLClient engine;
  LoadText(engine, Document(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::vector<std::u16string> sources;
    benchmark::DoNotOptimize(engine.GetStructDefinition(sources));
  }
}
BENCHMARK(StructureSources)->Arg(8)->Arg(64)->Arg(256);

// A chain of n complex types, each extending the one before by one member (250 stays within
// the depth a load accepts): every structure
// lists its whole chain, so the sources grow with the square of n, and their time should too.
std::string Chain(int n) {
  std::string types = "<xsd:complexType name='T0'><xsd:sequence><xsd:element name='m0' type='xsd:int'/>"
                      "</xsd:sequence></xsd:complexType>";
  for (int i = 1; i < n; ++i)
    types += "<xsd:complexType name='T" + std::to_string(i) + "'><xsd:complexContent><xsd:extension base='tns:T" +
             std::to_string(i - 1) + "'><xsd:sequence><xsd:element name='m" + std::to_string(i) +
             "' type='xsd:string'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>";
  return Wsdl(Schema(types) + RpcService("<part name='p' type='tns:T" + std::to_string(n - 1) + "'/>", "", "h"),
              " targetNamespace='urn:t'");
}

// A fan: b base types of three members, each extended by e types of one member of their own
// (250 x 20: 5,000 extensions in a document of 0.9 MB).
std::string Fan(int bases, int extensions) {
  std::string types;
  for (int b = 0; b < bases; ++b) {
    const std::string base = "B" + std::to_string(b);
    types += "<xsd:complexType name='" + base + "'><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
             "<xsd:element name='y' type='xsd:int'/><xsd:element name='z' type='xsd:string'/></xsd:sequence>"
             "</xsd:complexType>";
    for (int e = 0; e < extensions; ++e)
      types += "<xsd:complexType name='" + base + "E" + std::to_string(e) +
               "'><xsd:complexContent><xsd:extension base='tns:" + base +
               "'><xsd:sequence><xsd:element name='own' type='xsd:int'/></xsd:sequence></xsd:extension>"
               "</xsd:complexContent></xsd:complexType>";
  }
  return Wsdl(Schema(types) + RpcService("<part name='p' type='tns:B0'/>", "", "h"), " targetNamespace='urn:t'");
}

// A chain of n types and e extensions of its last type (250 and 5,000: 1.07 MB).
std::string ChainFan(int n, int extensions) {
  std::string document = Chain(n);
  std::string leaves;
  for (int e = 0; e < extensions; ++e)
    leaves += "<xsd:complexType name='L" + std::to_string(e) + "'><xsd:complexContent><xsd:extension base='tns:T" +
              std::to_string(n - 1) + "'><xsd:sequence><xsd:element name='own' type='xsd:int'/></xsd:sequence>"
              "</xsd:extension></xsd:complexContent></xsd:complexType>";
  return document.insert(document.find("</xsd:schema>"), leaves);
}

// The proxy and structure sources of a whole document, as the listing tool writes them.
void Listing(benchmark::State& state, const std::string& document) {
  WMSOAPWSDLClient engine;
  LoadText(engine, document);
  engine.ReadServiceDesc(u"S", u"P");
  size_t units = 0;
  for (auto _ : state) {
    std::u16string listing;
    benchmark::DoNotOptimize(WriteSourceListing(engine, u"n_bench", listing));
    units = listing.size();
  }
  state.counters["source_units"] = static_cast<double>(units);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units * 2));
}

void ExtensionChain(benchmark::State& state) { Listing(state, Chain(static_cast<int>(state.range(0)))); }
BENCHMARK(ExtensionChain)->Arg(100)->Arg(250)->Unit(benchmark::kMillisecond);

void ExtensionFan(benchmark::State& state) {
  Listing(state, Fan(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(ExtensionFan)->Args({25, 200})->Args({250, 20})->Unit(benchmark::kMillisecond)->Iterations(1);

// Both calls on the chain fan, each on its own: a call whose text passes the generation bound
// ends with the bound's fault, and its units count 0.
void ChainFanCalls(benchmark::State& state) {
  WMSOAPWSDLClient engine;
  LoadText(engine, ChainFan(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  engine.ReadServiceDesc(u"S", u"P");
  size_t proxyUnits = 0, structureUnits = 0;
  for (auto _ : state) {
    proxyUnits = structureUnits = 0;
    try {
      std::u16string proxy;
      if (engine.GetDescription(u"n_bench", proxy))
        proxyUnits = proxy.size();
    } catch (const WMWebServicesDescFault&) {
    }
    try {
      std::vector<std::u16string> structures;
      if (engine.GetStructDefinition(structures))
        for (const std::u16string& structure : structures)
          structureUnits += structure.size();
    } catch (const WMWebServicesDescFault&) {
    }
  }
  state.counters["proxy_units"] = static_cast<double>(proxyUnits);
  state.counters["structure_units"] = static_cast<double>(structureUnits);
}
BENCHMARK(ChainFanCalls)->Args({250, 1000})->Args({250, 5000})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
