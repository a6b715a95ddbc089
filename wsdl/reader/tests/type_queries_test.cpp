/*
 * Asks a parsed WSDL document how names resolve to types, array items, members and message parts.
 * The fixture parses one shared text anew before each test and owns the result, and the tests
 * query it through a reference to its definitions. Answers come back through reference arguments,
 * with a bool for success where a lookup can fail. Much of what is checked is the fallback
 * behaviour: which calls still succeed for an unknown name, and which leave their arguments alone.
 */
#include "Namespaces.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {

const std::u16string kXsd = kXMLSchema2001NS;

// Each declaration supplies a shape for some query below, so renaming or reshaping one changes the
// expected answers. Outer's particle names tns:Inner as its type although only an element Inner is
// declared, and Loop names itself in the same way, so resolving them has to look among the
// elements too.
const std::string kDocument = Wsdl(
    Schema("<xsd:complexType name='Row'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
           "  <xsd:element ref='tns:Header'/><xsd:any id='extra' maxOccurs='unbounded'/>"
           "</xsd:sequence></xsd:complexType>"
           "<xsd:complexType name='Grid'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
           "  <xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='tns:Row[,]'/></xsd:restriction>"
           "</xsd:complexContent></xsd:complexType>"
           "<xsd:complexType name='List'><xsd:sequence><xsd:element name='row' type='tns:Row' maxOccurs='unbounded'/>"
           "</xsd:sequence></xsd:complexType>"
           "<xsd:complexType name='RefList'><xsd:sequence><xsd:element ref='tns:Header' maxOccurs='unbounded'/>"
           "</xsd:sequence></xsd:complexType>"
           "<xsd:complexType name='Empty'><xsd:sequence/></xsd:complexType>"
           "<xsd:complexType name='WithAttr'><xsd:sequence/><xsd:attribute name='n' type='xsd:int'/></xsd:complexType>"
           "<xsd:complexType name='Derived'><xsd:complexContent><xsd:extension base='tns:Empty'/>"
           "</xsd:complexContent></xsd:complexType>"
           "<xsd:simpleType name='Code'><xsd:restriction base='xsd:string'/></xsd:simpleType>"
           "<xsd:element name='Header' type='tns:AuthHeader'/>"
           "<xsd:element name='Pair'><xsd:complexType><xsd:sequence><xsd:element name='k' type='xsd:string'/>"
           "  <xsd:element name='v' type='xsd:string' maxOccurs='unbounded'/></xsd:sequence>"
           "  <xsd:attribute name='v2' type='xsd:int'/></xsd:complexType></xsd:element>"
           "<xsd:element name='Ints'><xsd:complexType><xsd:sequence>"
           "  <xsd:element name='i' type='xsd:int' maxOccurs='unbounded'/></xsd:sequence></xsd:complexType></xsd:element>"
           "<xsd:element name='Outer'><xsd:complexType><xsd:sequence><xsd:element name='inner' type='tns:Inner'/>"
           "</xsd:sequence></xsd:complexType></xsd:element>"
           "<xsd:element name='Inner'><xsd:complexType><xsd:sequence><xsd:element name='s' type='xsd:string'/>"
           "</xsd:sequence></xsd:complexType></xsd:element>"
           "<xsd:element name='Loop'><xsd:complexType><xsd:sequence><xsd:element name='again' type='tns:Loop'/>"
           "</xsd:sequence></xsd:complexType></xsd:element>") +
    "<message name='In'><part name='n' type='xsd:int'/><part name='pair' element='tns:Pair'/></message>"
    "<message name='Doc'><part name='p' element='tns:Header'/></message>");

class TypeQueries : public ::testing::Test {
protected:
  void SetUp() override { description_ = ParseText(kDocument); }
  // The reference points into description_, so it is usable only after SetUp and while the fixture
  // lives.
  const WMDefinitionsHandler& definitions() const { return description_->definitions; }
  std::unique_ptr<WMSOAPWSDLDesc> description_;
};

}  // namespace

