// Time of the source writers on a generated document: n operations of n parts each over n
// structure types. The engine walks parts from the start on every step, so the proxy source
// grows with the square of the parts per message.
#include "SourceListing.h"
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

}  // namespace
