/*
 * Checks the text of the sources written from a WSDL document: the proxy with its variables, type
 * descriptors and prototypes, and the structure sources. Most documents are put together as
 * strings and loaded into an engine; a proxy then needs service S and port P read before its text
 * is asked for, while structures come straight from the loaded document. Some tests compare whole
 * texts, others look for fragments. The two kinds of source must use the same type names, so
 * several tests hold one against the other, and the last groups cover cyclic types and missing
 * prefixes.
 */
#include "WebServicesDescFault.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Takes a loaded engine by reference, so a test can set options, look at the model afterwards or
// call it again after a fault. The result of ReadServiceDesc is not looked at: whether a proxy can
// be written is judged by GetDescription, and a refusal comes back as the text "false".
std::u16string Proxy(WMSOAPWSDLClient& engine, const std::u16string& name = u"n_p",
                     const WMProxyOptions& options = WMProxyOptions()) {
  // If GetDescription reported success without writing anything, this text would come back and
  // match none of the expected fragments.
  std::u16string source = u"unwritten";
  engine.ReadServiceDesc(u"S", u"P");
  if (!engine.GetDescription(name, source, options))
    return u"false";
  return source;
}

std::u16string ProxyOf(const std::string& document, const std::u16string& name = u"n_p") {
  WMSOAPWSDLClient engine;
  LoadText(engine, document);
  return Proxy(engine, name);
}

bool Contains(const std::u16string& text, const std::u16string& piece) {
  return text.find(piece) != std::u16string::npos;
}

// Every string literal of every line is closed: outside "~x" escapes the double quotes pair
// up, and no control character stands inside a literal.
bool LiteralsClosed(const std::u16string& source) {
  // A single flag is enough because a literal may not run over a line: the flag has to be off at
  // each line break outside an escape and at the end of the text.
  bool inside = false;
  for (size_t i = 0; i < source.size(); ++i) {
    char16_t c = source[i];
    if (c == u'\n') {
      if (inside)
        return false;
      continue;
    }
    // The character after a tilde is skipped whatever it is. In "a~"b~~" the first tilde hides the
    // quote and the second hides the third character of its own kind, so the last quote closes the
    // literal. Outside a literal a tilde has no such meaning.
    if (inside && c == u'~') {
      ++i;
      continue;
    }
    if (c == u'"')
      inside = !inside;
    else if (inside && c < 0x20)
      return false;
  }
  return !inside;
}

// Holds the three kinds of member that are written differently: a plain one, a repeated one, and
// one whose type is declared in place and has no name. That last type is named after its
// surroundings, so element address in Person gives Person__address.
const std::string kPerson =
    Schema("<xsd:complexType name='Person'><xsd:sequence><xsd:element name='name' type='xsd:string'/>"
           "<xsd:element name='phone' type='xsd:string' maxOccurs='unbounded'/>"
           "<xsd:element name='address'><xsd:complexType><xsd:sequence>"
           "<xsd:element name='street' type='xsd:string'/><xsd:element name='zip' type='xsd:int'/>"
           "</xsd:sequence></xsd:complexType></xsd:element></xsd:sequence></xsd:complexType>",
           " elementFormDefault='qualified'");

