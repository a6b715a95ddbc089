#include "proxygen_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineSelection, SplitsThePortAddressIntoHostPortAndUri) {
  const struct {
    const char* address;
    const char16_t* host;
    int32_t port;
    const char16_t* uri;
  } cases[] = {
      {"x://server:8080/svc/calc.asmx", u"server", 8080, u"/svc/calc.asmx"},
      {"x://localhost", u"localhost", 80, u""},
      {"x://host:8080/a:b/c", u"host", 8080, u"/a:b/c"},
      {"host:abc", u"host", 0, u""},
      {"myhost", u"myhost", 80, u""},
      {"http://h: -12x/p", u"h", -12, u"/p"},
  };
  for (const auto& c : cases) {
    WMSOAPWSDLClient engine;
    LoadText(engine, Wsdl(RpcService("", "", c.address)));
    ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P")) << c.address;
    EXPECT_EQ(engine.host, c.host) << c.address;
    EXPECT_EQ(engine.portNumber, c.port) << c.address;
    EXPECT_EQ(engine.uri, c.uri) << c.address;
  }
}

class PeopleEngine : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine.LoadWSDL("file://fixtures/people.wsdl"));
    ASSERT_TRUE(engine.ReadServiceDesc(u"People", u"PeopleSoap"));
  }
  WMSOAPWSDLClient engine;
  std::u16string a, b;
};

TEST_F(PeopleEngine, AnswersTheSelectedBindingsAttributes) {
  EXPECT_TRUE(engine.GetMethodSOAPAction(u"add", a));
  EXPECT_EQ(a, u"\"urn:people#add\"");
  EXPECT_TRUE(engine.GetMethodNamespaceURI(u"add", a));
  EXPECT_EQ(a, u"urn:people");
  EXPECT_TRUE(engine.GetSOAPInputBodyEncStyle(u"add", a));
  EXPECT_EQ(a, u"http://schemas.xmlsoap.org/soap/encoding/");
  EXPECT_TRUE(engine.GetSOAPOutputBodyUse(u"add", a));
  EXPECT_EQ(a, u"encoded");
  EXPECT_TRUE(engine.GetSOAPBindingTransport(a));
  EXPECT_EQ(a, u"http://schemas.xmlsoap.org/soap/http");
  EXPECT_TRUE(engine.GetOperationBindingStyle(u"add", a));
  EXPECT_EQ(a, u"rpc");
  EXPECT_FALSE(engine.GetMethodSOAPAction(u"nothere", a));

  EXPECT_FALSE(engine.GetMethodNamesBySOAPAction(u"urn:people#add", a, b));
  EXPECT_TRUE(engine.GetMethodNamesBySOAPAction(u"\"urn:people#add\"", a, b));
  EXPECT_EQ(a, u"add");
  EXPECT_EQ(b, u"urn:people");

  EXPECT_TRUE(engine.IsMethodParam(u"swap", u"left"));
  EXPECT_FALSE(engine.IsMethodParam(u"add", u"person"));
}

TEST_F(PeopleEngine, OperationStyleFallsBackToDocument) {
  ASSERT_TRUE(engine.ReadServiceDesc(u"People", u"LookupSoap"));
  EXPECT_TRUE(engine.GetOperationBindingStyle(u"lookup", a));
  EXPECT_EQ(a, u"document");
  EXPECT_TRUE(engine.GetMethodNamespaceURI(u"lookup", a));
  EXPECT_EQ(a, u"lookup");  // use "literal": the operation's name
}

TEST_F(PeopleEngine, WalksPartsByNameAndByDocumentOrder) {
  int32_t position = 7;
  EXPECT_TRUE(engine.GetFirstInParamName(u"add", a, position));
  EXPECT_EQ(a, u"person");
  EXPECT_EQ(position, 0);
  EXPECT_TRUE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(a, u"role");
  EXPECT_EQ(position, 1);
  a = u"kept";
  EXPECT_FALSE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(a, u"kept");
  position = -1;
  EXPECT_TRUE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(a, u"person");
  EXPECT_EQ(position, 0);

  EXPECT_TRUE(engine.GetFirstOutPartKey(u"add", a, position));
  EXPECT_EQ(a, u"z_a");
  EXPECT_TRUE(engine.GetNextOutPartKey(u"add", a, position));
  EXPECT_EQ(a, u"zz_return");
}

