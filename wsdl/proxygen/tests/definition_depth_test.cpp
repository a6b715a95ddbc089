// Documents whose definitions chain through each other far beyond any real service: wrapper
// elements that refer to the next, and long inheritance chains. Generation ends with a schema
// fault past the depth bound instead of overflowing the stack, and within the bound it takes
// time and memory in proportion to what it writes.
#include "WebServicesDescFault.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A chain of n top-level elements, each wrapping a reference to the one before.
std::string ReferenceChain(int n) {
  std::string types = "<xsd:element name='e0' type='xsd:int'/>";
  for (int i = 1; i < n; ++i)
    types += "<xsd:element name='e" + std::to_string(i) + "'><xsd:complexType><xsd:sequence><xsd:element ref='tns:e" +
             std::to_string(i - 1) + "'/></xsd:sequence></xsd:complexType></xsd:element>";
  return Wsdl(Schema(types) + RpcService("<part name='p' element='tns:e" + std::to_string(n - 1) + "'/>", "", "h"),
              " targetNamespace='urn:t'");
}

// A chain of n complex types, each extending the one before by one member.
std::string ExtensionChain(int n) {
  std::string types =
      "<xsd:complexType name='t0'><xsd:sequence><xsd:element name='m0' type='xsd:int'/></xsd:sequence></xsd:complexType>";
  for (int i = 1; i < n; ++i)
    types += "<xsd:complexType name='t" + std::to_string(i) + "'><xsd:complexContent><xsd:extension base='tns:t" +
             std::to_string(i - 1) + "'><xsd:sequence><xsd:element name='m" + std::to_string(i) +
             "' type='xsd:int'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>";
  return Wsdl(Schema(types) + RpcService("<part name='p' type='tns:t" + std::to_string(n - 1) + "'/>", "", "h"),
              " targetNamespace='urn:t'");
}

// "ok", or the fault's title and message, for the proxy and then the structures.
std::string Generate(const std::string& document, size_t* structureCount = nullptr) {
  WMSOAPWSDLClient engine;
  LoadText(engine, document);
  engine.ReadServiceDesc(u"S", u"P");
  try {
    std::u16string source;
    if (!engine.GetDescription(u"n_p", source))
      return "no proxy";
    std::vector<std::u16string> structures;
    engine.GetStructDefinition(structures);
    if (structureCount)
      *structureCount = structures.size();
  } catch (const WMWebServicesDescFault& fault) {
    return Utf8(fault.title + u": " + fault.message);
  }
  return "ok";
}

TEST(DefinitionDepth, ChainsPastTheBoundEndWithASchemaFault) {
  const struct {
    const char* name;
    std::string document;
  } cases[] = {
      {"10,000 element references", ReferenceChain(10000)},
      {"5,000 extension levels", ExtensionChain(5000)},
  };
  for (const auto& c : cases) {
    const std::string answer = Generate(c.document);
    EXPECT_EQ(answer.rfind("Schema Error: ", 0), 0u) << c.name << ": " << answer;
  }
}

TEST(DefinitionDepth, ChainsWithinTheBoundAreGenerated) {
  size_t structures = 0;
  EXPECT_EQ(Generate(ReferenceChain(200)), "ok");
  EXPECT_EQ(Generate(ExtensionChain(200), &structures), "ok");
  EXPECT_EQ(structures, 200u);
}

}  // namespace
