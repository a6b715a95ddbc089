/*
 * Checks the model that parsing builds from the schema and message sections of a WSDL document.
 * The tests wrap small schema texts in a full document, parse them and look at the result:
 * declarations, flattened content models, expanded groups, array attributes, enumerations and the
 * classification of types. Others compare the exact fault text of documents that must be refused.
 * The last test asks similar questions of a fixture file. References and pointers taken from a
 * description point into it, so each test keeps the description in a local variable while it
 * looks.
 */
#include "Namespaces.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

const std::u16string kXsd = kXMLSchema2001NS;

// A document with one schema of targetNamespace urn:t holding body.
std::unique_ptr<WMSOAPWSDLDesc> WithSchema(const std::string& body, const std::string& attributes = "") {
  return ParseText(Wsdl(Schema(body, attributes)));
}

// The result lives inside the description, which must outlive it. The document needs at least one
// schema, since the look-up returns null when there is none and the result is dereferenced here.
const WMSchemaHandler& SchemaOf(const WMSOAPWSDLDesc& description) {
  return *description.definitions.types.FindSchema(u"urn:t");
}

WMQName Pair(const std::u16string& name, const std::u16string& ns) { return {name, ns}; }

}  // namespace

TEST(SchemaModel, TopLevelDeclarations) {
  // Holds three schema elements, two of them for urn:t, and two complex types of the same name, so
  // both merging and duplicates are covered.
  auto description = ParseText(Wsdl(
      Schema("<xsd:complexType name='Address'><xsd:sequence><xsd:element name='first' type='xsd:string'/>"
             "</xsd:sequence></xsd:complexType>"
             "<xsd:complexType name='Address'><xsd:sequence><xsd:element name='second' type='xsd:string'/>"
             "</xsd:sequence></xsd:complexType>"
             "<xsd:element name='Order'/><xsd:annotation><xsd:documentation>x</xsd:documentation></xsd:annotation>"
             "<xsd:import namespace='urn:elsewhere'/>",
             " elementFormDefault='Qualified'") +
      "<types><xsd:schema targetNamespace='urn:t'><xsd:simpleType name='Late'/></xsd:schema>"
      "<xsd:schema targetNamespace='urn:u'/></types>"));
  const WMTypesHandler& types = description->definitions.types;
  ASSERT_EQ(types.schemas.size(), 2u);  // the two schemas of urn:t became one
  const WMSchemaHandler& schema = SchemaOf(*description);
  // Late stands in the second schema of urn:t, so merging has to keep what both contain.
  EXPECT_NE(schema.FindSimpleType(u"Late"), nullptr);
  // Of two types with the same name the first stays. The namespace passed here matches nothing and
  // the type is still found, whereas the element look-up below does return null for a namespace
  // other than the schema's own.
  EXPECT_EQ(schema.FindComplexType(u"Address", u"urn:any")->particles.GetElements().front()->name, u"first");
  EXPECT_EQ(schema.FindElement(u"Order", u"urn:u"), nullptr);
  ASSERT_NE(schema.FindTopLevelElement(u"Order"), nullptr);
  const WMTypeElementHandler& order = *schema.FindTopLevelElement(u"Order");
  // An element without a type attribute gets the target namespace but an empty type name, so the
  // empty name is what tells that no type was given.
  EXPECT_EQ(order.typeNamespace, u"urn:t");
  EXPECT_EQ(order.typeLocalName, u"");
  // The document says Qualified with a capital Q, and that does not count as qualified.
  EXPECT_FALSE(schema.IsElementFormQualified());
  // The prefix is declared on the definitions element, outside the schema, and still has to be
  // known inside it.
  EXPECT_EQ(schema.namespaceDeclarations.at(u"tns"), u"urn:t");
  EXPECT_EQ(types.FindSchema(u"urn:unknown"), &schema);  // the smallest targetNamespace
  EXPECT_EQ(types.GetSchemaTargetNamespace(u"urn:unknown"), u"urn:t");
  // With no schema at all there is nothing to fall back on, so the same look-up gives null.
  WMTypesHandler empty;
  EXPECT_EQ(empty.FindSchema(u"urn:t"), nullptr);
}