TEST_F(TypeQueries, NamespaceRule) {
  struct Case { const char16_t* in; const char16_t* out; };
  // The known namespaces come back unchanged, but urn:unknown turns into the document's own urn:t.
  // A misspelt namespace is therefore looked up among the document's types.
  for (const Case& c : {Case{kSOAPEncodingNS, kSOAPEncodingNS}, Case{kArrayMarkerNS, kArrayMarkerNS},
                        Case{kXMLSchema1999NS, kXMLSchema1999NS}, Case{u"urn:unknown", u"urn:t"}, Case{u"urn:t", u"urn:t"}})
    EXPECT_EQ(ResolveSchemaNamespace(c.in, definitions()), c.out);
}

TEST_F(TypeQueries, ArraysAndClassification) {
  int32_t dims = 0;
  EXPECT_TRUE(definitions().GetArrayDims(u"Grid", u"urn:t", dims));
  // The one comma in tns:Row[,] separates two dimensions.
  EXPECT_EQ(dims, 2);
  // List has no arrayType at all. Its single unbounded element is enough to make it an array of
  // one dimension.
  EXPECT_TRUE(definitions().GetArrayDims(u"List", u"urn:t", dims));
  EXPECT_EQ(dims, 1);
  // A failed query must leave the argument as it was, which the odd value 7 makes visible.
  dims = 7;
  EXPECT_FALSE(definitions().GetArrayDims(u"Header", u"urn:other", dims));
  EXPECT_EQ(dims, 7);

  std::u16string name, ns;
  ASSERT_TRUE(definitions().GetArrayType(u"List", u"urn:t", name, ns));
  EXPECT_EQ(name, u"Row");
  // The answer AuthHeader sits between two expected Row answers, so the Row for Grid below cannot
  // be left over from List.
  ASSERT_TRUE(definitions().GetArrayType(u"RefList", u"urn:t", name, ns));  // through the referenced element
  EXPECT_EQ(name, u"AuthHeader");
  ASSERT_TRUE(definitions().GetArrayType(u"Grid", u"urn:t", name, ns));
  EXPECT_EQ(name, u"Row");
  bool derived = false;
  ASSERT_TRUE(definitions().GetArrayItemType(u"Grid", u"urn:t", name, ns, derived));
  EXPECT_TRUE(derived);
  EXPECT_EQ(name, u"Row");

  struct Case { const char16_t* type; const char16_t* base; const char16_t* baseNs; };
  // Pair, with two elements and an attribute, counts as a Struct. Ints and List are both arrays
  // but report different namespaces: the XML Schema one for xsd:int items, the array marker for
  // tns:Row items. Code gives the base of its restriction. Unknown succeeds too and returns its
  // own name, so a true result does not prove that the type exists.
  for (const Case& c : {Case{u"Pair", u"Struct", kArrayMarkerNS}, Case{u"Ints", u"Array", kXMLSchema2001NS},
                        Case{u"Code", u"string", kXMLSchema2001NS}, Case{u"Unknown", u"Unknown", u"urn:t"},
                        Case{u"List", u"Array", kArrayMarkerNS}}) {
    ASSERT_TRUE(definitions().GetComplexBaseType(c.type, u"urn:t", name, ns));
    EXPECT_EQ(name, c.base);
    EXPECT_EQ(ns, c.baseNs);
  }
  // For an unknown type ClassifyType also returns true, but it keeps the caller's name, where
  // GetComplexBaseType writes the name it was asked for.
  name = u"preset";
  ns = u"presetNs";
  EXPECT_TRUE(definitions().ClassifyType(u"Unknown", u"urn:t", name, ns));
  EXPECT_EQ(name, u"preset");
  EXPECT_TRUE(definitions().IsSimpleType(u"Code", u"urn:t"));
  EXPECT_FALSE(definitions().IsSimpleType(u"Row", u"urn:t"));
}

