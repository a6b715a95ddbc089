#include "Namespaces.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {

const std::string kCalculator = Wsdl(
    "<message name='AddIn'><part name='a' type='xsd:int'/><part name='b' type='xsd:int'/>"
    "<part name='c' type='xsd:string'/></message>"
    "<message name='AddOut'><part name='sum' type='xsd:int'/></message>"
    "<message name='Auth'><part name='token' type='xsd:string'/></message>"
    "<message name='AddIn'><part name='ignored' type='xsd:int'/></message>"
    "<portType name='Calc'>"
    "  <operation name='B' parameterOrder='a b  c'><documentation><x/></documentation>"
    "    <input message='tns:AddIn'/><output name='o' message='tns:AddOut'/>"
    "    <fault name='Oops' message='tns:AddOut'/></operation>"
    "  <operation name='A' parameterOrder='x' paramorder='y'><input message='tns:AddIn'/></operation>"
    "</portType>"
    "<binding name='CalcSoap' type='tns:Calc'><soap:binding style='rpc' transport='http://t'/>"
    "  <operation name='B'><soap:operation soapAction='urn:x' style='document'/>"
    "    <input><soap:body use='literal' namespace='urn:ignored'/>"
    "      <soap:header message='tns:Auth' part='token' use='literal' namespace='urn:h'>"
    "        <soap:headerfault message='tns:AddOut' part='sum' use='encoded' namespace='urn:hf'/></soap:header></input>"
    "    <output><soap:body use='encoded' namespace='urn:out'/></output>"
    "    <fault name='Oops'><soap:fault name='Oops' use='literal'/></fault></operation>"
    "  <operation name='A'><soap12:operation soapAction='urn:y'/><soap12:body/></operation>"
    "</binding>"
    "<service name='CalcService'>"
    "  <port name='P11' binding='tns:CalcSoap'><soap:address location='http://h/calc'/></port>"
    "  <port name='P12' binding='tns:CalcSoap'><soap12:address location='http://h/calc12'/></port>"
    "  <port name='PEmpty' binding='tns:CalcSoap'><soap:address location=''/></port>"
    "</service>"
    "<service name='Another'/>",
    " xmlns:my-ns='urn:my'");

}  // namespace

TEST(DescriptionModel, ListsAndLookups) {
  auto description = ParseText(kCalculator);
  const WMSOAPDefinitionsHandler& definitions = description->definitions;
  EXPECT_EQ(definitions.targetNamespace, u"urn:t");
  EXPECT_EQ(definitions.nameAttribute, u"Svc");
  std::u16string list;
  definitions.GetServiceList(list);
  EXPECT_EQ(list, u"Another CalcService ");
  list.clear();
  definitions.GetPortList(u"CalcService", list);
  EXPECT_EQ(list, u"P11 ");
  list = u"stale";
  definitions.GetPortList(u"Missing", list);
  EXPECT_EQ(list, u"");
  std::u16string location;
  ASSERT_TRUE(definitions.GetPortAddress(u"CalcService", u"P12", location));
  EXPECT_EQ(location, u"http://h/calc12");
  EXPECT_FALSE(definitions.GetPortAddress(u"CalcService", u"P13", location));
  ASSERT_NE(definitions.FindPortBinding(u"CalcService", u"P11"), nullptr);
  EXPECT_EQ(definitions.FindPortBinding(u"CalcService", u"P11"), definitions.FindBinding(u"CalcSoap"));
  EXPECT_EQ(definitions.namespacePrefixes.at(u"urn:my"), u"my_ns");
  // The first of two messages of one name is kept.
  EXPECT_NE(definitions.FindMessage(u"AddIn")->FindPart(u"a", u"urn:t"), nullptr);
}

TEST(DescriptionModel, PortTypeOperations) {
  auto description = ParseText(kCalculator);
  const WMPortTypeHandler* portType = description->definitions.FindPortType(u"Calc");
  ASSERT_NE(portType, nullptr);
  std::u16string list;
  EXPECT_TRUE(portType->GetOperationList(list));
  EXPECT_EQ(list, u"A B ");
  const WMOperationHandler* b = portType->FindOperation(u"B");
  EXPECT_EQ(b->input.messageLocalName, u"AddIn");
  EXPECT_EQ(b->input.messageNamespace, u"urn:t");
  EXPECT_EQ(b->output.nameAttribute, u"o");
  ASSERT_NE(b->FindFault(u"Oops"), nullptr);
  int32_t position = -1;
  struct Case { const char16_t* name; bool found; int32_t position; };
  for (const Case& c : {Case{u"a", true, 0}, Case{u"b", true, 1}, Case{u"c", true, 2}, Case{u"d", false, -1}}) {
    position = -1;
    EXPECT_EQ(b->FindParameterOrder(c.name, position), c.found);
    EXPECT_EQ(position, c.position);
  }
  const WMOperationHandler* a = portType->FindOperation(u"A");
  EXPECT_TRUE(a->FindParameterOrder(u"x", position));
  EXPECT_FALSE(a->FindParameterOrder(u"y", position));
}