TEST(ProxySource, WritesHeaderVariablesAndPrototypes) {
  std::u16string source = ProxyOf(
      Wsdl(kPerson + RpcService("<part name='p' type='tns:Person'/>", "<part name='ok' type='xsd:boolean'/>",
                                "http://h:81/svc", "", "urn:a#op"),
           " targetNamespace='urn:t'"),
      u"my proxy.v2");
  // Compared as a whole, so the order of the sections and the blank lines are fixed too. The
  // repeated member phone is marked by [XMLElementName] after its type in the descriptor, while
  // the structure source writes it as phone[]. The single output part ok becomes the return value,
  // and the soapAction closes the alias after another @.
  EXPECT_EQ(source,
            u"$ZVExportHeader$my proxy.v2.srx$ZVExportComments$Proxy imported from WSDL file via Soap Proxy "
            u"generator.\n"
            u"global type my proxy.v2 from NonVisualObject\n"
            u"end type\n\n"
            u"type variables\nProtected:\n"
            u"   string soapenc = \"http://schemas.xmlsoap.org/soap/encoding/\"\n"  // URI order
            u"   string wsdl = \"http://schemas.xmlsoap.org/wsdl/\"\n"
            u"   string soap = \"http://schemas.xmlsoap.org/wsdl/soap/\"\n"
            u"   string xsd = \"http://www.w3.org/2001/XMLSchema\"\n"
            u"   string tns = \"urn:t\"\n"
            u"   string zv__TargetNamespace = \"urn:t\"\n"
            u"   string BindingStyle = \"rpc\"\n"
            u"\n   string endpoint = \"http://h:81/svc\"\n"
            u"   string __tns__Person = \"Person(xsd:string name,xsd:string[XMLElementName] phone,"
            u"tns:Person__address address)@tns#YES_QUALIFIED\"\n"
            u"   tns__Person i__tns__Person\n"
            u"   string __tns__Person__address = \"Person__address(xsd:string street,xsd:int zip)@tns#YES_QUALIFIED\"\n"
            u"   tns__Person__address i__tns__Person__address\n"
            u"end variables\n\n"
            u"global my proxy.v2 my proxy.v2\n\n"
            u"forward prototypes\npublic:\n"
            u"function boolean op (tns__Person p) alias for \"op([in] tns:Person p) return xsd:boolean ok@urn:t@urn:a#op\"\n"
            u"end prototypes");
}

TEST(ProxySource, PrototypeForms) {
  // No parts, an empty soapAction (stored as two quotes): the subroutine form, no "@" part.
  EXPECT_TRUE(Contains(ProxyOf(Wsdl(RpcService("", "", "http://h/"))),
                       u"\nsubroutine  op () alias for \"op()@urn:t\"\n"));
  // A reserved word keeps its alias.
  std::string closeService = RpcService("", "", "http://h/");
  // The quotes are part of the search, so 'opIn' and 'opOut' are left alone, and 4 is the length
  // of 'op' with its quotes. The name has to change in the port type and in the binding alike, or
  // the two operations would no longer match. The loop ends because the new text does not contain
  // the old one.
  for (auto at = closeService.find("'op'"); at != std::string::npos; at = closeService.find("'op'"))
    closeService.replace(at, 4, "'close'");
  EXPECT_TRUE(Contains(ProxyOf(Wsdl(closeService)), u"subroutine  ws_close () alias for \"close()@urn:t\""));
  // Outputs a and b: b is returned, a is an out parameter that keeps its REF.
  EXPECT_TRUE(Contains(
      ProxyOf(Wsdl(RpcService("", "<part name='a' type='xsd:int'/><part name='b' type='xsd:string'/>", "h"))),
      u"function string op (REF long a) alias for \"op([out] xsd:int a) return xsd:string b@urn:t\""));
  // parameterOrder: in/out parts and the order given.
  EXPECT_TRUE(Contains(
      ProxyOf(Wsdl(RpcService("<part name='x' type='xsd:int'/><part name='y' type='xsd:int'/>",
                              "<part name='y' type='xsd:int'/><part name='r' type='xsd:double'/>", "h",
                              " parameterOrder='y x'"))),
      u"function double op (REF long y, long x) alias for \"op([in, out] xsd:int y, [in] xsd:int x) return "
      u"xsd:double r@urn:t\""));
  // A parameterOrder name that neither message carries adds nothing; the operation stays.
  EXPECT_TRUE(Contains(ProxyOf(Wsdl(RpcService("<part name='x' type='xsd:int'/>", "", "h", " parameterOrder='x zz'"))),
                       u"subroutine  op (long x) alias for \"op([in] xsd:int x)@urn:t\""));
}

