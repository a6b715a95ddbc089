// Names of the document as the generated sources write them: each distinct name its own
// identifier, each namespace its own prefix, and every place a name is written in agreement.
#include "QuillonIdentifiers.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

bool Contains(const std::u16string& text, const std::u16string& piece) {
  return text.find(piece) != std::u16string::npos;
}

// The names that the lines matching pattern declare (its first group), in source order.
std::vector<std::string> Declared(const std::u16string& source, const std::string& pattern) {
  // The search runs on UTF-8 because std::regex comes with traits for char and wchar_t, not for
  // char16_t. The pattern needs a capturing group: without one, each match would add an empty
  // string.
  const std::string text = Utf8(source);
  std::vector<std::string> names;
  const std::regex expression(pattern);
  // The iterator refers back to text and expression instead of copying them, so both have to be
  // named locals that outlive the loop.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// Names are lowered before they are compared, so a_b and A_B count as a repeat, as they would for
// Quillon. The loop takes copies, which leaves the caller's list unchanged. The cast to unsigned
// char matters for UTF-8 bytes above 0x7F: where char is signed they would reach std::tolower as
// negative values, which it does not accept.
bool AllDistinct(const std::vector<std::string>& names) {
  std::set<std::string> folded;
  for (std::string name : names) {
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!folded.insert(name).second)
      return false;
  }
  return true;
}

// One rpc port over operations named as given (each with the same two messages).
std::string Operations(const std::vector<std::string>& names, const std::string& input = "",
                       const std::string& schema = "", const std::string& declarations = "") {
  // The names, input and schema are pasted into the XML unescaped, so a caller passes text that is
  // already valid there. The port type and the binding are built side by side because a binding's
  // operation is matched to the port type's by name: "get item" has to stand in both with its
  // blank.
  std::string portType, binding;
  for (const std::string& name : names) {
    portType += "<operation name='" + name + "'><input message='tns:opIn'/><output message='tns:opOut'/></operation>";
    binding += "<operation name='" + name + "'><soap:operation soapAction=''/>"
               "<input><soap:body use='encoded' namespace='urn:t'/></input>"
               "<output><soap:body use='encoded' namespace='urn:t'/></output></operation>";
  }
  // The output message has no parts, so the prototypes of these documents take the subroutine
  // form, with nothing returned. The empty soapAction likewise leaves the alias without a part
  // after the namespace.
  return Wsdl(schema + "<message name='opIn'>" + input + "</message><message name='opOut'/>"
                  "<portType name='PT'>" + portType + "</portType>"
                  "<binding name='B' type='tns:PT'><soap:binding style='rpc' "
                  "transport='http://schemas.xmlsoap.org/soap/http'/>" + binding + "</binding>"
                  "<service name='S'><port name='P' binding='tns:B'><soap:address location='h'/></port></service>",
              " targetNamespace='urn:t'" + declarations);
}