TEST(DescriptionModel, SoapBinding) {
  auto description = ParseText(kCalculator);
  const WMSOAPBindingHandler* binding = description->definitions.FindBinding(u"CalcSoap");
  EXPECT_EQ(binding->typeLocalName, u"Calc");
  EXPECT_EQ(binding->binding.style, u"rpc");
  const WMSOAPOperationHandler* b = binding->FindOperation(u"B");
  EXPECT_EQ(b->operation.soapAction, u"\"urn:x\"");
  EXPECT_EQ(binding->FindOperationBySOAPAction(u"\"urn:x\""), b);
  EXPECT_EQ(binding->FindOperationBySOAPAction(u"urn:x"), nullptr);
  // The SOAP 1.2 operation has no SOAP 1.1 action: only the empty text finds it.
  EXPECT_EQ(binding->FindOperationBySOAPAction(u""), binding->FindOperation(u"A"));
  EXPECT_EQ(b->soapInput.GetBodyNamespace(), u"urn:t");  // literal: the targetNamespace
  EXPECT_EQ(b->soapOutput.GetBodyNamespace(), u"urn:out");
  std::u16string message, ns;
  ASSERT_TRUE(b->soapInput.FindHeaderMessage(u"token", u"urn:h", message, ns));
  EXPECT_EQ(message, u"Auth");
  EXPECT_FALSE(b->soapInput.FindHeaderMessage(u"token", u"urn:other", message, ns));
  ASSERT_TRUE(b->soapInput.FindHeaderFaultMessage(u"sum", u"urn:hf", message, ns));
  EXPECT_EQ(message, u"AddOut");
  ASSERT_EQ(b->bindingFaults.size(), 1u);
  EXPECT_EQ(b->bindingFaults[0]->fault.name, u"Oops");
}

TEST(DescriptionModel, MessagesKeepPartsInBothOrders) {
  auto description = ParseText(kCalculator);
  const WMMessageHandler* message = description->definitions.FindMessage(u"AddIn");
  std::vector<std::u16string> keys;
  for (const auto& entry : message->partsInOrder)
    keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"z_a", u"zz_b", u"zzz_c"}));
  EXPECT_EQ(message->partNamesText, u"a b c");
  ASSERT_NE(message->FirstPart(), nullptr);
  std::u16string type, ns;
  ASSERT_TRUE(message->GetFirstPartType(type, ns));
  EXPECT_EQ(type, u"int");
  ASSERT_TRUE(message->GetOrderedPartType(u"zzz_c", u"urn:t", type, ns));
  EXPECT_EQ(type, u"string");
  EXPECT_FALSE(message->HasElementPart());
}

TEST(DescriptionModel, RepeatedPartNames) {
  auto description = ParseText(Wsdl("<message name='m'><part name='a' type='xsd:int'/>"
                                    "<part name='a' type='xsd:string'/></message>"));
  const WMMessageHandler& message = *description->definitions.FindMessage(u"m");
  EXPECT_EQ(message.partsByName.size(), 1u);  // the first of a name is kept by name
  EXPECT_EQ(message.partsInOrder.size(), 2u);  // both in document order
  EXPECT_EQ(message.partNamesText, u"a a");
  std::u16string type, ns;
  ASSERT_TRUE(message.GetOrderedPartType(u"zz_a", u"urn:t", type, ns));
  EXPECT_EQ(type, u"string");
  ASSERT_TRUE(message.GetFirstPartType(type, ns));
  EXPECT_EQ(type, u"int");
  EXPECT_EQ(message.FirstPart(), message.partsByName.at(u"a").get());
}

