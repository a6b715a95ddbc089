/*
 * Checks what WMSOAPWSDLClient answers about a loaded document once a service and port are
 * selected. The order of calls matters: LoadText or LoadWSDL comes first, then ReadServiceDesc,
 * which splits the port's address into host, portNumber and uri and picks the binding that the
 * later queries read. The queries checked here report success as a bool and hand their text back
 * through reference arguments. The PeopleEngine tests share one fixture document, while the others
 * build small documents inline to reach address forms, headers and faults. Failed calls are
 * checked too, including what they leave in the engine and in the caller's strings.
 */
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

namespace {

// The port is the number after the host's colon, 80 when there is no colon, and the uri starts at
// the first slash after the host, or is empty. A colon inside the path, as in "/a:b/c", does not
// count. The number is read leniently: "abc" gives 0, and " -12x" skips the blank, takes the sign
// and stops at the x, giving -12.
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
    // A new engine for each row keeps the fields split from one address from satisfying the checks
    // of the next.
    WMSOAPWSDLClient engine;
    LoadText(engine, Wsdl(RpcService("", "", c.address)));
    ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P")) << c.address;
    EXPECT_EQ(engine.host, c.host) << c.address;
    EXPECT_EQ(engine.portNumber, c.port) << c.address;
    EXPECT_EQ(engine.uri, c.uri) << c.address;
  }
}

// GoogleTest builds a new fixture object for each test, so a test may select another port or
// overwrite a and b without affecting its neighbours. If an ASSERT in SetUp fails, the test body
// does not run.
class PeopleEngine : public ::testing::Test {
protected:
  void SetUp() override {
    // The path is joined from adjacent string literals, so ZV_TEST_SOURCE_DIR must expand to a
    // quoted literal.
    ASSERT_TRUE(engine.LoadWSDL("file://" ZV_TEST_SOURCE_DIR "/fixtures/people.wsdl"));
    ASSERT_TRUE(engine.ReadServiceDesc(u"People", u"PeopleSoap"));
  }
  WMSOAPWSDLClient engine;
  std::u16string a, b;
};

TEST_F(PeopleEngine, AnswersTheSelectedBindingsAttributes) {
  EXPECT_TRUE(engine.GetMethodSOAPAction(u"add", a));
  // The quotes are part of the returned action. The reverse lookup further down compares them as
  // well: it fails for the bare text and succeeds for the quoted one.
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
  // The answer is false although person is the first input parameter of add in the walk test
  // below, so this query is narrower than "appears among the inputs".
  EXPECT_FALSE(engine.IsMethodParam(u"add", u"person"));
}

TEST_F(PeopleEngine, OperationStyleFallsBackToDocument) {
  // Selecting again on the same engine replaces the PeopleSoap selection made in SetUp.
  ASSERT_TRUE(engine.ReadServiceDesc(u"People", u"LookupSoap"));
  EXPECT_TRUE(engine.GetOperationBindingStyle(u"lookup", a));
  EXPECT_EQ(a, u"document");
  EXPECT_TRUE(engine.GetMethodNamespaceURI(u"lookup", a));
  EXPECT_EQ(a, u"lookup");  // use "literal": the operation's name
}

TEST_F(PeopleEngine, WalksPartsByNameAndByDocumentOrder) {
  // The starting value 7 shows that GetFirstInParamName sets the position itself instead of
  // reading it.
  int32_t position = 7;
  EXPECT_TRUE(engine.GetFirstInParamName(u"add", a, position));
  EXPECT_EQ(a, u"person");
  EXPECT_EQ(position, 0);
  EXPECT_TRUE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(a, u"role");
  EXPECT_EQ(position, 1);
  // The walk ends with false and leaves both the position and the text alone, so a caller must
  // test the result and not look for an empty name.
  a = u"kept";
  EXPECT_FALSE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(a, u"kept");
  // The next call answers the part at position + 1, so -1 leads to index 0 and restarts the walk
  // at person.
  position = -1;
  EXPECT_TRUE(engine.GetNextInParamName(u"add", a, position));
  EXPECT_EQ(a, u"person");
  EXPECT_EQ(position, 0);

  // The output walk gives prefixed keys, not bare part names. IsOutputPartInOut takes the same
  // form in the next test, where it is asked for z_left, while IsInputMsgPart is asked for left.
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

  // An unknown part name is not a failure here, so a true result does not prove that the named
  // part exists.
  EXPECT_TRUE(engine.GetOperationReturnType(u"add", u"missing", a, b));
  EXPECT_EQ(a, u"int");  // the first output part
  EXPECT_TRUE(engine.GetInputMsgPartType(u"add", u"role", a, b));
  EXPECT_EQ(a, u"Role");
  EXPECT_EQ(b, u"urn:people");
}

