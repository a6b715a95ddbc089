/*
 * Checks the exact texts that schema types turn into: declarations from MapType, alias texts from
 * GetAliasType, and descriptor texts and suffixes. The fixture loads one WSDL text, kTypes, before
 * each test and builds the source names from its definitions. The tests then pass a type's local
 * name together with its namespace URI and compare whole strings, so blanks count too. Types that
 * cannot be mapped are checked through the title and message of the fault they raise.
 */
#include "Namespaces.h"
#include "TypeTexts.h"
#include "WebServicesDescFault.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Namespace passed with built-in types; the types declared in kTypes are asked for under urn:t,
// urn:x or urn:m.
const std::u16string kXsd = kXMLSchema2001NS;

// Several tests depend on details here. Address exists in both urn:t and urn:m, so a lookup by
// local name alone would mix them up. Loop is an encoded array of itself, Loopy and Loopy2
// restrict each other, and Unnamed has no arrayType. The order and the maxOccurs values inside
// Pair are used by position in the suffix test.
const std::string kTypes =
    Wsdl(Schema("<xsd:complexType name='Address'><xsd:sequence><xsd:element name='street' type='xsd:string'/>"
                "<xsd:element name='city' type='xsd:string'/></xsd:sequence></xsd:complexType>"
                "<xsd:complexType name='Names'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
                "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='xsd:string[]'/></xsd:restriction>"
                "</xsd:complexContent></xsd:complexType>"
                "<xsd:complexType name='Ints'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
                "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='xsd:int[]'/></xsd:restriction>"
                "</xsd:complexContent></xsd:complexType>"
                "<xsd:complexType name='IntGrid'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
                "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='tns:Ints[]'/></xsd:restriction>"
                "</xsd:complexContent></xsd:complexType>"
                "<xsd:complexType name='Unnamed'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
                "</xsd:restriction></xsd:complexContent></xsd:complexType>"
                "<xsd:complexType name='Loop'><xsd:complexContent><xsd:restriction base='soapenc:Array'>"
                "<xsd:attribute ref='soapenc:arrayType' wsdl:arrayType='tns:Loop[]'/></xsd:restriction>"
                "</xsd:complexContent></xsd:complexType>"
                "<xsd:complexType name='Rows'><xsd:sequence>"
                "<xsd:element name='row' type='xsd:string' maxOccurs='unbounded'/></xsd:sequence></xsd:complexType>"
                "<xsd:complexType name='Pair'><xsd:sequence><xsd:element name='k' type='xsd:string' maxOccurs='5'/>"
                "<xsd:element name='v' type='xsd:string' maxOccurs='unbounded'/>"
                "<xsd:any maxOccurs='unbounded'/></xsd:sequence></xsd:complexType>"
                "<xsd:simpleType name='Level'><xsd:restriction base='xsd:unsignedShort'/></xsd:simpleType>"
                "<xsd:simpleType name='Odd'><xsd:restriction base='tns:Level'/></xsd:simpleType>"
                "<xsd:simpleType name='Odder'><xsd:restriction base='tns:Odd'/></xsd:simpleType>"
                "<xsd:simpleType name='Words'><xsd:list itemType='xsd:string'/></xsd:simpleType>"
                "<xsd:simpleType name='Loopy'><xsd:restriction base='tns:Loopy2'/></xsd:simpleType>"
                "<xsd:simpleType name='Loopy2'><xsd:restriction base='tns:Loopy'/></xsd:simpleType>",
                " xmlns:other-ns='urn:other'") +
             "<types><xsd:schema targetNamespace='urn:x' xmlns:x-ns='urn:x'><xsd:complexType name='Point'>"
             "<xsd:sequence><xsd:element name='x' type='xsd:int'/><xsd:element name='y' type='xsd:int'/>"
             "</xsd:sequence></xsd:complexType></xsd:schema>"
             "<xsd:schema targetNamespace='urn:m'><xsd:complexType name='Address'><xsd:sequence>"
             "<xsd:element name='a' type='xsd:int'/><xsd:element name='b' type='xsd:int'/>"
             "</xsd:sequence></xsd:complexType></xsd:schema></types>",
         " xmlns:my-ns='urn:m' targetNamespace='urn:t'");