TEST(DescriptionModel, Faults) {
  struct Case { std::string document; const char16_t* message; };
  const Case cases[] = {
      {Wsdl("<message/>"), u"Required attribute 'name' missing on element: 'message'."},
      {Wsdl("<portType/>"), u"Required attribute 'name' missing on element: 'portType'."},
      {Wsdl("<binding/>"), u"Required attribute 'name' missing on element: 'binding'."},
      {Wsdl("<service/>"), u"Required attribute 'name' missing on element: 'service'."},
      {Wsdl("<binding name='b'/>"), u"Required attribute 'type' missing on element: 'binding'"},
      {Wsdl("<binding name='b' type='q:x'/>"), u"Unresolvable namespace for attribute 'type' on element: 'binding'"},
      {Wsdl("<portType name='p'><operation/></portType>"),
       u"Required attribute 'name' missing on element: 'operation'."},
      {Wsdl("<portType name='p'><operation name='o'><input/></operation></portType>"),
       u"Required attribute 'message' missing on element: 'input'"},
      {Wsdl("<portType name='p'><operation name='o'><output message='q:m'/></operation></portType>"),
       u"Unresolvable namespace for attribute 'message' on element: 'output'"},
      {Wsdl("<portType name='p'><operation name='o'><fault message='tns:m'/></operation></portType>"),
       u"Required attribute 'name' missing on element: 'fault'."},
      {Wsdl("<service name='s'><port name='p'/></service>"), u"Required attribute 'binding' missing on element: 'port'"},
      {Wsdl("<service name='s'><port binding='tns:b'/></service>"),
       u"Required attribute 'name' missing on element: 'port'."},
      {Wsdl("<service name='s'><port name='p' binding='tns:b'><soap:address/></port></service>"),
       u"Required attribute 'location' missing on element: 'soap:address'"},
      {Wsdl("<binding name='b' type='tns:p'><operation name='o'><input>"
            "<soap:header part='x' use='literal'/></input></operation></binding>"),
       u"Required attribute 'message' missing on element: 'soap:header'"},
      {Wsdl("<binding name='b' type='tns:p'><operation name='o'><input>"
            "<soap:header message='tns:m' use='literal'/></input></operation></binding>"),
       u"Required attribute 'part' missing on element: 'soap:header'"},
      {Wsdl("<binding name='b' type='tns:p'><operation name='o'><fault message='q:m'/></operation></binding>"),
       u"Unresolvable namespace for attribute 'message' on element: 'fault'"},
      {Wsdl("<message name='m'><part/></message>"), u"Required attribute 'name' missing on element: 'part'."},
      {Wsdl("<message name='m'><part name='p' type='q:int'/></message>"),
       u"Unresolvable namespace for attribute 'type' on element: 'message'"},
      {Wsdl("<import location='x.wsdl'/>"), u"Required attribute 'namespace' missing on element: 'import'."},
      {Wsdl("<import namespace='urn:x'/>"), u"Required attribute 'location' missing on element: 'import'."},
      // Without a default namespace an unprefixed reference resolves nowhere.
      {"<wsdl:definitions xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/'><wsdl:portType name='p'>"
       "<wsdl:operation name='o'><wsdl:input message='m'/></wsdl:operation></wsdl:portType></wsdl:definitions>",
       u"Unresolvable namespace for attribute 'message' on element: 'input'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFault(c.document), c.message) << c.document;
}

TEST(DescriptionModel, UnknownRootsAndElementsAreSkipped) {
  auto description = ParseText("<html><body><definitions xmlns='http://schemas.xmlsoap.org/wsdl/'/></body></html>");
  std::u16string list;
  description->definitions.GetServiceList(list);
  EXPECT_EQ(list, u"");
  // soap12 binding elements and unknown children go without error.
  EXPECT_EQ(ParseFault(Wsdl("<binding name='b' type='tns:p'><soap12:binding/><operation name='o'>"
                            "<soap12:operation/><input><soap12:body/></input></operation></binding>"
                            "<extension xmlns='urn:other'><binding/></extension>")),
            u"");
}

TEST(DescriptionModel, TypeTableAndNamespaces) {
  WMDefinitionsHandler definitions;
  EXPECT_EQ(definitions.typeTable.size(), 45u);
  struct Row { const char16_t* schema; const char16_t* quillon; };
  for (const Row& row : {Row{u"int", u"long"}, Row{u"long", u"longlong"}, Row{u"byte", u"integer"},
                         Row{u"unsignedByte", u"byte"}, Row{u"dateTime", u"datetime"}, Row{u"hexBinary", u"blob"},
                         Row{u"float", u"real"}, Row{u"duration", u"double"}, Row{u"ENTITIES", u"string"}})
    EXPECT_EQ(definitions.typeTable.at(row.schema), row.quillon);
  EXPECT_EQ(definitions.typeTable.count(u"DateTime"), 0u);
  EXPECT_EQ(definitions.typeTable.count(u"xsd:int"), 0u);
  EXPECT_TRUE(IsXMLSchemaNamespace(u"http://www.w3.org/1999/XMLSchema"));
  EXPECT_FALSE(IsXMLSchemaNamespace(u"http://www.w3.org/2001/XMLSchema-instance"));
  EXPECT_FALSE(IsXMLSchemaNamespace(u"http://www.w3.org/2001/XMLSchema/"));
  EXPECT_TRUE(IsSOAPEncodingNamespace(u"http://schemas.xmlsoap.org/wsdl/soap/"));
  EXPECT_FALSE(IsSOAPEncodingNamespace(u"http://schemas.xmlsoap.org/soap/encoding"));
}