TEST_F(TypeQueries, MembersHeadersAndItems) {
  std::u16string name, ns;
  ASSERT_TRUE(definitions().GetStructMemberType(u"Row", u"urn:t", u"a", u"", name, ns));
  EXPECT_EQ(name, u"int");
  // A referenced element is asked for with the namespace of its declaration, while the local
  // element a above is asked for with an empty one.
  ASSERT_TRUE(definitions().GetStructMemberType(u"Row", u"urn:t", u"Header", u"urn:t", name, ns));
  EXPECT_EQ(name, u"AuthHeader");
  // The wildcard has no name, so its id serves as the member name, and its type is reported as
  // string.
  ASSERT_TRUE(definitions().GetStructMemberType(u"Row", u"urn:t", u"extra", u"", name, ns));
  EXPECT_EQ(name, u"string");
  // Pair is an element, not a named type, so the member is found in the anonymous type inside it.
  ASSERT_TRUE(definitions().GetStructMemberType(u"Pair", u"urn:t", u"k", u"", name, ns));
  EXPECT_FALSE(definitions().GetStructMemberType(u"Row", u"urn:t", u"zz", u"", name, ns));
  ASSERT_TRUE(definitions().GetHeaderElemType(u"Header", u"urn:t", name, ns));
  EXPECT_EQ(name, u"AuthHeader");

  bool isArray = true, nested = true;
  definitions().ResolveItemType(u"Outer", u"urn:t", name, ns, &isArray, &nested);
  // Outer wraps an element of type Inner, the element Inner wraps a string.
  EXPECT_EQ(name, u"string");
  EXPECT_EQ(ns, kXsd);
  // Either flag pointer may be null when the caller does not need that answer.
  definitions().ResolveItemType(u"Ints", u"urn:t", name, ns, &isArray, nullptr);
  EXPECT_EQ(name, u"int");
  // Pair holds more than one member, so there is no single wrapped type to go on to and its own
  // name comes back.
  definitions().ResolveItemType(u"Pair", u"urn:t", name, ns, nullptr, &nested);
  EXPECT_EQ(name, u"Pair");
  EXPECT_TRUE(nested);
  // A wrapper whose only particle has the wrapper's own type leads back to itself.
  try {
    definitions().ResolveItemType(u"Loop", u"urn:t", name, ns, nullptr, nullptr);
    // Reached only if the call returns normally. Without it the test would pass with nothing
    // checked.
    ADD_FAILURE() << "no fault";
  } catch (const WMWebServicesDescFault& fault) {
    EXPECT_EQ(fault.title, u"WSDL Schema Error");
  }

  bool unbounded = true;
  definitions().CollectMembers(u"v", u"Pair", u"urn:t", unbounded);
  EXPECT_TRUE(unbounded);
  // The flag enters this call as true, so the false afterwards shows that the call writes it in
  // both directions. The attribute v2 cannot repeat, while the element v is unbounded.
  definitions().CollectMembers(u"v2", u"Pair", u"urn:t", unbounded);
  EXPECT_FALSE(unbounded);
}

TEST_F(TypeQueries, MessageParts) {
  // The result is dereferenced at once, so the messages In and Doc must stay declared in
  // kDocument.
  const WMMessageHandler& in = *definitions().FindMessage(u"In");
  std::u16string name, ns;
  // The namespace passed in is the document's urn:t, while the one returned belongs to the type.
  // Asking for the same part under urn:other fails below.
  ASSERT_TRUE(in.GetPartType(u"n", u"urn:t", name, ns));
  EXPECT_EQ(name, u"int");
  EXPECT_EQ(ns, kXsd);
  EXPECT_FALSE(in.GetPartType(u"n", u"urn:other", name, ns));
  // Here k is not a part but a member of the element Pair that the second part refers to.
  ASSERT_TRUE(in.GetPartResolvedType(u"k", u"urn:t", name, ns));
  EXPECT_EQ(name, u"Pair");  // the element as written
  const WMMessageHandler& doc = *definitions().FindMessage(u"Doc");
  // A part that refers to an element is found by the element's name, Header, rather than by its
  // part name p, and its type comes from that element's declaration.
  ASSERT_TRUE(doc.GetPartType(u"Header", u"urn:t", name, ns));
  EXPECT_EQ(name, u"AuthHeader");
  EXPECT_TRUE(in.IsEmptyType(u"Empty", u"urn:t"));
  EXPECT_FALSE(in.IsEmptyType(u"WithAttr", u"urn:t"));
  // Derived adds nothing to Empty and still does not count as empty, so being an extension is
  // enough to rule a type out. An attribute does the same for WithAttr.
  EXPECT_FALSE(in.IsEmptyType(u"Derived", u"urn:t"));
  EXPECT_FALSE(in.IsEmptyType(u"Empty", kXsd));
  EXPECT_FALSE(in.IsEmptyType(u"", u"urn:t"));
}