// One object serves the whole table, so the rows depend on their order. A.B becomes A_B, which
// clashes with a_b when case is ignored; A_B_2 clashes with the a_b_2 given to key 2, so A_B_3 is
// the first free one. Key 1 asked again gets its first answer back instead of a new number. The
// name a_b_2 under key 4 finds its text taken and becomes a_b_2_2.
TEST(QuillonIdentifiers, DistinctNamesGetDistinctIdentifiers) {
  QuillonIdentifiers identifiers;
  // A proxy source declares a variable called endpoint itself, so a name from the document must
  // not take that identifier; key 6 is therefore moved on to endpoint_2.
  identifiers.Reserve(u"endpoint");
  const struct {
    const char16_t* key;
    const char16_t* name;
    const char16_t* identifier;
  } cases[] = {
      {u"1", u"a_b", u"a_b"},     {u"2", u"a.b", u"a_b_2"},   {u"3", u"A.B", u"A_B_3"},
      {u"1", u"a_b", u"a_b"},     {u"4", u"a_b_2", u"a_b_2_2"}, {u"5", u"type", u"ws_type"},
      {u"6", u"endpoint", u"endpoint_2"}, {u"7", u"get item", u"get_item"},
      {u"8", u"1digit", u"ws_1digit"},    {u"9", u"$a", u"ws_$a"},    {u"10", u"a$b#c-d", u"a$b#c-d"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(identifiers.Identifier(c.key, c.name), c.identifier) << Utf8(c.name);
}

TEST(ProxyNames, ABlankInAnOperationNameIsMappedAndTheOperationKept) {
  // The order of the operations decides who keeps the plain identifier: "get item" comes first and
  // takes get_item, so the operation really called get_item is moved to get_item_2. The alias
  // still carries the name from the document, which is what tells the two operations apart on the
  // wire.
  const std::u16string source =
      ProxySourceOf(Operations({"get item", "get_item", "op"}, "<part name='x' type='xsd:int'/>"));
  ASSERT_NE(source, u"false");
  // The leading line break ties the match to the start of a line, and the writer leaves two blanks
  // after subroutine, so both belong in the expected text.
  EXPECT_TRUE(Contains(source, u"\nsubroutine  get_item (long x) alias for \"get item([in] xsd:int x)@urn:t\""))
      << Utf8(source);
  EXPECT_TRUE(Contains(source, u"\nsubroutine  get_item_2 (long x) alias for \"get_item([in] xsd:int x)@urn:t\""));
  EXPECT_TRUE(Contains(source, u"\nsubroutine  op (long x) alias for \"op([in] xsd:int x)@urn:t\""));
}

// Prefixes a.b, a_b and a-b of three namespaces, each with a type T, and a prefix that is a
// reserved word.
const std::string kThreePrefixes = Operations(
    {"op"}, "<part name='p' type='a.b:T'/><part name='q' type='a_b:T'/><part name='r' type='a-b:T'/>",
    "<types><xsd:schema targetNamespace='urn:ab1'><xsd:complexType name='T'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType><xsd:simpleType name='Status.Code'><xsd:restriction base='xsd:string'>"
    "<xsd:enumeration value='on'/></xsd:restriction></xsd:simpleType></xsd:schema>"
    "<xsd:schema targetNamespace='urn:ab2'><xsd:complexType name='T'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType></xsd:schema>"
    "<xsd:schema targetNamespace='urn:ab3'><xsd:complexType name='T'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType><xsd:complexType name='T.2'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType><xsd:complexType name='T_2'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType></xsd:schema>"
    "<xsd:schema targetNamespace='urn:kw'><xsd:complexType name='K'><xsd:sequence>"
    "<xsd:element name='x' type='xsd:string'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
    "</xsd:complexType></xsd:schema></types>",
    " xmlns:a.b='urn:ab1' xmlns:a_b='urn:ab2' xmlns:a-b='urn:ab3' xmlns:type='urn:kw'");

TEST(ProxyNames, EveryNamespaceVariableAndStructureHasItsOwnIdentifier) {
  // The prefixes a.b, a_b and a-b all come down to a_b. The one that needs no change keeps its
  // text although urn:ab1 sorts before its namespace; the other two get a_b_2 and a_b_3.
  const std::u16string source = ProxySourceOf(kThreePrefixes);
  ASSERT_NE(source, u"false");
  // The pattern takes in the string variables of the whole section, not just the namespaces:
  // endpoint, BindingStyle and the descriptor constants are compared as well, so a prefix that
  // collided with one of those would also be found.
  const auto variables = Declared(source, "\n   string ([^ ]+) = ");
  EXPECT_TRUE(AllDistinct(variables)) << Utf8(source);
  const auto descriptorTypes = Declared(source, "\n   ([^ ]+) i__");
  // Six is T in three namespaces, T.2 and T_2 in urn:ab3, and K in urn:kw. Status.Code is a simple
  // type and has a constant but no i__ variable. T.2 and T_2 would share one identifier if the dot
  // were simply replaced.
  EXPECT_EQ(descriptorTypes.size(), 6u);
  EXPECT_TRUE(AllDistinct(descriptorTypes)) << Utf8(source);
  std::vector<std::string> structures;
  // at(0) throws when a source has no such line, which fails the test instead of reading past an
  // empty list.
  for (const std::u16string& structure : StructuresOf(kThreePrefixes))
    structures.push_back(Declared(structure, "global type ([^ ]+) from structure").at(0));
  EXPECT_TRUE(AllDistinct(structures));
  // The structures and the descriptors name the same types, and the prototype's parameters and
  // aliases name them and their prefixes as the variables do.
  EXPECT_EQ(std::set<std::string>(structures.begin(), structures.end()),
            std::set<std::string>(descriptorTypes.begin(), descriptorTypes.end()));
  EXPECT_TRUE(Contains(source, u"   string a_b = \"urn:ab2\"\n")) << Utf8(source);
  EXPECT_TRUE(Contains(source, u"   string a_b_2 = \"urn:ab1\"\n"));
  EXPECT_TRUE(Contains(source, u"   string a_b_3 = \"urn:ab3\"\n"));
  // Part p is declared as a.b:T. Its prefix leads to urn:ab1, whose variable is a_b_2, so both the
  // parameter type and the type inside the alias are written with a_b_2 and not with the
  // document's prefix.
  EXPECT_TRUE(Contains(source, u"subroutine  op (a_b_2__T p, a_b__T q, a_b_3__T r) alias for "
                               u"\"op([in] a_b_2:T p, [in] a_b:T q, [in] a_b_3:T r)@urn:t\""));
  EXPECT_TRUE(Contains(source, u"   string __a_b_2__T = \"T(xsd:string x,xsd:int y)@a_b_2#NO_QUALIFIED\"\n"
                               u"   a_b_2__T i__a_b_2__T\n"));
}

TEST(ProxyNames, DotsAndReservedWordsLeaveNoInvalidDeclaration) {
  // The prefix type is a reserved word, so it becomes ws_type in the variable, in the constant's
  // name and after the @ of the descriptor. These three have to agree, because the descriptor
  // refers to the namespace through the variable's name.
  const std::u16string source = ProxySourceOf(kThreePrefixes);
  EXPECT_TRUE(Contains(source, u"   string ws_type = \"urn:kw\"\n")) << Utf8(source);
  EXPECT_FALSE(Contains(source, u"string type ="));
  EXPECT_TRUE(Contains(source, u"   string __ws_type__K = \"K(xsd:string x,xsd:int y)@ws_type#NO_QUALIFIED\"\n"));
  EXPECT_TRUE(Contains(source, u"   string __a_b_2__Status_Code = \"kind=enumeration,base=xsd:string,value=('on')\"\n"));
  // The groups marked ?: do not capture, so the name stays the first group for both kinds of line,
  // "string name =" and "type i__name". Text between quotes is not looked at, since a dot may
  // stand there.
  for (const std::string& name : Declared(source, "\n   (?:string )?([^ ]+) (?:=|i__)"))
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
}

// A namespace whose prefix is declared on an inner element only, and two schemas whose
// namespaces are declared nowhere.
TEST(ProxyNames, PrefixesComeFromWhereverTheNamespaceIsDeclared) {
  // The RpcService part has no messages to speak of; it is there so that service S and port P
  // exist and a proxy is written at all.
  const std::u16string source = ProxySourceOf(Wsdl(
      "<types><xsd:schema targetNamespace='urn:in1' elementFormDefault='qualified'>"
      "<xsd:complexType name='T' xmlns:inner='urn:in1'><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
      "<xsd:element name='y' type='xsd:int'/></xsd:sequence></xsd:complexType></xsd:schema>"
      "<xsd:schema targetNamespace='urn:none1'><xsd:complexType name='T'><xsd:sequence>"
      "<xsd:element name='x' type='xsd:int'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
      "</xsd:complexType></xsd:schema>"
      "<xsd:schema targetNamespace='urn:none2'><xsd:complexType name='T'><xsd:sequence>"
      "<xsd:element name='x' type='xsd:int'/><xsd:element name='y' type='xsd:int'/></xsd:sequence>"
      "</xsd:complexType></xsd:schema></types>" +
          RpcService("", "", "h"),
      " xmlns:ns1='urn:taken'"));
  // Checked first because the text "false" would satisfy the EXPECT_FALSE at the end of this test.
  ASSERT_NE(source, u"false");
  EXPECT_TRUE(Contains(source, u"   string inner = \"urn:in1\"\n")) << Utf8(source);
  EXPECT_TRUE(Contains(source, u"   string __inner__T = \"T(xsd:int x,xsd:int y)@inner#YES_QUALIFIED\"\n"));
  // The document already uses ns1 for urn:taken, so the generated prefixes skip it: urn:none1 gets
  // ns2 and urn:none2 gets ns3. Reusing ns1 would declare one variable for two namespaces.
  EXPECT_TRUE(Contains(source, u"   string ns1 = \"urn:taken\"\n"));
  EXPECT_TRUE(Contains(source, u"   string ns2 = \"urn:none1\"\n"));
  EXPECT_TRUE(Contains(source, u"   string ns3 = \"urn:none2\"\n"));
  EXPECT_TRUE(Contains(source, u"   string __ns2__T = \"T(xsd:int x,xsd:int y)@ns2#NO_QUALIFIED\"\n"));
  // An empty prefix between the two pairs of underscores would give exactly this text.
  EXPECT_FALSE(Contains(source, u"____T"));
}

}  // namespace

namespace {

// A document/literal wrapper and a complex type whose members refer to global elements of two
// other namespaces, both named Item.
const std::string kTwoItems = Wsdl(
    "<types><xsd:schema targetNamespace='urn:o' elementFormDefault='qualified'>"
    "<xsd:element name='Item' type='xsd:string'/></xsd:schema>"
    "<xsd:schema targetNamespace='urn:p' elementFormDefault='qualified'><xsd:element name='Item' type='xsd:int'/>"
    "</xsd:schema><xsd:schema targetNamespace='urn:t' elementFormDefault='qualified'>"
    "<xsd:element name='Get'><xsd:complexType><xsd:sequence><xsd:element name='n' type='xsd:int'/>"
    "<xsd:element ref='o:Item'/><xsd:element ref='p:Item'/></xsd:sequence></xsd:complexType></xsd:element>"
    "<xsd:element name='GetResponse'><xsd:complexType><xsd:sequence><xsd:element name='r' type='xsd:int'/>"
    "<xsd:element name='s' type='xsd:int'/></xsd:sequence></xsd:complexType></xsd:element>"
    "<xsd:complexType name='Holder'><xsd:sequence><xsd:element ref='o:Item'/><xsd:element ref='p:Item'/>"
    "</xsd:sequence></xsd:complexType></xsd:schema></types>" +
        kGetService,
    " targetNamespace='urn:t' xmlns:o='urn:o' xmlns:p='urn:p'");

TEST(ProxyNames, ElementsOfOneNameInTwoNamespacesStayTwoMembersOfTheirOwnTypes) {
  WMSOAPWSDLClient engine;
  LoadText(engine, kTwoItems);
  ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P"));
  // The model keeps the element's name for both members, each with the referenced element's
  // type; their order keys tell them apart.
  std::vector<std::u16string> names, keys;
  // position carries the place from the First call to the Next calls. The second walk can reuse
  // both variables because it begins with a First call of its own.
  std::u16string name;
  int32_t position = 0;
  for (bool more = engine.GetFirstInParamName(u"op", name, position); more;
       more = engine.GetNextInParamName(u"op", name, position))
    names.push_back(name);
  // Three members give two names here, as the shared name is listed once; a caller that needs
  // every member has to walk the keys instead.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Item", u"n"}));
  for (bool more = engine.GetFirstInPartKey(u"op", name, position); more;
       more = engine.GetNextInPartKey(u"op", name, position))
    keys.push_back(name);
  // A key has one more z for each member before it: n is first with z_n, then zz_Item and
  // zzz_Item. Since "_" sorts before "z", the text order of the keys is the order of the members.
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"z_n", u"zz_Item", u"zzz_Item"}));
  std::u16string type, ns;
  ASSERT_TRUE(engine.GetInputMsgOrderedPartType(u"op", u"zz_Item", type, ns));
  EXPECT_EQ(type + u" " + ns, u"string http://www.w3.org/2001/XMLSchema");
  ASSERT_TRUE(engine.GetInputMsgOrderedPartType(u"op", u"zzz_Item", type, ns));
  EXPECT_EQ(type + u" " + ns, u"int http://www.w3.org/2001/XMLSchema");

  // Only the Quillon identifier of the second changes; its alias names the element.
  const std::u16string source = ProxySourceOf(kTwoItems);
  // The last member of the response, s, becomes the return value, which makes this a function of
  // type long, while r stays a REF parameter.
  EXPECT_TRUE(Contains(source, u"function long op (long n, string Item, long Item_2, REF long r) alias for "
                               u"\"op([in] xsd:int n, [in] xsd:string Item, [in] xsd:int Item, [out] xsd:int r)"))
      << Utf8(source);
  // The descriptor keeps the element names, member by member.
  EXPECT_TRUE(Contains(source, u"\"Holder(xsd:string Item,xsd:int Item)@tns#YES_QUALIFIED\""));
  // The member check sits inside an if, so without this flag the test would pass even when no
  // structure for Holder was written.
  bool holder = false;
  for (const std::u16string& structure : StructuresOf(kTwoItems))
    if (Contains(structure, u"global type tns__Holder from structure\n")) {
      holder = true;
      EXPECT_TRUE(Contains(structure, u"   string Item\n   long Item_2\nend type\n")) << Utf8(structure);
    }
  EXPECT_TRUE(holder);
}

