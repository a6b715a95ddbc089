// Time of a whole-service proxy build's generation step: the document is loaded through the
// engine facade (the SOAP engine answering from the WSDL component, as the engine stand-in
// does), and every port of the service is generated with the structures its proxy names, and
// those these name in turn. n operations, each with a request, a response and an item
// structure of its own: the build should grow in proportion to n.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "../SoapOnlyFacade.h"
#include "ProxyGeneration.h"
#include "WMSOAPWSDLClient.h"
#include "WsdlEngineFacade.h"

namespace {

// Measures generation over a synthetic document whose size is set by n. Document writes one
// service S with one port P and n operations, ComponentSoap parses it and answers the facade's
// engine calls, and WholeService runs the load and the generation once per iteration. The names S
// and P tie these together: the engine reports S as its one service, the selection asks for S, and
// the single port is why exactly one proxy is expected.
std::string Document(int n) {
  std::string types, messages, operations, bindings;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    // No message names Item directly. It is reached only through the item element of Request, so
    // the build has to follow a structure named by another structure.
    types += "<xsd:complexType name='Item" + k + "'><xsd:sequence><xsd:element name='code' type='xsd:string'/>"
             "<xsd:element name='amount' type='xsd:double'/></xsd:sequence></xsd:complexType>"
             "<xsd:complexType name='Request" + k + "'><xsd:sequence><xsd:element name='id' type='xsd:int'/>"
             "<xsd:element name='item' type='tns:Item" + k + "' maxOccurs='unbounded'/></xsd:sequence>"
             "</xsd:complexType><xsd:complexType name='Response" + k + "'><xsd:sequence>"
             "<xsd:element name='status' type='xsd:int'/><xsd:element name='note' type='xsd:string'/>"
             "</xsd:sequence></xsd:complexType>";
    messages += "<message name='Op" + k + "In'><part name='request' type='tns:Request" + k +
                "'/></message><message name='Op" + k + "Out'><part name='return' type='tns:Response" + k +
                "'/></message>";
    operations += "<operation name='Op" + k + "'><input message='tns:Op" + k + "In'/><output message='tns:Op" + k +
                  "Out'/></operation>";
    bindings += "<operation name='Op" + k + "'><soap:operation soapAction='urn:t#Op" + k +
                "'/><input><soap:body use='encoded' namespace='urn:t'/></input>"
                "<output><soap:body use='encoded' namespace='urn:t'/></output></operation>";
  }
  return "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/'"
         " xmlns:xsd='http://www.w3.org/2001/XMLSchema' xmlns:tns='urn:t' targetNamespace='urn:t'>"
         "<types><xsd:schema targetNamespace='urn:t'>" + types + "</xsd:schema></types>" + messages +
         "<portType name='PT'>" + operations + "</portType><binding name='B' type='tns:PT'>"
         "<soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>" + bindings +
         "</binding><service name='S'><port name='P' binding='tns:B'><soap:address location='http://h/'/>"
         "</port></service></definitions>";
}

// Gives the length in char16_t units whether or not it copies, so a caller can pass null to size
// its buffer first. No terminator is written.
std::int32_t Answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::vector<std::u16string> Words(const std::u16string& list) {
  std::vector<std::u16string> words;
  // A word counts only when a blank follows it: "P Q " gives P and Q, while "P Q" gives P alone.
  // Text after the last blank is dropped, so the list has to end with one.
  for (std::size_t start = 0, blank; (blank = list.find(u' ', start)) != std::u16string::npos; start = blank + 1)
    words.push_back(list.substr(start, blank - start));
  return words;
}

// The SOAP engine as the stand-in answers: structures written at load, a proxy on request (the
// length and then the text of the same proxy are one generation).
struct ComponentSoap : SoapEngineApi {
  // Held by reference, so the document must outlive this object; WholeService declares it before
  // the loop.
  const std::string& document;
  WMSOAPWSDLClient client;
  std::vector<std::u16string> names, sources;
  std::u16string proxyKey, proxy;