// A document/literal operation without arguments (its wrapper element is empty) that its
// parameterOrder names, beside an ordinary one: the port keeps both operations.
TEST(ProxySource, AnOperationWithoutArgumentsKeepsThePort) {
  const std::string document = Wsdl(
      Schema("<xsd:element name='ping'><xsd:complexType><xsd:sequence/></xsd:complexType></xsd:element>"
             "<xsd:element name='pingResponse'><xsd:complexType><xsd:sequence>"
             "<xsd:element name='pingResult' type='xsd:string'/></xsd:sequence></xsd:complexType></xsd:element>",
             " elementFormDefault='qualified'") +
      "<message name='ping'><part name='ping' element='tns:ping'/></message>"
      "<message name='pingResponse'><part name='pingResponse' element='tns:pingResponse'/></message>"
      "<portType name='PT'><operation name='ping' parameterOrder='ping'><input message='tns:ping'/>"
      "<output message='tns:pingResponse'/></operation></portType>"
      "<binding name='B' type='tns:PT'><soap:binding style='document' transport='http://schemas.xmlsoap.org/soap/http'/>"
      "<operation name='ping'><soap:operation soapAction='ping'/><input><soap:body use='literal'/></input>"
      "<output><soap:body use='literal'/></output></operation></binding>"
      "<service name='S'><port name='P' binding='tns:B'><soap:address location='http://h/'/></port></service>",
      " targetNamespace='urn:t'");
  // The sequence in element ping is empty, so the part of that name yields no parameter and the
  // ping in parameterOrder finds nothing to place. The parentheses therefore stay empty in the
  // prototype and in the alias, and the one member of pingResponse becomes the return value.
  const std::u16string source = ProxyOf(document);
  EXPECT_TRUE(Contains(source, u"function string ping () alias for \"ping() return xsd:string pingResult@ping@ping*ping*urn:t\""))
      << Utf8(source);
}

TEST(ProxySource, OptionalVariables) {
  WMSOAPWSDLClient engine;
  // urn:t has two prefixes here, the tns that Wsdl adds and x.y, which is declared after it; the
  // sources use x.y throughout. The document has no targetNamespace, which is why no
  // zv__TargetNamespace is expected.
  LoadText(engine, Wsdl(Schema("<xsd:simpleType name='Code'><xsd:restriction base='o2:code' xmlns:o2='urn:o2'>"
                               "<xsd:enumeration value='1'/><xsd:enumeration value='2'/></xsd:restriction>"
                               "</xsd:simpleType><xsd:complexType name='a.b'><xsd:sequence>"
                               "<xsd:element name='v' type='xsd:int'/><xsd:element name='w' type='xsd:int'/>"
                               "</xsd:sequence></xsd:complexType>") +
                        RpcService("", "", "h"),
                        " xmlns:x.y='urn:t'"));
  WMProxyOptions options;
  options.omitSoapParameterType = true;
  std::u16string source = Proxy(engine, u"n_p", options);
  EXPECT_FALSE(Contains(source, u"zv__TargetNamespace"));
  EXPECT_TRUE(Contains(source, u"   string OmitSoapParameterType = \"YES\"\n"));
  // The prefix x.y is written as the identifier x_y wherever it stands, and urn:o2, declared on
  // an inner element, keeps its prefix; the type name stays as the document has it inside quotes.
  EXPECT_TRUE(Contains(source, u"   string x_y = \"urn:t\"\n")) << Utf8(source);
  // The base o2:code is not one of the textual schema types, so the values 1 and 2 stand without
  // single quotes.
  EXPECT_TRUE(Contains(source, u"   string __x_y__Code = \"kind=enumeration,base=o2:code,value=(1,2)\"\n"));
  EXPECT_TRUE(Contains(source, u"   string __x_y__a_b = \"a.b(xsd:int v,xsd:int w)@x_y#NO_QUALIFIED\"\n"
                               u"   x_y__a_b i__x_y__a_b\n"));
}