TEST(SchemaModel, Faults) {
  struct Case { std::string body; const char16_t* message; };
  // The prefix q is declared nowhere in the wrapper, which makes each q: name unresolvable. The
  // messages are compared whole, so final full stops and capitals matter: some end in a full stop
  // and others do not. A document that parses yields an empty message and fails its case.
  const Case cases[] = {
      {"<types><xsd:schema/></types>", u"Required attribute 'targetNamespace' missing on element: 'schema'"},
      {Schema("<xsd:element/>"), u"Required attribute 'name' missing on element: 'element'."},
      {Schema("<xsd:complexType/>"), u"Required attribute 'name' missing on element: 'complexType'."},
      {Schema("<xsd:simpleType/>"), u"Required attribute 'name' missing on element: 'simpleType'."},
      {Schema("<xsd:element name='e' type='q:t'/>"),
       u"Unresolvable namespace for attribute 'type' on element: 'element'"},
      {Schema("<xsd:complexType name='c'><xsd:sequence><xsd:element/></xsd:sequence></xsd:complexType>"),
       u"Required attribute 'name' or 'ref' missing on element: 'element'."},
      {Schema("<xsd:complexType name='c'><xsd:sequence><xsd:element ref='q:r'/></xsd:sequence></xsd:complexType>"),
       u"Unresolvable namespace for attribute 'ref' on element: 'element'"},
      {Schema("<xsd:complexType name='c'><xsd:attribute name='a' type='q:t'/></xsd:complexType>"),
       u"Unresolvable namespace for attribute 'type' on element: 'Attribute'"},
      {Schema("<xsd:complexType name='c'><xsd:complexContent><xsd:restriction base='q:b'/>"
              "</xsd:complexContent></xsd:complexType>"),
       u"Unresolvable namespace for attribute 'base' on element: 'restriction'"},
      {Schema("<xsd:complexType name='c'><xsd:complexContent><xsd:extension base='q:b'/>"
              "</xsd:complexContent></xsd:complexType>"),
       u"Unresolvable namespace for attribute 'base' on element: 'extension'"},
      {Schema("<xsd:complexType name='c'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
              "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='q:Row[]'/></xsd:restriction>"
              "</xsd:complexContent></xsd:complexType>"),
       u"Unresolvable namespace for attribute 'arrayType' on element: 'attribute'"},
      {Schema("<xsd:simpleType name='s'><xsd:restriction base='xsd:string'><xsd:enumeration/>"
              "</xsd:restriction></xsd:simpleType>"),
       u"Required attribute 'value' missing on element: 'enumeration'."},
      {Schema("<xsd:simpleType name='s' base='q:x'/>"),
       u"Unresolvable namespace for attribute 'base' on element: 'simpleType'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFault(Wsdl(c.body)), c.message) << c.body;
  // An attribute with neither ref nor name stays empty and raises nothing.
  EXPECT_EQ(ParseFault(Wsdl(Schema("<xsd:complexType name='c'><xsd:attribute/></xsd:complexType>"))), u"");
}

TEST(SchemaModel, ParticlesAndDerivation) {
  auto description = WithSchema(
      "<xsd:complexType name='Flat'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "<xsd:sequence><xsd:element name='b' type='xsd:int'/></xsd:sequence>"
      "<xsd:choice><xsd:element name='chosen' type='xsd:int'/></xsd:choice>"
      "<xsd:element name='c' type='xsd:int' maxOccurs='unbounded'/><xsd:any/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='Choice'><xsd:choice><xsd:element name='x' type='xsd:int'/></xsd:choice></xsd:complexType>"
      "<xsd:complexType name='Both'><xsd:sequence><xsd:element name='n' ref='tns:r' type='xsd:int'/>"
      "</xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='Simple'><xsd:simpleContent><xsd:extension base='xsd:string'/></xsd:simpleContent>"
      "</xsd:complexType>");
  const WMSchemaHandler& schema = SchemaOf(*description);
  std::vector<std::u16string> names;
  for (const WMSchemaElemHandler* element : schema.FindComplexType(u"Flat")->particles.GetElements())
    names.push_back(element->name);
  // Document order, nested sequences and choices where they stand.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"chosen", u"c"}));
  // An absent maxOccurs reads as 1. The value is kept as text, which lets unbounded stand beside
  // numbers.
  const WMSchemaElemHandler& a = *schema.FindComplexType(u"Flat")->particles.GetElements()[0];
  EXPECT_EQ(a.maxOccurs, u"1");
  EXPECT_EQ(schema.FindComplexType(u"Flat")->particles.GetElements()[3]->maxOccurs, u"unbounded");
  // A wildcard has no name of its own and reports itself as any in the empty namespace.
  EXPECT_EQ(schema.FindComplexType(u"Flat")->particles.GetAnys().front()->GetTypeQName(), Pair(u"any", u""));
  EXPECT_EQ(schema.FindComplexType(u"Choice")->particles.GetElements().size(), 1u);
  // This element carries both name and ref. The name wins, and the element does not count as a
  // reference.
  const WMSchemaElemHandler& both = *schema.FindComplexType(u"Both")->particles.GetElements()[0];
  EXPECT_FALSE(both.byReference);
  EXPECT_EQ(both.name, u"n");
  const WMSchemaComplexTypeHandler& simple = *schema.FindComplexType(u"Simple");
  // A simpleContent extension fills the same derivation fields that a complexContent one does.
  EXPECT_TRUE(simple.derivedContent);
  EXPECT_TRUE(simple.derivation->IsExtension());
}

TEST(SchemaModel, ContentModelsKeepDocumentOrder) {
  auto description = WithSchema(
      "<xsd:complexType name='Deep'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "<xsd:sequence><xsd:element name='b' type='xsd:int'/><xsd:any/>"
      "<xsd:choice><xsd:element name='c' type='xsd:int'/><xsd:element name='d' type='xsd:int'/></xsd:choice>"
      "</xsd:sequence><xsd:element name='e' type='xsd:int'/><xsd:any namespace='##other'/></xsd:sequence>"
      "</xsd:complexType>");
  // Elements and wildcards are kept in two lists, each in document order across all nesting
  // levels. How the two interleave, such as the wildcard between b and c, cannot be read from the
  // lists.
  const WMSequenceHandler& particles = SchemaOf(*description).FindComplexType(u"Deep")->particles;
  std::vector<std::u16string> names;
  for (const WMSchemaElemHandler* element : particles.GetElements())
    names.push_back(element->name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
  // Stops the test if a wildcard is missing, because the next line indexes the second one. That is
  // the outer wildcard, which follows the nested one in the document.
  ASSERT_EQ(particles.GetAnys().size(), 2u);
  EXPECT_EQ(particles.GetAnys()[1]->namespaceAttr, u"##other");
}

// Names of the members a type lists, each with its maxOccurs.
std::vector<std::u16string> MemberNames(const WMSchemaComplexTypeHandler& type) {
  std::vector<std::u16string> names;
  for (const WMSchemaElemHandler* element : type.particles.GetElements())
    names.push_back(element->name + u":" + element->maxOccurs);
  return names;
}

TEST(SchemaModel, ModelGroupReferencesStandForTheirParticles) {
  // Defined after its use, referring to a second group, once plain and once repeated.
  auto description = WithSchema(
      "<xsd:complexType name='R'><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
      "<xsd:group ref='tns:G'/><xsd:choice maxOccurs='3'><xsd:group ref='tns:H'/></xsd:choice>"
      "<xsd:group ref='tns:G' maxOccurs='unbounded'/><xsd:any/></xsd:sequence></xsd:complexType>"
      "<xsd:group name='G'><xsd:sequence><xsd:element name='a' type='xsd:int'/><xsd:group ref='tns:H'/>"
      "</xsd:sequence></xsd:group>"
      "<xsd:group name='H'><xsd:choice><xsd:element name='b' type='xsd:string'/><xsd:any/></xsd:choice>"
      "</xsd:group>");
  const WMSchemaComplexTypeHandler& type = *SchemaOf(*description).FindComplexType(u"R");
  // Traced in order: x stands alone; the plain reference to G gives a, and b through H. The choice
  // may occur three times, so b from H is marked unbounded, not 3. The repeated reference to G
  // marks both a and b unbounded, with the repetition passing down through the inner reference to
  // H.
  EXPECT_EQ(MemberNames(type), (std::vector<std::u16string>{u"x:1", u"a:1", u"b:1", u"b:unbounded", u"a:unbounded",
                                                            u"b:unbounded"}));
  // H brings one wildcard at each of its three uses, twice through G and once in the choice, and
  // the type's own wildcard is the fourth.
  ASSERT_EQ(type.particles.GetAnys().size(), 4u);
  EXPECT_EQ(type.particles.GetAnys()[0]->maxOccurs, u"1");
  EXPECT_EQ(type.particles.GetAnys()[1]->maxOccurs, u"unbounded");
  // The group itself is unchanged by the repeated reference.
  EXPECT_EQ(type.particles.GetElements()[1]->maxOccurs, u"1");
}

TEST(SchemaModel, ModelGroupReferenceFaultsNameTheGroup) {
  struct Case { const char* schema; const char16_t* fault; };
  // The first case is a loop over two groups, G to H and back, entered from a type. The second is
  // a group naming itself with no type using it, so the check cannot depend on use. The third
  // names a group that does not exist. Messages give the local name without its prefix.
  const Case cases[] = {
      {"<xsd:group name='G'><xsd:sequence><xsd:group ref='tns:H'/></xsd:sequence></xsd:group>"
       "<xsd:group name='H'><xsd:choice><xsd:group ref='tns:G'/></xsd:choice></xsd:group>"
       "<xsd:complexType name='R'><xsd:sequence><xsd:group ref='tns:G'/></xsd:sequence></xsd:complexType>",
       u"The model group 'G' refers to itself."},
      {"<xsd:group name='G'><xsd:sequence><xsd:group ref='tns:G'/></xsd:sequence></xsd:group>",
       u"The model group 'G' refers to itself."},
      {"<xsd:complexType name='R'><xsd:sequence><xsd:group ref='tns:Missing'/></xsd:sequence></xsd:complexType>",
       u"The model group 'Missing' is not declared."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFault(Wsdl(Schema(c.schema))), c.fault) << c.schema;
}

TEST(SchemaModel, ArrayTypeAttribute) {
  struct Case { const char* value; const char16_t* item; const char16_t* ns; const char16_t* suffix; const char16_t* dims; };
  // The value is split into item name, bracket suffix and the text between the brackets. Empty
  // brackets give a single space as dimension text, while a value without brackets gives empty
  // text, so the two can be told apart. A comma stands for a second dimension, and a number such
  // as 5 is kept as text.
  const Case cases[] = {
      {"xsd:string[]", u"string", kXMLSchema2001NS, u"[]", u" "},
      {"tns:Row[,]", u"Row", u"urn:t", u"[,]", u","},
      {"xsd:int[5]", u"int", kXMLSchema2001NS, u"[5]", u"5"},
      {"xsd:int", u"int", kXMLSchema2001NS, u"", u""},
  };
  for (const Case& c : cases) {
    auto description = WithSchema(std::string("<xsd:complexType name='A'><xsd:complexContent>"
                                              "<xsd:restriction base='soapenc:Array'><xsd:attribute "
                                              "ref='soapenc:arrayType' wsdl:arrayType='") +
                                  c.value + "'/></xsd:restriction></xsd:complexContent></xsd:complexType>");
    // Refers into the description made for this case, which lives until the end of the loop body.
    const WMArrayTypeAttrHandler& array =
        SchemaOf(*description).FindComplexType(u"A")->derivation->restriction.arrayAttribute;
    EXPECT_EQ(array.itemLocalName, c.item) << c.value;
    EXPECT_EQ(array.itemNamespace, c.ns) << c.value;
    EXPECT_EQ(array.bracketSuffix, c.suffix) << c.value;
    EXPECT_EQ(array.dimensionText, c.dims) << c.value;
  }
}

TEST(SchemaModel, Enumerations) {
  auto description = WithSchema(
      "<xsd:simpleType name='Color'><xsd:restriction base='xsd:string'><xsd:enumeration value='Red'/>"
      "<xsd:enumeration value='it&apos;s'/><xsd:enumeration value='say &quot;hi&quot;'/></xsd:restriction>"
      "</xsd:simpleType>"
      "<xsd:simpleType name='Number'><xsd:restriction base='xsd:int'><xsd:enumeration value='1'/>"
      "<xsd:enumeration value='2'/></xsd:restriction></xsd:simpleType>"
      "<xsd:simpleType name='When'><xsd:restriction base='other:dateTime' xmlns:other='urn:o'>"
      "<xsd:enumeration value='x'/></xsd:restriction></xsd:simpleType>"
      "<xsd:simpleType name='Flag'><xsd:restriction base='xsd:boolean'><xsd:enumeration value='true'/>"
      "</xsd:restriction></xsd:simpleType>"
      "<xsd:simpleType name='Pattern'><xsd:restriction base='xsd:string'><xsd:pattern value='x'/>"
      "</xsd:restriction></xsd:simpleType>"
      "<xsd:simpleType name='Own' base='xsd:int'><xsd:restriction base='xsd:string'/></xsd:simpleType>");
  const WMSchemaHandler& schema = SchemaOf(*description);
  // Values of a string type are put in single quotes, and a quote of either kind inside a value
  // gets a tilde before it. Numbers and booleans are listed bare, as the next cases show.
  EXPECT_EQ(schema.FindSimpleType(u"Color")->restriction.GetEnumerationList(), u"'Red','it~'s','say ~\"hi~\"'");
  EXPECT_EQ(schema.FindSimpleType(u"Number")->restriction.GetEnumerationList(), u"1,2");
  // The base is dateTime in a namespace other than XML Schema's, and its values are still quoted.
  EXPECT_EQ(schema.FindSimpleType(u"When")->restriction.GetEnumerationList(), u"'x'");
  EXPECT_EQ(schema.FindSimpleType(u"Flag")->restriction.GetEnumerationList(), u"true");
  // The values themselves are kept exactly as written.
  EXPECT_EQ(schema.FindSimpleType(u"Color")->restriction.enumerations[1]->value, u"it's");
  EXPECT_TRUE(schema.FindSimpleType(u"Color")->IsEnumeration());
  // A restriction that holds only a pattern has no values, so it is no enumeration and its list is
  // empty.
  EXPECT_FALSE(schema.FindSimpleType(u"Pattern")->IsEnumeration());
  EXPECT_EQ(schema.FindSimpleType(u"Pattern")->restriction.GetEnumerationList(), u"");
  std::u16string name, ns;
  // This type names a base twice, int on the simpleType itself and string on the restriction
  // inside. The outer one is returned.
  schema.FindSimpleType(u"Own")->GetBaseQName(name, ns);
  EXPECT_EQ(name, u"int");
}

TEST(SchemaModel, TypeResolution) {
  auto description = WithSchema(
      "<xsd:complexType name='Order'><xsd:sequence>"
      "  <xsd:element name='list'><xsd:complexType><xsd:sequence>"
      "    <xsd:element name='x' type='xsd:int' maxOccurs='unbounded'/></xsd:sequence></xsd:complexType></xsd:element>"
      "  <xsd:element name='item'><xsd:complexType><xsd:sequence><xsd:element name='p' type='xsd:int'/>"
      "    <xsd:element name='Detail'><xsd:complexType><xsd:sequence><xsd:element name='d1' type='xsd:int'/>"
      "      <xsd:element name='d2' type='xsd:int'/></xsd:sequence></xsd:complexType></xsd:element>"
      "  </xsd:sequence></xsd:complexType></xsd:element>"
      "</xsd:sequence></xsd:complexType>"
      "<xsd:element name='TopList'><xsd:complexType><xsd:sequence>"
      "  <xsd:element name='x' type='xsd:int' maxOccurs='unbounded'/></xsd:sequence></xsd:complexType></xsd:element>"
      "<xsd:element name='TopStruct'><xsd:complexType><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "  </xsd:sequence><xsd:attribute name='b' type='xsd:int'/></xsd:complexType></xsd:element>"
      "<xsd:complexType name='One'><xsd:sequence><xsd:element name='a' type='xsd:int'/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='Many'><xsd:sequence><xsd:element name='a' type='xsd:int' maxOccurs='unbounded'/>"
      "  </xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='Two'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
      "  <xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='ElemAttr'><xsd:sequence><xsd:element name='a' type='xsd:int'/></xsd:sequence>"
      "  <xsd:attribute name='b' type='xsd:int'/></xsd:complexType>"
      "<xsd:complexType name='Encoded'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
      "  <xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='tns:Row[]'/></xsd:restriction>"
      "  </xsd:complexContent></xsd:complexType>"
      "<xsd:complexType name='Literal'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
      "  <xsd:sequence><xsd:element name='row' type='tns:Row'/></xsd:sequence></xsd:restriction>"
      "  </xsd:complexContent></xsd:complexType>"
      "<xsd:complexType name='Extended'><xsd:complexContent><xsd:extension base='tns:Two'/>"
      "  </xsd:complexContent></xsd:complexType>");
  const WMSchemaHandler& schema = SchemaOf(*description);
  const WMSchemaComplexTypeHandler& order = *schema.FindComplexType(u"Order");
  const WMSchemaElemHandler& list = *order.particles.GetElements()[0];
  const WMSchemaElemHandler& item = *order.particles.GetElements()[1];
  // Both flags start at the opposite of what the first call must report, so a call that leaves one
  // unset is noticed.
  bool isArray = false, nested = true;
  // An anonymous type whose single member repeats is an array. The answer is therefore the type of
  // the repeated member x, not a name for the wrapper.
  EXPECT_EQ(list.ResolveAnonymousType(isArray, nested), Pair(u"int", kXsd));
  EXPECT_TRUE(isArray);
  EXPECT_FALSE(nested);
  EXPECT_EQ(schema.FindTopLevelElement(u"TopList")->ResolveType(isArray, nested), Pair(u"int", kXsd));
  EXPECT_TRUE(isArray);
  // With two members, p and Detail, the anonymous type is a structure. It has no name of its own,
  // so it goes by the element name with an empty namespace and is flagged as nested.
  EXPECT_EQ(item.ResolveAnonymousType(isArray, nested), Pair(u"item", u""));
  EXPECT_TRUE(nested);
  // Given the enclosing type's name, the same element yields a joined name that is distinct from
  // an item element in another type.
  EXPECT_EQ(item.ResolveType(u"Order").name, u"Order__item");
  // A top-level anonymous structure keeps the plain element name, marked by the special namespace
  // in place of the schema's own.
  EXPECT_EQ(schema.FindTopLevelElement(u"TopStruct")->ResolveType(isArray, nested), Pair(u"TopStruct", kArrayMarkerNS));
  EXPECT_TRUE(nested);

  struct Classified { const char16_t* type; WMQName base; };
  // A single member that does not repeat gives no classification, one that repeats gives an array,
  // and two or more give a structure. In ElemAttr the attribute counts as the second member.
  // Encoded reports the SOAP encoding namespace of its base instead of the marker. The label takes
  // three characters of the type name, the full length of the shortest one here.
  for (const Classified& c : {Classified{u"One", {u"", u""}}, Classified{u"Many", {u"Array", kArrayMarkerNS}},
                              Classified{u"Two", {u"Struct", kArrayMarkerNS}},
                              Classified{u"ElemAttr", {u"Struct", kArrayMarkerNS}},
                              Classified{u"Encoded", {u"Array", kSOAPEncodingNS}},
                              // An extension's base is not its classification: it is a structure.
                              Classified{u"Extended", {u"Struct", kArrayMarkerNS}}})
    EXPECT_EQ(schema.FindComplexType(c.type)->GetBaseType(), c.base) << std::string(c.type, c.type + 3);

  // The path starts below the type that is passed in: from Order it steps to item and then to
  // Detail, so Order itself is not part of it.
  const WMSchemaComplexTypeHandler* detail = FindNestedComplexType(&order, u"item__Detail");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->particles.GetElements()[0]->name, u"d1");
  // A path whose last step does not exist gives null, even though item is found.
  EXPECT_EQ(FindNestedComplexType(&order, u"item__Missing"), nullptr);

  std::u16string name, ns = u"kept";
  schema.FindComplexType(u"Encoded")->derivation->restriction.GetItemQName(name, ns);
  EXPECT_EQ(Pair(name, ns), Pair(u"Row", u"urn:t"));
  // Without an arrayType attribute the item is named after the first element of the sequence. That
  // is row, the element's own name, not its type Row.
  schema.FindComplexType(u"Literal")->derivation->restriction.GetItemQName(name, ns);
  EXPECT_EQ(name, u"row");
}

TEST(SchemaModel, ElementPartsFlattenAnonymousWrappers) {
  auto description = ParseText(Wsdl(
      Schema("<xsd:element name='Named' type='tns:T'/>"
             "<xsd:element name='Wrapper'><xsd:complexType><xsd:sequence><xsd:element name='x' type='xsd:int'/>"
             "<xsd:element name='y' type='xsd:string'/></xsd:sequence><xsd:attribute name='z' type='xsd:int'/>"
             "</xsd:complexType></xsd:element>"
             "<xsd:element name='Empty'><xsd:complexType><xsd:sequence/></xsd:complexType></xsd:element>") +
      "<message name='M1'><part name='p' element='tns:Named'/></message>"
      "<message name='M2'><part name='p' element='tns:Wrapper'/></message>"
      "<message name='M3'><part name='first' type='xsd:int'/><part name='p' element='tns:Empty'/></message>"
      "<message name='M4'><part name='p' element='other:Named' xmlns:other='urn:nowhere'/></message>"));
  const WMDefinitionsHandler& definitions = description->definitions;
  const WMMessageHandler& m1 = *definitions.FindMessage(u"M1");
  // An element with a named type stays one part, but takes the element's name in place of the part
  // name p. It no longer counts as an element part, unlike the flattened wrapper below.
  EXPECT_EQ(m1.partNamesText, u"Named");
  EXPECT_FALSE(m1.HasElementPart());
  std::u16string type, ns;
  // The part is found under the element's name and namespace, and yields the type the element was
  // declared with.
  ASSERT_TRUE(m1.GetPartType(u"Named", u"urn:t", type, ns));
  EXPECT_EQ(Pair(type, ns), Pair(u"T", u"urn:t"));
  const WMMessageHandler& m2 = *definitions.FindMessage(u"M2");
  // The wrapper's members replace the part p: first the sequence in document order, then the
  // attribute z.
  EXPECT_EQ(m2.partNamesText, u"x y z");
  EXPECT_TRUE(m2.HasElementPart());
  ASSERT_TRUE(m2.GetFirstPartType(type, ns));
  EXPECT_EQ(type, u"int");  // the first part is z, the last member
  // The map key carries an ordering prefix before the part name, which is how z, listed last, can
  // be the first part.
  EXPECT_EQ(m2.FirstPart(), m2.partsInOrder.at(u"zzz_z"));
  // An empty wrapper disappears without error, and the earlier first part stays.
  const WMMessageHandler& m3 = *definitions.FindMessage(u"M3");
  EXPECT_EQ(m3.partNamesText, u"first");
  ASSERT_TRUE(m3.GetFirstPartType(type, ns));
  EXPECT_EQ(type, u"int");
  // An element namespace without a schema is looked up in the first schema.
  EXPECT_EQ(definitions.FindMessage(u"M4")->partNamesText, u"Named");

  // Three different failures: a schema without the element, no schema to search at all, and a
  // reference with a prefix but an empty local name.
  EXPECT_EQ(ParseFault(Wsdl(Schema("") + "<message name='m'><part name='p' element='tns:Missing'/></message>")),
            u"Required 'element' missing in the schema");
  EXPECT_EQ(ParseFault(Wsdl("<message name='m'><part name='p' element='tns:X'/></message>")),
            u"Attribute 'element' on element 'part' refered to a wrong schema");
  EXPECT_EQ(ParseFault(Wsdl(Schema("") + "<message name='m'><part name='p' element='tns:'/></message>")),
            u"Required attribute 'element' missing on element: 'part'.");
}

TEST(SchemaModel, ContentModelsFixture) {
  WMSOAPWSDLDesc description;
  std::ifstream in(ZV_TEST_SOURCE_DIR "/fixtures/schema/content-models.wsdl", std::ios::binary);
  // The extra parentheses around the first argument are needed; without them the line would
  // declare a function instead of a string.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ParseWSDLDocument(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), description);
  const WMDefinitionsHandler& definitions = description.definitions;
  const WMSchemaHandler& schema = *definitions.types.FindSchema(u"urn:content");
  std::u16string name, ns;
  struct Classified { const char16_t* type; const char16_t* base; };
  // Size is a simple type, yet the same call answers for it with the name of its base, string.
  // Point3 extends Point and is still classified as a structure.
  for (const Classified& c : {Classified{u"Point", u"Struct"}, Classified{u"Settings", u"Struct"},
                              Classified{u"Shape", u"Struct"}, Classified{u"ListOfPoint", u"Array"},
                              Classified{u"ArrayOfPoint", u"Array"}, Classified{u"Point3", u"Struct"},
                              Classified{u"Envelope", u"Struct"}, Classified{u"Size", u"string"}}) {
    ASSERT_TRUE(definitions.GetComplexBaseType(c.type, u"urn:content", name, ns));
    EXPECT_EQ(name, c.base);
  }
  EXPECT_TRUE(schema.FindComplexType(u"Labelled")->derivation->IsExtension());
  // The base an extension names remains available here, although the classification above does not
  // show it.
  EXPECT_EQ(schema.FindComplexType(u"Point3")->derivation->extension.GetBaseQName(), Pair(u"Point", u"urn:content"));
  int32_t dims = 0;
  ASSERT_TRUE(definitions.GetArrayDims(u"ArrayOfPoint", u"urn:content", dims));
  EXPECT_EQ(dims, 1);
  // Both array types lead to the item type Point. The number of dimensions is asked only of
  // ArrayOfPoint.
  ASSERT_TRUE(definitions.GetArrayType(u"ArrayOfPoint", u"urn:content", name, ns));
  EXPECT_EQ(Pair(name, ns), Pair(u"Point", u"urn:content"));
  ASSERT_TRUE(definitions.GetArrayType(u"ListOfPoint", u"urn:content", name, ns));
  EXPECT_EQ(name, u"Point");
  const WMSchemaComplexTypeHandler& envelope = *schema.FindComplexType(u"Envelope");
  EXPECT_EQ(envelope.MemberCount(), 5u);  // id, nested, extra (document order), the wildcard, the attribute
  // Wildcards are not in this list, so the index counts elements only, while the member count
  // above also includes the wildcard and the attribute.
  EXPECT_EQ(envelope.particles.GetElements()[1]->name, u"nested");
  EXPECT_EQ(envelope.particles.GetElements()[2]->ResolveType(u"Envelope").name, u"Envelope__extra");
  // The same type that is named Envelope__extra from outside is found by extra alone when the
  // search starts at Envelope.
  EXPECT_NE(FindNestedComplexType(&envelope, u"extra"), nullptr);
  EXPECT_EQ(schema.FindSimpleType(u"Size")->restriction.GetEnumerationList(), u"'small','it~'s large'");
  EXPECT_EQ(schema.FindSimpleType(u"Level")->restriction.GetEnumerationList(), u"1,2");
  EXPECT_EQ(definitions.FindMessage(u"DrawIn")->partNamesText, u"points settings");
  // A header is given by its element name, and the answer is the type that element refers to.
  ASSERT_TRUE(definitions.GetHeaderElemType(u"Header", u"urn:content", name, ns));
  EXPECT_EQ(name, u"Labelled");
  // The member is asked for with an empty namespace and must still be found within Draw.
  ASSERT_TRUE(definitions.GetStructMemberType(u"Draw", u"urn:content", u"points", u"", name, ns));
  EXPECT_EQ(name, u"ListOfPoint");
}