  explicit ComponentSoap(const std::string& text) : document(text) {}
  std::int32_t SetWsdlLocation(const char16_t*) override {
    client.LoadBytes(reinterpret_cast<const unsigned char*>(document.data()), document.size());
    client.GetStructDefinition(sources);
    for (const std::u16string& source : sources) {
      // The search starts at index 1 to pass over a '$' that opens the text. The name runs from
      // after the next '$' up to the following '.': in "$A$Item0.x" start is 3, the '.' is at 8,
      // and the name is "Item0".
      const std::size_t start = source.find(u'$', 1) + 1;
      // Pushed once per source in the same order, so one index selects both a structure's name and
      // its definition.
      names.push_back(source.substr(start, source.find(u'.', start) - start));
    }
    return 1;
  }
  std::int32_t GetErrorString(char16_t*) override { return 0; }
  std::int16_t GetServiceCount() override { return 1; }
  std::int32_t GetServiceName(std::int16_t, char16_t* b) override { return Answer(u"S", b); }
  std::int16_t GetPortCount(const char16_t* service) override {
    std::u16string ports;
    client.GetPortList(service, ports);
    return static_cast<std::int16_t>(Words(ports).size());
  }
  std::int32_t GetPortName(const char16_t* service, std::int16_t i, char16_t* b) override {
    std::u16string ports;
    client.GetPortList(service, ports);
    // Splits the list just as GetPortCount does, so indexes below that count are valid; at()
    // throws for others.
    return Answer(Words(ports).at(static_cast<std::size_t>(i)), b);
  }
  // The count must fit 16 bits. The document declares three types per operation, so 3000 at n =
  // 1000, well under 32767.
  std::int16_t GetStructCount() override { return static_cast<std::int16_t>(sources.size()); }
  std::int32_t GetStructName(std::int16_t i, char16_t* b) override { return Answer(names.at(i), b); }
  std::int32_t GetStructDefinition(std::int16_t i, char16_t* b) override { return Answer(sources.at(i), b); }
  std::int32_t GetProxyString(const char16_t* service, const char16_t* port, const char16_t* name,
                              char16_t* b) override {
    // The line breaks keep the parts apart, so "a" with "bc" and "ab" with "c" make different
    // keys. They also make every key non-empty, so the first request never matches the initial
    // proxyKey.
    const std::u16string key = std::u16string(service) + u"\n" + port + u"\n" + name;
    if (key != proxyKey) {
      proxy.clear();
      if (client.ReadServiceDesc(service, port))
        client.GetDescription(name, proxy);
      // Set even when ReadServiceDesc fails, so the empty text is remembered too and a repeated
      // request answers 0 without another try.
      proxyKey = key;
    }
    return Answer(proxy, b);
  }
};

void WholeService(benchmark::State& state) {
  // Built before the loop, so writing the document is not part of the measured time.
  const std::string document = Document(static_cast<int>(state.range(0)));
  std::int32_t structureCount = 0;
  for (auto _ : state) {
    // The engine, facade and lists are new in each iteration; otherwise the proxy kept under
    // proxyKey would spare later iterations the generation.
    ComponentSoap soap(document);
    NoNet net;
    NoHost host;
    WsdlEngineFacade engine(soap, net, host);
    engine.LoadWsdl(u"file:///service.wsdl", 0, 0, 0);
    ZVGWPGServerInfo info;
    ZVGWPGSelectionList selection;
    selection.AddService(u"S", true);
    ZVGStringList proxies, structures, messages;
    GenerateProxySources(engine, info, selection, proxies, structures, messages);
    // Without this check a build that stopped early would be reported as a fast one.
    if (proxies.Count != 1 || messages.Count != 0)
      state.SkipWithError("the service did not build");
    structureCount = structures.Count;
  }
  state.counters["structures"] = static_cast<double>(structureCount);
  state.counters["document"] = static_cast<double>(document.size());
}
// Each size doubles the one before, so a build that grows in proportion to n should take about
// twice as long at each step, and a quadratic one about four times.
BENCHMARK(WholeService)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