TEST_F(PeopleEngine, TellsInOutPartsAndReturnTypes) {
  EXPECT_TRUE(engine.IsInputMsgPart(u"swap", u"left"));
  EXPECT_TRUE(engine.IsOutputMsgPart(u"swap", u"right"));
  EXPECT_TRUE(engine.IsOutputPartInOut(u"swap", u"z_left"));
  EXPECT_FALSE(engine.IsInputMsgPart(u"add", u"person"));  // input only
  EXPECT_FALSE(engine.IsOutputPartInOut(u"add", u"z_a"));

  EXPECT_TRUE(engine.GetOperationReturnType(u"add", u"missing", a, b));
  EXPECT_EQ(a, u"int");  // the first output part
  EXPECT_TRUE(engine.GetInputMsgPartType(u"add", u"role", a, b));
  EXPECT_EQ(a, u"Role");
  EXPECT_EQ(b, u"urn:people");
}

TEST_F(PeopleEngine, AnswersTheDefinitionsModel) {
  engine.GetServiceList(a);
  EXPECT_EQ(a, u"People ");
  engine.GetPortList(u"People", a);
  EXPECT_EQ(a, u"LookupSoap PeopleSoap ");
  std::u16string none;
  engine.GetPortList(u"Nobody", none);
  EXPECT_EQ(none, u"");
  int32_t dimensions = 0;
  EXPECT_TRUE(engine.GetArrayDims(u"Matrix", u"urn:people", dimensions));
  EXPECT_EQ(dimensions, 2);
  EXPECT_TRUE(engine.GetComplexBaseType(u"Employee", u"urn:people", a, b));
  EXPECT_EQ(a, u"Struct");
  EXPECT_EQ(b, u"zv__dotnet__array__ns");
  EXPECT_TRUE(engine.GetDefinitionsTNS(a));
  EXPECT_EQ(a, u"urn:people");
}

TEST_F(PeopleEngine, KeepsTheSelectionWhenAPortHasNoAddress) {
  EXPECT_FALSE(engine.ReadServiceDesc(u"People", u"Offline"));
  EXPECT_EQ(engine.host, u"people.example");  // the address fields keep the last good split
  EXPECT_EQ(engine.portNumber, 8080);
  EXPECT_TRUE(engine.GetOperationBindingStyle(u"lookup", a));  // yet the binding answers
  EXPECT_FALSE(engine.ReadServiceDesc(u"People", u"Nowhere"));
  EXPECT_FALSE(engine.GetOperationBindingStyle(u"lookup", a));
}

TEST(EngineWithoutDocument, AnswersFalseAndWritesNothing) {
  WMSOAPWSDLClient engine;
  std::u16string text = u"unchanged", ns;
  EXPECT_FALSE(engine.ReadServiceDesc(u"S", u"P"));
  EXPECT_EQ(engine.selectedService, u"S");
  EXPECT_FALSE(engine.GetDefinitionsTNS(text));
  EXPECT_FALSE(engine.GetSOAPBindingStyle(text));
  EXPECT_FALSE(engine.GetComplexBaseType(u"a", u"b", text, ns));
  engine.GetServiceList(text);
  EXPECT_EQ(text, u"unchanged");
  std::vector<std::u16string> sources;
  EXPECT_FALSE(engine.GetStructDefinition(sources));
  EXPECT_FALSE(engine.GetDescription(u"p", text));
  EXPECT_EQ(text, u"unchanged");
  EXPECT_FALSE(engine.LoadWSDL("ftp://example.com/a.wsdl"));
}

}  // namespace