TEST_F(PeopleEngine, AnswersTheDefinitionsModel) {
  engine.GetServiceList(a);
  // Each name is followed by a blank, the last one included, so a reader can cut the list at every
  // blank without treating the end specially.
  EXPECT_EQ(a, u"People ");
  engine.GetPortList(u"People", a);
  // Offline, the port without an address that a later test selects, is left out of the list.
  EXPECT_EQ(a, u"LookupSoap PeopleSoap ");
  // A separate empty string is needed because a still holds the previous list, which would hide
  // whether the unknown service added anything.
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
  // A false result does not mean that nothing changed. The address fields still describe
  // PeopleSoap from SetUp, while the binding queries already answer for the newly selected port.
  EXPECT_FALSE(engine.ReadServiceDesc(u"People", u"Offline"));
  EXPECT_EQ(engine.host, u"people.example");  // the address fields keep the last good split
  EXPECT_EQ(engine.portNumber, 8080);
  EXPECT_TRUE(engine.GetOperationBindingStyle(u"lookup", a));  // yet the binding answers
  // A port name that does not exist also drops the binding, so the query that succeeded just above
  // now fails.
  EXPECT_FALSE(engine.ReadServiceDesc(u"People", u"Nowhere"));
  EXPECT_FALSE(engine.GetOperationBindingStyle(u"lookup", a));
}

TEST(EngineWithoutDocument, AnswersFalseAndWritesNothing) {
  WMSOAPWSDLClient engine;
  std::u16string text = u"unchanged", ns;
  EXPECT_FALSE(engine.ReadServiceDesc(u"S", u"P"));
  // The requested names are stored even though the selection fails for want of a document.
  EXPECT_EQ(engine.selectedService, u"S");
  EXPECT_FALSE(engine.GetDefinitionsTNS(text));
  EXPECT_FALSE(engine.GetSOAPBindingStyle(text));
  EXPECT_FALSE(engine.GetComplexBaseType(u"a", u"b", text, ns));
  engine.GetServiceList(text);
  // The preset text is the evidence here: a call that cleared its argument before finding no
  // document would fail this check.
  EXPECT_EQ(text, u"unchanged");
  std::vector<std::u16string> sources;
  EXPECT_FALSE(engine.GetStructDefinition(sources));
  EXPECT_FALSE(engine.GetDescription(u"p", text));
  EXPECT_EQ(text, u"unchanged");
  // An ftp location is refused through the return value; an exception would fail the test.
  EXPECT_FALSE(engine.LoadWSDL("ftp://example.com/a.wsdl"));
}

}  // namespace