// Quillon compares identifiers without regard to case: the parameters of one prototype get
// distinct identifiers by the rule of structure members, while each alias keeps the part's own
// name; a part of one name and type in the input and the output stays one REF parameter.
TEST(ProxyNames, ParametersOfOnePrototypeGetDistinctIdentifiers) {
  // In the first row a_b keeps its text, a.b becomes a_b_2, and A_B clashes with both when case is
  // ignored and ends as A_B_3. In Swap, X. takes X_, so the output part X_ moves to X__2. In the
  // last row the request's Item is a string and the response's an int, so they are two parameters
  // and the second becomes Item_3.
  const struct {
    const char* document;
    const char16_t* prototype;
  } cases[] = {
      {"rpc-parameters.wsdl",
       u"function long Op (long a_b, string a_b_2, double A_B_3) alias for \"Op([in] xsd:int a_b, "
       u"[in] xsd:string a.b, [in] xsd:double A_B) return xsd:int return@urn:t\""},
      {"rpc-parameters.wsdl",
       u"function long Swap (string X_, REF long x, REF long X__2) alias for \"Swap([in] xsd:string X., "
       u"[in, out] xsd:int x, [out] xsd:int X_) return xsd:int return@urn:t\""},
      {"wrapped-parameters.wsdl",
       u"function long op (string Item, double item_2, REF long Item_3) alias for \"op([in] xsd:string Item, "
       u"[in] xsd:double item, [out] xsd:int Item) return xsd:int count@op@op*Get*urn:t\""},
  };
  for (const auto& c : cases) {
    const std::u16string source = FixtureProxySource(std::string("names/") + c.document);
    // The line breaks on both sides make the whole line match, so nothing may follow the alias
    // unnoticed.
    EXPECT_TRUE(Contains(source, std::u16string(u"\n") + c.prototype + u"\n")) << c.document << "\n" << Utf8(source);
  }
}

}  // namespace

namespace {

// The prefix of an imported schema's namespace comes from inside the imported document; a
// schema namespace that no document gives a prefix gets a generated one.
TEST(ProxyNames, AnImportedSchemaKeepsThePrefixItDeclares) {
  // Both namespaces have a type Point with different members. Their prefixes are all that
  // separates the two constants, so a lost prefix would make them collide.
  const std::u16string source = FixtureProxySource("content/declared-inside.wsdl");
  EXPECT_TRUE(Contains(source, u"   string in = \"urn:inside\"\n")) << Utf8(source);
  EXPECT_TRUE(Contains(source, u"   string ns1 = \"urn:nowhere\"\n"));
  EXPECT_TRUE(Contains(source, u"   string __in__Point = \"Point(xsd:int x,xsd:int y)@in#YES_QUALIFIED\"\n"));
  EXPECT_TRUE(Contains(source, u"   string __ns1__Point = \"Point(xsd:string a,xsd:string b)@ns1#NO_QUALIFIED\"\n"));
}

}  // namespace