TEST(ProxySource, DocumentTextsCannotOpenOrCloseALiteral) {
  // The line breaks are given as character references because an XML parser turns a literal one
  // inside an attribute into a blank. Once read, the text holds a quote, a tilde, a line feed and
  // a carriage return, and is written as a~"b~~c~nd~re.
  const std::string hostile = "a&quot;b~c&#10;d&#13;e";
  std::string document = Wsdl(
      Schema("<xsd:simpleType name='Mood'><xsd:restriction base='xsd:string'>"
             "<xsd:enumeration value='" + hostile + "'/><xsd:enumeration value=\"it's\"/></xsd:restriction></xsd:simpleType>"
             "<xsd:simpleType name='Num'><xsd:restriction base='xsd:int'>"
             "<xsd:enumeration value='" + hostile + "'/></xsd:restriction></xsd:simpleType>") +
          "<message name='opIn'/><message name='opOut'/>"
          "<portType name='PT'><operation name='op'><input message='tns:opIn'/><output message='tns:opOut'/>"
          "</operation></portType><binding name='B' type='tns:PT'><soap:binding style='" + hostile + "'/>"
          "<operation name='op'><soap:operation soapAction='" + hostile + "'/>"
          "<input><soap:body use='encoded' namespace='" + hostile + "'/></input></operation></binding>"
          "<service name='S'><port name='P' binding='tns:B'><soap:address location='" + hostile + "'/></port></service>",
      " targetNamespace='" + hostile + "' xmlns:q='" + hostile + "'");
  std::u16string source = ProxyOf(document);
  // Has to come first: the text "false" contains no quotes and would pass LiteralsClosed.
  ASSERT_NE(source, u"false");
  // One pass over the whole source covers the places without a check of their own below, such as
  // the binding style, the soapAction and the namespaces.
  EXPECT_TRUE(LiteralsClosed(source)) << Utf8(source);
  EXPECT_TRUE(Contains(source, u"string endpoint = \"a~\"b~~c~nd~re\"\n"));
  // Over a string base the values stand in single quotes, so the apostrophe of it's is escaped as
  // well. In the next check the base is int, and the same text is written without single quotes
  // around it.
  EXPECT_TRUE(Contains(source, u"value=('a~\"b~~c~nd~re','it~'s')\""));
  EXPECT_TRUE(Contains(source, u"value=(a~\"b~~c~nd~re)\""));
}

// Names are the document's too: in identifier positions every character outside the alphabet
// becomes "_", between quotes they are tilde-escaped, so no name adds a line or a statement.
TEST(ProxySource, DocumentNamesCannotAddSource) {
  // Once read, this is n, a quote, a closing parenthesis, a semicolon, x, a line feed, y, a
  // carriage return and z. As an identifier it becomes n___x_y_z, with three underscores for the
  // three signs after n; between quotes it becomes n~");x~ny~rz.
  const std::string hostile = "n&quot;);x&#10;y&#13;z";
  // Puts the name into a complex type, its member, a simple type, both message parts and the
  // operation. A letter or two stands before it in each place, so the results can be told apart
  // and no identifier begins with a character from the name.
  const auto document = [](const std::string& name) {
    return Wsdl(Schema("<xsd:complexType name='T" + name + "'><xsd:sequence><xsd:element name='m" + name +
                       "' type='xsd:int'/></xsd:sequence></xsd:complexType>"
                       "<xsd:simpleType name='E" + name + "'><xsd:restriction base='xsd:string'>"
                       "<xsd:enumeration value='v'/></xsd:restriction></xsd:simpleType>") +
                "<message name='opIn'><part name='p" + name + "' type='tns:T" + name + "'/></message>"
                "<message name='opOut'><part name='r" + name + "' type='xsd:int'/></message>"
                "<portType name='PT'><operation name='op" + name + "'><input message='tns:opIn'/>"
                "<output message='tns:opOut'/></operation></portType>"
                "<binding name='B' type='tns:PT'><soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>"
                "<operation name='op" + name + "'><soap:operation soapAction=''/><input><soap:body use='encoded' "
                "namespace='urn:t'/></input><output><soap:body use='encoded' namespace='urn:t'/></output></operation>"
                "</binding><service name='S'><port name='P' binding='tns:B'><soap:address location='h'/></port></service>",
                " targetNamespace='urn:t'");
  };
  const auto lineCount = [](const std::u16string& text) { return std::count(text.begin(), text.end(), u'\n'); };
  // The same document with a harmless name gives the number of lines to expect, so the test need
  // not know how long a proxy is.
  const std::u16string plain = ProxyOf(document("_"));
  const std::u16string source = ProxyOf(document(hostile));
  ASSERT_NE(source, u"false");
  EXPECT_TRUE(LiteralsClosed(source)) << Utf8(source);
  EXPECT_EQ(lineCount(source), lineCount(plain)) << Utf8(source);
  // lineCount sees line feeds alone, so a carriage return that slipped through has to be looked
  // for separately.
  EXPECT_EQ(source.find(u'\r'), std::u16string::npos);
  EXPECT_TRUE(Contains(source, u"function long opn___x_y_z (tns__Tn___x_y_z pn___x_y_z) alias for \"opn~\");x~ny~rz("))
      << Utf8(source);
  EXPECT_TRUE(Contains(source, u"string __tns__Tn___x_y_z = \"Tn~\");x~ny~rz(xsd:int mn~\");x~ny~rz)@tns#"))
      << Utf8(source);
  EXPECT_TRUE(Contains(source, u"string __tns__En___x_y_z = "));
  std::vector<std::u16string> structures = StructuresOf(document(hostile));
  // The complex type gives one structure and the simple type none. Asserted before sources are
  // indexed, as a shorter list would be read out of bounds.
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_EQ(structures[0], u"$ZVExportHeader$tns__Tn___x_y_z.srs\nglobal type tns__Tn___x_y_z from structure\n"
                           u"   long mn___x_y_z\nend type\n");
}