namespace {

// The same header part, token, is bound under urn:h for the input and urn:o for the output, and
// only the input header has a headerfault, so direction and namespace can be checked separately.
// Busy stands before Broken, and only Broken's message has the part detail, so finding that part
// takes a search beyond the first fault.
const std::string kHeadersAndFaults = Wsdl(
    Schema("<xsd:element name='Auth' type='xsd:string'/>"
           "<xsd:complexType name='Pair'><xsd:sequence><xsd:element name='k' type='xsd:string'/>"
           "<xsd:element name='v' type='xsd:int'/></xsd:sequence></xsd:complexType>") +
        "<message name='opIn'><part name='a' type='xsd:int'/></message>"
        "<message name='opOut'><part name='r' type='xsd:int'/></message>"
        "<message name='authHeader'><part name='token' type='xsd:string'/></message>"
        "<message name='authFault'><part name='why' type='xsd:string'/></message>"
        "<message name='busy'><part name='seconds' type='xsd:int'/></message>"
        "<message name='broken'><part name='detail' type='tns:Pair'/></message>"
        "<portType name='PT'><operation name='op'><input message='tns:opIn'/><output message='tns:opOut'/>"
        "<fault name='Busy' message='tns:busy'/><fault name='Broken' message='tns:broken'/></operation></portType>"
        "<binding name='B' type='tns:PT'><soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>"
        "<operation name='op'><soap:operation soapAction='a'/>"
        "<input><soap:body use='literal'/><soap:header message='tns:authHeader' part='token' use='literal' "
        "namespace='urn:h'><soap:headerfault message='tns:authFault' part='why' use='literal' namespace='urn:h'/>"
        "</soap:header></input>"
        "<output><soap:body use='literal'/><soap:header message='tns:authHeader' part='token' use='literal' "
        "namespace='urn:o'/></output>"
        "<fault name='Busy'><soap:fault name='Busy' use='literal'/></fault>"
        "<fault name='Broken'><soap:fault name='Broken' use='literal'/></fault></operation></binding>"
        "<service name='S'><port name='P' binding='tns:B'><soap:address location='http://h/'/></port></service>",
    " targetNamespace='urn:t'");

TEST(EngineHeadersAndFaults, FindPartTypesThroughHeadersAndFaults) {
  WMSOAPWSDLClient engine;
  LoadText(engine, kHeadersAndFaults);
  ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P"));
  std::u16string type, ns;
  EXPECT_TRUE(engine.GetInputHeaderPartType(u"op", u"token", u"urn:h", type, ns));
  EXPECT_EQ(type, u"string");
  // The namespace urn:o belongs to the output header, so the input lookup must not find it.
  EXPECT_FALSE(engine.GetInputHeaderPartType(u"op", u"token", u"urn:o", type, ns));
  EXPECT_TRUE(engine.GetOutputHeaderPartType(u"op", u"token", u"urn:o", type, ns));
  EXPECT_TRUE(engine.GetInHeaderFaultPartType(u"op", u"why", u"urn:h", type, ns));
  EXPECT_EQ(type, u"string");
  // The output header declares no headerfault, so the names that matched for the input find
  // nothing here.
  EXPECT_FALSE(engine.GetOutHeaderFaultPartType(u"op", u"why", u"urn:h", type, ns));

  // The faults are searched in the binding's order; the part namespace is not used.
  for (const char16_t* ns : {u"", u"urn:anything"}) {
    // These strings are new on each pass, so the second namespace cannot succeed on values left by
    // the first. The loop's ns also hides the outer string of that name.
    std::u16string faultType, faultNamespace;
    EXPECT_TRUE(engine.GetFaultDetailPartType(u"op", u"detail", ns, faultType, faultNamespace));
    EXPECT_EQ(faultType, u"Pair");
    EXPECT_EQ(faultNamespace, u"urn:t");
  }
  EXPECT_TRUE(engine.GetFaultDetailPartType(u"op", u"seconds", u"", type, ns));
  EXPECT_EQ(type, u"int");
  EXPECT_FALSE(engine.GetFaultDetailPartType(u"op", u"nothing", u"", type, ns));

  // Auth is a schema element, not a message part, so this lookup needs no operation name.
  EXPECT_TRUE(engine.GetHeaderElemType(u"Auth", u"urn:t", type, ns));
  EXPECT_EQ(type, u"string");
  EXPECT_TRUE(engine.GetStructMemberType(u"Pair", u"urn:t", u"v", u"", type, ns));
  EXPECT_EQ(type, u"int");
  // The lookup operation of people.wsdl is literal too, but its style is document and it answers
  // with the operation's name; here the style is rpc.
  EXPECT_TRUE(engine.GetMethodNamespaceURI(u"op", type));
  EXPECT_EQ(type, u"urn:t");  // an rpc/literal body without a namespace: the target namespace, not the operation
}

// A standard document/literal header: the header names its part, whose element is registered
// under the element's own name.
TEST(EngineHeadersAndFaults, ElementPartsAreFoundByTheirPartName) {
  WMSOAPWSDLClient engine;
  // The part auth and its element Auth differ only in case, and problem and Oops differ entirely,
  // so a lookup that confused part and element names would show. The header has no namespace
  // attribute, which is why the queries pass an empty one.
  LoadText(engine, Wsdl(Schema("<xsd:element name='Auth' type='xsd:string'/><xsd:element name='Oops' type='xsd:int'/>") +
                            "<message name='opIn'><part name='a' type='xsd:int'/></message>"
                            "<message name='opOut'><part name='r' type='xsd:int'/></message>"
                            "<message name='authHeader'><part name='auth' element='tns:Auth'/></message>"
                            "<message name='oops'><part name='problem' element='tns:Oops'/></message>"
                            "<portType name='PT'><operation name='op'><input message='tns:opIn'/>"
                            "<output message='tns:opOut'/><fault name='Oops' message='tns:oops'/></operation></portType>"
                            "<binding name='B' type='tns:PT'><soap:binding style='document' "
                            "transport='http://schemas.xmlsoap.org/soap/http'/><operation name='op'>"
                            "<input><soap:body use='literal'/><soap:header message='tns:authHeader' part='auth' "
                            "use='literal'/></input><output><soap:body use='literal'/></output>"
                            "<fault name='Oops'><soap:fault name='Oops' use='literal'/></fault></operation></binding>"
                            "<service name='S'><port name='P' binding='tns:B'><soap:address location='http://h/'/>"
                            "</port></service>",
                        " targetNamespace='urn:t'"));
  ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P"));
  std::u16string type, ns;
  EXPECT_TRUE(engine.GetInputHeaderPartType(u"op", u"auth", u"", type, ns));
  // The part has no type of its own; string comes from the declaration of the element it refers
  // to.
  EXPECT_EQ(type, u"string");
  EXPECT_FALSE(engine.GetInputHeaderPartType(u"op", u"nothing", u"", type, ns));
  // A fault part by its part name and by the element name it is registered under.
  for (const char16_t* part : {u"problem", u"Oops"}) {
    std::u16string faultType, faultNamespace;
    EXPECT_TRUE(engine.GetFaultDetailPartType(u"op", part, u"", faultType, faultNamespace)) << Utf8(part);
    EXPECT_EQ(faultType, u"int") << Utf8(part);
  }
}

}  // namespace
