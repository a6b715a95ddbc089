// Schema constructs that the Quillon forms can or cannot say: what can be said is generated and
// named consistently, and what cannot affects only the structure or operation that uses it.
#include "WebServicesDescFault.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

namespace {

bool Contains(const std::u16string& text, const std::u16string& piece) {
  return text.find(piece) != std::u16string::npos;
}

bool AnyContains(const std::vector<std::u16string>& texts, const std::u16string& piece) {
  for (const std::u16string& text : texts)
    if (Contains(text, piece))
      return true;
  return false;
}

// Two rpc operations: "op" over the given input parts and "other" over one int.
std::string TwoOperations(const std::string& schema, const std::string& input) {
  std::string binding;
  for (const char* name : {"op", "other"})
    binding += std::string("<operation name='") + name + "'><soap:operation soapAction=''/>"
               "<input><soap:body use='encoded' namespace='urn:t'/></input>"
               "<output><soap:body use='encoded' namespace='urn:t'/></output></operation>";
  return Wsdl(Schema(schema) + "<message name='opIn'>" + input + "</message><message name='opOut'/>"
              "<message name='otherIn'><part name='z' type='xsd:int'/></message>"
              "<portType name='PT'><operation name='op'><input message='tns:opIn'/><output message='tns:opOut'/>"
              "</operation><operation name='other'><input message='tns:otherIn'/>"
              "<output message='tns:opOut'/></operation></portType>"
              "<binding name='B' type='tns:PT'><soap:binding style='rpc' "
              "transport='http://schemas.xmlsoap.org/soap/http'/>" + binding + "</binding>"
              "<service name='S'><port name='P' binding='tns:B'><soap:address location='h'/></port></service>",
              " targetNamespace='urn:t'");
}

std::string EncodedArray(const std::string& name, const std::string& arrayType) {
  return "<xsd:complexType name='" + name + "'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
         "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='" + arrayType +
         "'/></xsd:restriction></xsd:complexContent></xsd:complexType>";
}

const std::string kPair = "<xsd:sequence><xsd:element name='a' type='xsd:int'/><xsd:element name='b' "
                          "type='xsd:string'/></xsd:sequence>";

// A wrapper element whose member is an unbounded anonymous structure: the parameter names the
// structure the sources define.
TEST(ContentModels, AnInlineArrayInAWrapperNamesTheGeneratedStructure) {
  const std::string document = Wsdl(
      Schema("<xsd:element name='Get'><xsd:complexType><xsd:sequence><xsd:element name='n' type='xsd:int'/>"
             "<xsd:element name='x' maxOccurs='unbounded'><xsd:complexType>" + kPair +
                 "</xsd:complexType></xsd:element></xsd:sequence></xsd:complexType></xsd:element>"
                 "<xsd:element name='GetResponse'><xsd:complexType><xsd:sequence>"
                 "<xsd:element name='r' type='xsd:int'/></xsd:sequence></xsd:complexType></xsd:element>",
             " elementFormDefault='qualified'") +
      kGetService,
      " targetNamespace='urn:t'");
  const std::u16string source = ProxySourceOf(document);
  EXPECT_TRUE(Contains(source, u"function long op (long n, tns__Get__x x[]) alias for \"op([in] xsd:int n, [in] "
                               u"tns:Get__x[XMLElementName=tns:Get__x] x)"))
      << Utf8(source);
  bool defined = false;
  for (const std::u16string& structure : StructuresOf(document))
    defined = defined || Contains(structure, u"global type tns__Get__x from structure\n");
  EXPECT_TRUE(defined);
}

// A structure with a member of a type that has no Quillon form: that structure and what uses
// it are left out, everything else is written.
TEST(ContentModels, ATypeThatCannotBeWrittenAffectsOnlyWhatUsesIt) {
  const std::string document = TwoOperations(
      "<xsd:complexType name='Used'>" + kPair + "</xsd:complexType>"
      "<xsd:complexType name='Odd'><xsd:sequence><xsd:element name='a' type='xsd:anyType'/>"
      "<xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='HoldsOdd'><xsd:sequence><xsd:element name='o' type='tns:Odd'/>"
      "<xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:complexType>",
      "<part name='u' type='tns:HoldsOdd'/>");
  const std::vector<std::u16string> structures = StructuresOf(document);
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_TRUE(Contains(structures[0], u"global type tns__Used from structure\n"));
  const std::u16string source = ProxySourceOf(document);
  ASSERT_NE(source, u"false");
  EXPECT_TRUE(Contains(source, u"   tns__Used i__tns__Used\n")) << Utf8(source);
  EXPECT_FALSE(Contains(source, u"i__tns__Odd"));
  EXPECT_FALSE(Contains(source, u"i__tns__HoldsOdd"));
  // The operation over it is left out with a line that says why; the other stays.
  EXPECT_TRUE(Contains(source, u"\n// Operation 'op' left out: ")) << Utf8(source);
  EXPECT_FALSE(Contains(source, u"subroutine  op ("));
  EXPECT_TRUE(Contains(source, u"\nsubroutine  other (long z) alias for"));
}

// An array of arrays, written inline or through a named array type, takes the nested array form;
// a two-dimensional array is declared in the array form, its dimensions carried by the alias.
TEST(ContentModels, ArraysOfArraysAndTwoDimensionalArraysTakeTheArrayForms) {
  const std::string schema = EncodedArray("Strings", "xsd:string[]") + EncodedArray("Jagged", "xsd:string[][]") +
                             EncodedArray("OfStrings", "tns:Strings[]") + EncodedArray("Grid", "xsd:double[,]") +
                             EncodedArray("Cubes", "xsd:int[,][]");
  const struct {
    const char* part;
    const char16_t* expected;
  } cases[] = {
      {"<part name='m' type='tns:Jagged'/>", u"subroutine  op (string  [ ] m[ ]) alias for"},
      {"<part name='m' type='tns:OfStrings'/>", u"subroutine  op (string  [ ] m[ ]) alias for"},
      {"<part name='m' type='tns:Strings'/>", u"subroutine  op (string  m[ ]) alias for"},
      {"<part name='m' type='tns:Grid'/>",
       u"subroutine  op (double  m[ ]) alias for \"op([in] xsd:double[SoapElementName=xsd:double]"
       u"[SoapElementName=xsd:double] m)@urn:t\""},
      // An array of two-dimensional arrays: the item's brackets stay whole in the alias.
      {"<part name='m' type='tns:Cubes'/>",
       u"subroutine  op (long  [ ] m[ ]) alias for \"op([in] xsd:int[,][SoapElementName=xsd:int[,]] m)@urn:t\""},
  };
  for (const auto& c : cases) {
    const std::u16string source = ProxySourceOf(TwoOperations(schema, c.part));
    ASSERT_NE(source, u"false") << c.part;
    EXPECT_TRUE(Contains(source, u"\nsubroutine  other (long z) alias for")) << c.part;
    EXPECT_TRUE(Contains(source, std::u16string(u"\n") + c.expected)) << c.part << "\n" << Utf8(source);
  }
}

// A choice (or sequence) that repeats makes each of its members an array.
TEST(ContentModels, ARepeatedChoiceMakesItsMembersArrays) {
  const std::string document = TwoOperations(
      "<xsd:complexType name='C'><xsd:choice maxOccurs='unbounded'><xsd:element name='p' type='xsd:int'/>"
      "<xsd:sequence><xsd:element name='q' type='xsd:string'/><xsd:element name='r' type='xsd:int'/></xsd:sequence>"
      "</xsd:choice></xsd:complexType>"
      "<xsd:complexType name='Once'><xsd:choice maxOccurs='1'><xsd:element name='p' type='xsd:int'/>"
      "<xsd:element name='q' type='xsd:string'/></xsd:choice></xsd:complexType>",
      "<part name='c' type='tns:C'/>");
  const std::vector<std::u16string> structures = StructuresOf(document);
  ASSERT_EQ(structures.size(), 2u);
  EXPECT_EQ(structures[0], u"$ZVExportHeader$tns__C.srs\nglobal type tns__C from structure\n   long p[]\n"
                           u"   string q[]\n   long r[]\nend type\n");
  EXPECT_EQ(structures[1], u"$ZVExportHeader$tns__Once.srs\nglobal type tns__Once from structure\n   long p\n"
                           u"   string q\nend type\n");
  EXPECT_TRUE(Contains(ProxySourceOf(document),
                       u"\"C(xsd:int[XMLElementName] p,xsd:string[XMLElementName] q,xsd:int[XMLElementName] r)@"));
}

// A model group reference stands for the group's particles where it stands, with the group's
// attribute group beside it; a repeated reference makes them arrays.
TEST(ContentModels, ModelGroupReferencesAreMembers) {
  WMSOAPWSDLClient engine;
  ASSERT_TRUE(engine.LoadWSDL("file://" ZV_TEST_SOURCE_DIR "/fixtures/content/groups.wsdl"));
  std::vector<std::u16string> structures;
  ASSERT_TRUE(engine.GetStructDefinition(structures));
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_EQ(structures[0], u"$ZVExportHeader$tns__T.srs\nglobal type tns__T from structure\n   long x\n"
                           u"   long a\n   string b\n   string at\nend type\n");
  ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P"));
  std::u16string source;
  ASSERT_TRUE(engine.GetDescription(u"n_p", source));
  EXPECT_TRUE(Contains(source, u"\"T(xsd:int x,xsd:int a,xsd:string b,xsd:string at)@tns#YES_QUALIFIED\""))
      << Utf8(source);

  const std::string repeated = TwoOperations(
      "<xsd:group name='G'>" + kPair + "</xsd:group><xsd:complexType name='R'><xsd:sequence>"
      "<xsd:group ref='tns:G' maxOccurs='unbounded'/><xsd:group ref='tns:G' minOccurs='0'/></xsd:sequence>"
      "</xsd:complexType>",
      "<part name='r' type='tns:R'/>");
  const std::vector<std::u16string> arrays = StructuresOf(repeated);
  ASSERT_EQ(arrays.size(), 1u);
  EXPECT_EQ(arrays[0], u"$ZVExportHeader$tns__R.srs\nglobal type tns__R from structure\n   long a[]\n"
                       u"   string b[]\n   long a_2\n   string b_2\nend type\n");
}

// A model group reference that is the whole content of a type, of an extension or of a
// restriction, or that stands beside attributes, brings its members like one inside a sequence;
// the parts of those types stay in the prototype.
TEST(ContentModels, AGroupReferenceAsTheWholeContentIsMembers) {
  const std::vector<std::u16string> structures = FixtureStructures("content/group-content.wsdl");
  for (const char16_t* structure : {
           u"global type tns__Derived from structure\n   long b\n   long extra1\n   string extra2\nend type\n",
           u"global type tns__Direct from structure\n   long p1\n   string p2\nend type\n",
           u"global type tns__Marked from structure\n   long p1\n   string p2\n   string mark\nend type\n",
           u"global type tns__Narrowed from structure\n   long p1\n   string p2\nend type\n"})
    EXPECT_TRUE(AnyContains(structures, structure)) << Utf8(structure);
  const std::u16string source = FixtureProxySource("content/group-content.wsdl");
  EXPECT_TRUE(Contains(source, u"function long op (tns__Derived derived, tns__Direct direct, tns__Marked marked, "
                               u"tns__Narrowed narrowed) alias for"))
      << Utf8(source);
  EXPECT_TRUE(Contains(source, u"\"Derived(xsd:int b,xsd:int extra1,xsd:string extra2)@tns#YES_QUALIFIED\""));
  EXPECT_TRUE(Contains(source, u"\"Marked(xsd:int p1,xsd:string p2,xsd:string mark)@tns#YES_QUALIFIED\""));
  EXPECT_TRUE(Contains(source, u"\"Narrowed(xsd:int p1,xsd:string p2)@tns#YES_QUALIFIED\""));

  // An extension of such a restriction starts from the restriction's members.
  const std::string widened = TwoOperations(
      "<xsd:complexType name='Base'>" + kPair + "</xsd:complexType><xsd:complexType name='Narrowed'>"
      "<xsd:complexContent><xsd:restriction base='tns:Base'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "</xsd:sequence></xsd:restriction></xsd:complexContent></xsd:complexType><xsd:complexType name='Widened'>"
      "<xsd:complexContent><xsd:extension base='tns:Narrowed'><xsd:sequence><xsd:element name='c' type='xsd:int'/>"
      "</xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>",
      "<part name='w' type='tns:Widened'/>");
  EXPECT_TRUE(AnyContains(StructuresOf(widened),
                          u"global type tns__Widened from structure\n   long a\n   long c\nend type\n"));
  EXPECT_TRUE(Contains(ProxySourceOf(widened), u"\"Widened(xsd:int a,xsd:int c)@tns#NO_QUALIFIED\""));
}

// A wrapped request member that is an inline list wrapper around a repeated structure is one
// array parameter named by the wrapper, as the structure of the same element declares it.
TEST(ContentModels, AnInlineListWrapperIsTheArrayParameter) {
  const std::u16string source = FixtureProxySource("content/list-wrapper.wsdl");
  EXPECT_TRUE(Contains(source, u"\nfunction long Find (string key, tns__Rec list[]) alias for \"Find([in] xsd:string key, "
                               u"[in] tns:Rec[XMLElementName=tns:Rec] list) return xsd:int r@Find@Find*Find*urn:t\"\n"))
      << Utf8(source);
  EXPECT_TRUE(Contains(source, u"\"Find(xsd:string key,tns:Rec[XMLElementName] list)@tns#YES_QUALIFIED\""));
  EXPECT_TRUE(AnyContains(FixtureStructures("content/list-wrapper.wsdl"),
                          u"global type tns__Find from structure\n   string key\n   tns__Rec list[]\nend type\n"));
}

// An unused group definition changes nothing; a reference that cannot be bound is a schema
// fault that names the group, never members silently missing.
TEST(ContentModels, ModelGroupFaultsNameTheGroup) {
  const std::string groups = "<xsd:group name='G'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
                             "<xsd:group ref='tns:H'/></xsd:sequence></xsd:group>"
                             "<xsd:group name='H'><xsd:choice><xsd:group ref='tns:G'/></xsd:choice></xsd:group>";
  const struct {
    std::string type;
    const char16_t* fault;  // empty: the document loads
  } cases[] = {
      {"<xsd:group name='Unused'><xsd:sequence><xsd:element name='u' type='xsd:int'/></xsd:sequence></xsd:group>"
       "<xsd:complexType name='T'>", u""},
      {"<xsd:complexType name='T'><xsd:sequence><xsd:group ref='tns:Nowhere'/></xsd:sequence>",
       u"The model group 'Nowhere' is not declared."},
      {"<xsd:group name='A'><xsd:sequence><xsd:element name='e'><xsd:complexType/></xsd:element></xsd:sequence>"
       "</xsd:group><xsd:complexType name='T'><xsd:sequence><xsd:group ref='tns:A' maxOccurs='2'/></xsd:sequence>",
       u"The repeated model group 'A' holds the element 'e' of an anonymous type, which has no array member form."},
      {groups + "<xsd:complexType name='T'>", u"The model group 'G' refers to itself."},
  };
  for (const auto& c : cases) {
    const std::string document =
        TwoOperations(c.type + "<xsd:sequence><xsd:element name='x' type='xsd:int'/></xsd:sequence>"
                                            "</xsd:complexType>",
                      "<part name='z' type='xsd:int'/>");
    std::u16string fault;
    try {
      WMSOAPWSDLClient engine;
      LoadText(engine, document);
    } catch (const WMWebServicesDescFault& caught) {
      fault = caught.title + u" / " + caught.message;
    }
    EXPECT_EQ(fault, *c.fault ? std::u16string(u"WSDL Schema Error / ") + c.fault : u"") << c.type;
  }
}

// The attributes of a referenced attribute group (defined after its use, and nesting another)
// are members like the type's own, in the structure and its descriptor alike.
TEST(ContentModels, AttributeGroupReferencesAreMembers) {
  const std::string document = TwoOperations(
      "<xsd:complexType name='T'><xsd:sequence><xsd:element name='x' type='xsd:int'/></xsd:sequence>"
      "<xsd:attribute name='own' type='xsd:int'/><xsd:attributeGroup ref='tns:AG'/></xsd:complexType>"
      "<xsd:complexType name='E'><xsd:complexContent><xsd:extension base='tns:T'><xsd:sequence>"
      "<xsd:element name='y' type='xsd:int'/></xsd:sequence><xsd:attributeGroup ref='tns:Inner'/>"
      "</xsd:extension></xsd:complexContent></xsd:complexType>"
      "<xsd:attributeGroup name='AG'><xsd:attribute name='at' type='xsd:string'/>"
      "<xsd:attributeGroup ref='tns:Inner'/></xsd:attributeGroup>"
      "<xsd:attributeGroup name='Inner'><xsd:attribute name='deep' type='xsd:boolean'/></xsd:attributeGroup>",
      "<part name='t' type='tns:T'/>");
  const std::vector<std::u16string> structures = StructuresOf(document);
  ASSERT_EQ(structures.size(), 2u);
  EXPECT_EQ(structures[0], u"$ZVExportHeader$tns__E.srs\nglobal type tns__E from structure\n   long x\n"
                           u"   long own\n   string at\n   boolean deep\n   long y\n   boolean deep_2\nend type\n");
  EXPECT_EQ(structures[1], u"$ZVExportHeader$tns__T.srs\nglobal type tns__T from structure\n   long x\n"
                           u"   long own\n   string at\n   boolean deep\nend type\n");
  EXPECT_TRUE(Contains(ProxySourceOf(document),
                       u"\"T(xsd:int x,xsd:int own,xsd:string at,xsd:boolean deep)@tns#NO_QUALIFIED\""));
}

}  // namespace