// The reader's list and the proxy's constants quote the values of the same bases.
TEST(ProxySource, EnumerationValuesQuotedOverTextualBases) {
  struct Case { const char* base; bool quoted; };
  const Case cases[] = {{"string", true},   {"date", true},         {"time", true},      {"dateTime", true},
                        {"base64", true},   {"base64Binary", true}, {"hexBinary", true}, {"boolean", false},
                        {"int", false},     {"decimal", false},     {"anyURI", false},   {"token", false}};
  std::string types;
  // One simple type is declared for each base, named E_ and the base, so a single load covers the
  // table and each row finds its own type again by name.
  for (const Case& c : cases)
    types += std::string("<xsd:simpleType name='E_") + c.base + "'><xsd:restriction base='xsd:" + c.base +
             "'><xsd:enumeration value='v'/><xsd:enumeration value='w'/></xsd:restriction></xsd:simpleType>";
  WMSOAPWSDLClient engine;
  LoadText(engine, Wsdl(Schema(types) + RpcService("", "", "h")));
  const std::u16string source = Proxy(engine);
  // The model is read from the engine that wrote the proxy, so both lists of values come from the
  // same load.
  const WMSchemaHandler& schema = *engine.Description()->definitions.types.FindSchema(u"urn:t");
  for (const Case& c : cases) {
    std::u16string base;
    LenientUtf8ToWString(c.base, base);
    // The values are v and w in each row, so the base alone decides about the quotes. anyURI and
    // token stay unquoted although their values are text.
    const std::u16string values = c.quoted ? u"'v','w'" : u"v,w";
    EXPECT_EQ(schema.FindSimpleType(u"E_" + base)->restriction.GetEnumerationList(), values) << c.base;
    EXPECT_TRUE(Contains(source, u"   string __tns__E_" + base + u" = \"kind=enumeration,base=xsd:" + base +
                                     u",value=(" + values + u")\"\n"))
        << c.base;
  }
}