class TypeTexts : public ::testing::Test {
protected:
  // The text must be loaded first, because the source names are built from the loaded definitions.
  // GoogleTest makes a new fixture for each test, so nothing carries over between them.
  void SetUp() override {
    LoadText(engine, kTypes);
    names = std::make_unique<WMSourceNames>(definitions());
  }
  const WMDefinitionsHandler& definitions() { return engine.Description()->definitions; }
  // A fault raised by MapType passes through here, which is what Fault relies on.
  std::u16string Map(const std::u16string& type, const std::u16string& ns, const std::u16string& name,
                     bool array = false) {
    std::u16string result;
    MapType(definitions(), *names, type, ns, name, result, array);
    return result;
  }
  // Gives "title / message" of the fault, or "no fault" if the mapping succeeds, so a missing
  // fault shows up as an ordinary text mismatch. Other exception types are not caught.
  std::u16string Fault(const std::u16string& type, const std::u16string& ns, const std::u16string& name) {
    try {
      Map(type, ns, name);
    } catch (const WMWebServicesDescFault& fault) {
      return fault.title + u" / " + fault.message;
    }
    return u"no fault";
  }
  WMSOAPWSDLClient engine;
  // Declared after the engine and so destroyed before it, as it was built from the engine's
  // definitions.
  std::unique_ptr<WMSourceNames> names;
};

TEST_F(TypeTexts, MapsTypesToQuillonDeclarations) {
  const struct {
    const char16_t* type;
    std::u16string ns;
    const char16_t* name;
    // Asks for "[]" directly after the name, as in "long count[]"; encoded arrays get "[ ]" from
    // their type even when this is false.
    bool array;
    const char16_t* expected;
  } cases[] = {
      {u"int", kXsd, u"count", false, u"long count"},
      {u"int", kXsd, u"count", true, u"long count[]"},
      {u"", u"", u"s", false, u"string s"},
      {u"string", kXsd, u"end", false, u"string ws_end"},
      {u"dateTime", kXsd, u"when", false, u"datetime when"},
      {u"Names", u"urn:t", u"names", false, u"string  names[ ]"},
      {u"IntGrid", u"urn:t", u"m", false, u"long  [ ] m[ ]"},
      {u"Address", u"urn:t", u"addr", false, u"tns__Address addr"},
      {u"Address", u"urn:m", u"addr", false, u"my_ns__Address addr"},  // "-" of the definitions' prefix
      {u"Point", u"urn:x", u"p", true, u"x-ns__Point p[]"},              // a schema's own prefix stays
      {u"Level", u"urn:t", u"v", false, u"uint v"},         // classified by its base: the table value
      {u"Odd", u"urn:t", u"v", false, u"uint v"},    // a chain of simple types: the table value at its end
      {u"Odder", u"urn:t", u"v", false, u"uint v"},
      {u"Words", u"urn:t", u"v", false, u"string v"},  // a list type: text
  };
  // The type name is added to a failure message because the rows share one assertion; EXPECT_EQ
  // lets the remaining rows run after a mismatch. In the IntGrid row the outer array puts "[ ]"
  // after the name, and its item type Ints, itself an array of xsd:int, adds the "[ ]" before it.
  for (const auto& c : cases)
    EXPECT_EQ(Map(c.type, c.ns, c.name, c.array), c.expected) << Utf8(c.type);
}

TEST_F(TypeTexts, RaisesFaultsForTypesItCannotMap) {
  // Built-in name without a mapping: the fault quotes the type as it was passed in.
  EXPECT_EQ(Fault(u"anyType", kXsd, u"v"), u"Unsupported data type / The data type, 'anyType', is not supported.");
  // Loopy leads to Loopy2 and back, so the chain never reaches a built-in type; the fault names
  // the type that was asked for.
  EXPECT_EQ(Fault(u"Loopy", u"urn:t", u"v"),
            u"Schema Error / simpleType: 'Loopy' is not properly defined in WSDL file.");
  // An encoded array of itself would recurse without end.
  EXPECT_EQ(Fault(u"Loop", u"urn:t", u"v"),
            u"Schema Error / Complex type: 'Loop' is not properly defined in WSDL file.");
  // Far longer than the message may become: the title and separator take 24 units and the message
  // is cut to 127, so the whole text has 151.
  const std::u16string longName(300, u'n');
  std::u16string fault = Fault(longName, kXsd, u"v");
  EXPECT_EQ(fault.size(), std::u16string(u"Unsupported data type / ").size() + 127);
}