TEST(StructureSources, WritesEachStructureOnceWithNestedTypes) {
  // The document has no service and is enough all the same, since structures are written from the
  // types and not from a port.
  std::vector<std::u16string> sources = StructuresOf(Wsdl(kPerson));
  // Person comes first and the type of its address member after it, in a source of its own that
  // the member refers to by name. xsd:int becomes long in both.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0],
            u"$ZVExportHeader$tns__Person.srs\nglobal type tns__Person from structure\n"
            u"   string name\n   string phone[]\n   tns__Person__address address\nend type\n");
  EXPECT_EQ(sources[1],
            u"$ZVExportHeader$tns__Person__address.srs\nglobal type tns__Person__address from structure\n"
            u"   string street\n   long zip\nend type\n");
  // A document without types is no failure: StructuresOf still expects the call to succeed, and
  // the list is simply empty.
  EXPECT_TRUE(StructuresOf(Wsdl("")).empty());
}

TEST(StructureSources, ExtensionsListTheBaseFirst) {
  std::vector<std::u16string> sources = StructuresOf(Wsdl(Schema(
      "<xsd:complexType name='Base'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "<xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='Derived'><xsd:complexContent><xsd:extension base='tns:Base'><xsd:sequence>"
      "<xsd:element name='c' type='xsd:string' maxOccurs='unbounded'/></xsd:sequence></xsd:extension>"
      "</xsd:complexContent></xsd:complexType>"
      "<xsd:complexType name='Money'><xsd:simpleContent><xsd:extension base='xsd:decimal'>"
      "<xsd:attribute name='cur' type='xsd:string'/></xsd:extension></xsd:simpleContent></xsd:complexType>")));
  // Base, Derived and Money in the order of the schema, which the indexes below rely on.
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_TRUE(Contains(sources[1], u"from structure\n   long a\n   long b\n   string c[]\nend type\n"));
  // Money has simple content, so it has no element to name its text by; the text becomes a member
  // called value with the base's type, and the attribute follows as an ordinary member.
  EXPECT_TRUE(Contains(sources[2], u"from structure\n   decimal value\n   string cur\nend type\n"));
}

TEST(StructureSources, OneRuleDecidesStructuresAndDescriptors) {
  // A complexType and an element of the same name, an element standing for an array of
  // structures, and an element with a single particle.
  const std::string document = Wsdl(
      Schema("<xsd:complexType name='Item'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
             "<xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:complexType>"
             "<xsd:element name='Item'><xsd:complexType><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
             "<xsd:element name='y' type='xsd:int'/></xsd:sequence></xsd:complexType></xsd:element>"
             "<xsd:element name='Rows'><xsd:complexType><xsd:sequence><xsd:element name='row' maxOccurs='unbounded'>"
             "<xsd:complexType><xsd:sequence><xsd:element name='k' type='xsd:int'/><xsd:element name='v' type='xsd:int'/>"
             "</xsd:sequence></xsd:complexType></xsd:element></xsd:sequence></xsd:complexType></xsd:element>"
             "<xsd:element name='One'><xsd:complexType><xsd:sequence><xsd:element name='s' type='xsd:string'/>"
             "</xsd:sequence></xsd:complexType></xsd:element>") +
      RpcService("", "", "h"));
  std::vector<std::u16string> sources = StructuresOf(document);
  std::u16string proxy = ProxyOf(document);
  std::vector<std::u16string> names;
  // The first line of a source names its type, so it stands for the whole source in the
  // comparisons below.
  for (const std::u16string& source : sources)
    names.push_back(source.substr(0, source.find(u'\n')));
  for (const std::u16string& name : names) {
    // The header mark is 16 characters long and ".srs" has 4, hence the 20. For tns__Item the line
    // has 29 characters, which leaves the 9 of the name.
    std::u16string structure = name.substr(16, name.size() - 20);  // between the header and ".srs"
    EXPECT_TRUE(Contains(proxy, u"   " + structure + u" i__" + structure + u"\n")) << Utf8(structure);
  }
  // The loop above shows that each structure has its descriptor variable. Equal counts add the
  // other direction: no descriptor is left that names a type without a structure source. The
  // search is for " i__" with its blank, which stands between the type and the variable.
  size_t descriptors = 0;
  for (size_t at = proxy.find(u" i__"); at != std::u16string::npos; at = proxy.find(u" i__", at + 1))
    ++descriptors;
  EXPECT_EQ(descriptors, sources.size());
  // The complex type and the element would both be called tns__Item, and two sources of one name
  // would declare the same type twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), u"$ZVExportHeader$tns__Item.srs"), 1);
  // An element whose sequence holds a single plain string gets neither a structure nor a
  // descriptor.
  EXPECT_FALSE(Contains(proxy, u"tns__One"));
}

TEST(StructureSources, CyclicTypesEndWithASchemaError) {
  // In the first document A extends B and B extends A, so collecting the base's members would not
  // end. In the second, element W refers to itself, and T reaches that loop through its member w.
  const std::string documents[] = {
      Wsdl(Schema("<xsd:complexType name='A'><xsd:complexContent><xsd:extension base='tns:B'>"
                  "<xsd:sequence><xsd:element name='a' type='xsd:int'/></xsd:sequence></xsd:extension>"
                  "</xsd:complexContent></xsd:complexType>"
                  "<xsd:complexType name='B'><xsd:complexContent><xsd:extension base='tns:A'>"
                  "<xsd:sequence><xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:extension>"
                  "</xsd:complexContent></xsd:complexType>") +
           RpcService("", "", "h")),
      Wsdl(Schema("<xsd:element name='W'><xsd:complexType><xsd:sequence><xsd:element ref='tns:W'/>"
                  "</xsd:sequence></xsd:complexType></xsd:element>"
                  "<xsd:complexType name='T'><xsd:sequence><xsd:element name='w' type='tns:W'/>"
                  "<xsd:element name='n' type='xsd:int'/></xsd:sequence></xsd:complexType>") +
           RpcService("", "", "h")),
  };
  for (const std::string& document : documents) {
    WMSOAPWSDLClient engine;
    LoadText(engine, document);
    std::vector<std::u16string> sources;
    // Starts empty, so a call that returns without a fault leaves nothing to find and the check
    // after it fails.
    std::u16string title;
    try {
      engine.GetStructDefinition(sources);
    } catch (const WMWebServicesDescFault& fault) {
      title = fault.title;
    }
    EXPECT_NE(title.find(u"Schema Error"), std::u16string::npos);
    // Cleared so that the fault of the first call cannot satisfy the check of the second. The
    // proxy is then asked of the same engine, which shows that it still reports the error after an
    // earlier one.
    title.clear();
    try {
      Proxy(engine);
    } catch (const WMWebServicesDescFault& fault) {
      title = fault.title;
    }
    EXPECT_NE(title.find(u"Schema Error"), std::u16string::npos);
  }
}

}  // namespace

namespace {

TEST(TypeDescriptors, NamespacesWithoutPrefixGetGeneratedOnes) {
  // The schema's targetNamespace has no prefix anywhere; the member's type namespace has one on
  // its element only.
  std::u16string source = ProxyOf(Wsdl(
      "<types><xsd:schema targetNamespace='urn:np'><xsd:complexType name='Point'><xsd:sequence>"
      "<xsd:element name='x' type='q:Coord' xmlns:q='urn:q'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
      "</xsd:complexType><xsd:complexType name='Bare'><xsd:sequence/></xsd:complexType></xsd:schema></types>" +
      RpcService("", "", "h")));
  // No declared prefix takes ns1 in this document, so the numbering starts at 1.
  EXPECT_TRUE(Contains(source, u"   string ns1 = \"urn:np\"\n")) << Utf8(source);
  // A complex type without members still gets a descriptor, with empty parentheses, and a variable
  // of its type.
  EXPECT_TRUE(Contains(source, u"   string __ns1__Bare = \"Bare()@ns1#NO_QUALIFIED\"\n   ns1__Bare i__ns1__Bare\n"));
  // Coord is not defined in the document, yet the member keeps its type under the prefix q that
  // its own element declares.
  EXPECT_TRUE(Contains(source, u"   string __ns1__Point = \"Point(q:Coord x,xsd:int y)@ns1#NO_QUALIFIED\"\n"
                               u"   ns1__Point i__ns1__Point\n"));
}

}  // namespace