TEST_F(TypeTexts, AliasAndDescriptorTexts) {
  // Both strings are reused by all the calls below, so each call has to replace what the one
  // before left.
  std::u16string text, ns;
  GetAliasType(definitions(), *names, u"string", kXsd, text, ns, false);
  EXPECT_EQ(text, u"string");
  EXPECT_EQ(ns, kXsd);
  // With the last argument true, the prefixed element name is appended to the same alias.
  GetAliasType(definitions(), *names, u"string", kXsd, text, ns, true);
  EXPECT_EQ(text, u"string[XMLElementName=xsd:string]");
  // For an encoded array the alias describes the item type, and the SoapElementName part appears
  // although the flag is false.
  GetAliasType(definitions(), *names, u"Names", u"urn:t", text, ns, false);
  EXPECT_EQ(text, u"string[SoapElementName=xsd:string]");
  // Only one array level is unwrapped: the item of IntGrid is Ints, not the xsd:int inside it.
  GetAliasType(definitions(), *names, u"IntGrid", u"urn:t", text, ns, false);
  EXPECT_EQ(text, u"Ints[SoapElementName=tns:Ints]");
  GetAliasType(definitions(), *names, u"Unnamed", u"urn:t", text, ns, false);  // an element name of one blank
  EXPECT_EQ(text, u"[SoapElementName]");
  GetAliasType(definitions(), *names, u"Address", u"urn:t", text, ns, true);
  EXPECT_EQ(text, u"Address[XMLElementName=tns:Address]");

  // The text still holds the Address alias from the call above, so the empty result shows that it
  // is cleared.
  GetDescriptorType(definitions(), u"Address", u"urn:t", text, ns);  // classified "Struct"
  EXPECT_EQ(text, u"");
  EXPECT_EQ(ns, u"urn:t");
  // Rows holds a single unbounded element of type xsd:string, so the item's type and namespace
  // come back instead of Rows and urn:t.
  GetDescriptorType(definitions(), u"Rows", u"urn:t", text, ns);  // classified "Array"
  EXPECT_EQ(text, u"string");
  EXPECT_EQ(ns, kXsd);
}

TEST_F(TypeTexts, DescriptorSuffixFollowsOccurrence) {
  // The lookups are dereferenced unchecked, so Pair must stay in the urn:t schema of kTypes.
  const WMSchemaComplexTypeHandler* pair = definitions().types.FindSchema(u"urn:t")->FindComplexType(u"Pair");
  const auto& elements = pair->particles.GetElements();
  const WMSchemaAnyHandler* any = pair->particles.GetAnys().front();
  // Starts non-empty so that the first expectation proves the suffix is replaced, not appended to.
  std::u16string suffix = u"x";
  // Element k has maxOccurs 5: a bounded repeat gets no suffix unless the last argument asks for
  // it, as the next call does.
  GetDescriptorSuffix(definitions(), *names, u"string", kXsd, suffix, elements[0], nullptr, false);
  EXPECT_EQ(suffix, u"");
  GetDescriptorSuffix(definitions(), *names, u"string", kXsd, suffix, elements[0], nullptr, true);
  EXPECT_EQ(suffix, u"[XMLElementName]");
  // Element v is unbounded, which is enough for the suffix with the flag false.
  GetDescriptorSuffix(definitions(), *names, u"string", kXsd, suffix, elements[1], nullptr, false);
  EXPECT_EQ(suffix, u"[XMLElementName]");
  // A wildcard is passed in place of an element, which is null here; its own unbounded maxOccurs
  // decides.
  GetDescriptorSuffix(definitions(), *names, u"Address", u"urn:t", suffix, nullptr, any, false);
  EXPECT_EQ(suffix, u"[XMLElementName]");
}

}  // namespace
