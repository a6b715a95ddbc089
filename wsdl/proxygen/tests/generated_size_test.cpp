// The bound on what one generation call writes: it holds at the size it states, counts only
// the text the call returns, and its fault says which bound fired and for which document.
// Long extension chains are followed once per call, however many structures inherit them.
#include "MemberTypes.h"
#include "WebServicesDescFault.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A chain of n complex types, each extending the one before by one member, and `extensions`
// types extending its last: many large structures beside a proxy that names one of them.
std::string ChainWithFan(int n, int extensions) {
  std::string types =
      "<xsd:complexType name='t0'><xsd:sequence><xsd:element name='m0' type='xsd:int'/></xsd:sequence></xsd:complexType>";
  auto extension = [](const std::string& name, const std::string& base, const std::string& member) {
    return "<xsd:complexType name='" + name + "'><xsd:complexContent><xsd:extension base='tns:" + base +
           "'><xsd:sequence><xsd:element name='" + member +
           "' type='xsd:int'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>";
  };
  for (int i = 1; i < n; ++i)
    types += extension("t" + std::to_string(i), "t" + std::to_string(i - 1), "m" + std::to_string(i));
  for (int e = 0; e < extensions; ++e)
    types += extension("leaf" + std::to_string(e), "t" + std::to_string(n - 1), "own");
  return Wsdl(Schema(types) + RpcService("<part name='p' type='tns:t0'/>", "", "h"), " targetNamespace='urn:t'");
}

// Structures that fall out one per round: s0 names s1, ..., the last names a type without a
// Quillon form, so every round but the last writes all of them again.
std::string FallingChain(int n) {
  std::string types;
  for (int i = 0; i < n; ++i) {
    const std::string member = i + 1 < n ? "tns:s" + std::to_string(i + 1) : "xsd:anyType";
    types += "<xsd:complexType name='s" + std::to_string(i) + "'><xsd:sequence><xsd:element name='a' type='" + member +
             "'/><xsd:element name='b' type='xsd:string'/></xsd:sequence></xsd:complexType>";
  }
  types += "<xsd:complexType name='kept'><xsd:sequence><xsd:element name='a' type='xsd:int'/>"
           "<xsd:element name='b' type='xsd:string'/></xsd:sequence></xsd:complexType>";
  return Wsdl(Schema(types) + RpcService("<part name='p' type='tns:kept'/>", "", "h"), " targetNamespace='urn:t'");
}

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  LenientUtf8ToWString(text, out);
  return out;
}

size_t TotalSize(const std::vector<std::u16string>& sources) {
  size_t total = 0;
  for (const std::u16string& source : sources)
    total += source.size();
  return total;
}

// The fault's message, or "" when the call did not fault.
std::u16string FaultOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const WMWebServicesDescFault& fault) {
    return fault.message;
  }
  return u"";
}

TEST(GeneratedSize, TheProxyBoundHoldsAtItsSizeAndCountsTheProxyAlone) {
  WMSOAPWSDLClient engine;
  LoadText(engine, ChainWithFan(40, 60));
  ASSERT_TRUE(engine.ReadServiceDesc(u"S", u"P"));
  std::u16string whole;
  ASSERT_TRUE(engine.GetDescription(u"n_p", whole));
  std::vector<std::u16string> structures;
  ASSERT_TRUE(engine.GetStructDefinition(structures));
  ASSERT_GT(TotalSize(structures), whole.size() / 2);  // the structures are no small part of the work

  engine.maxGeneratedUnits = whole.size();
  std::u16string atTheBound;
  EXPECT_EQ(FaultOf([&] { EXPECT_TRUE(engine.GetDescription(u"n_p", atTheBound)); }), u"");
  EXPECT_TRUE(atTheBound == whole);

  engine.maxGeneratedUnits = whole.size() - 1;
  const std::u16string fault = FaultOf([&] {
    std::u16string source;
    engine.GetDescription(u"n_p", source);
  });
  EXPECT_EQ(fault, u"The generated source would be too large: the proxy source would pass " +
                       Utf16(std::to_string(whole.size() - 1)) +
                       u" characters, the most one generation call writes, for the document '(given as text)'.");
}

TEST(GeneratedSize, TheStructureBoundCountsWhatTheCallReturns) {
  WMSOAPWSDLClient engine;
  LoadText(engine, FallingChain(30));
  std::vector<std::u16string> structures;
  ASSERT_TRUE(engine.GetStructDefinition(structures));
  ASSERT_EQ(structures.size(), 1u);  // only "kept": the chain fell out round by round

  engine.maxGeneratedUnits = TotalSize(structures);
  std::vector<std::u16string> atTheBound;
  EXPECT_EQ(FaultOf([&] { EXPECT_TRUE(engine.GetStructDefinition(atTheBound)); }), u"");
  EXPECT_EQ(atTheBound, structures);

  engine.maxGeneratedUnits = TotalSize(structures) - 1;
  EXPECT_NE(FaultOf([&] { engine.GetStructDefinition(atTheBound); }).find(u"the structure sources would pass"),
            std::u16string::npos);
}

TEST(GeneratedSize, TheFaultNamesTheDocument) {
  WMSOAPWSDLClient engine;
  const std::string location = "file://" ZV_TEST_SOURCE_DIR "/fixtures/people.wsdl";
  ASSERT_TRUE(engine.LoadWSDL(location));
  engine.maxGeneratedUnits = 10;
  std::vector<std::u16string> structures;
  EXPECT_NE(FaultOf([&] { engine.GetStructDefinition(structures); }).find(u"for the document '" + Utf16(location) + u"'"),
            std::u16string::npos);
}

// Each type of a chain is one level, made once for the call; every type's levels run from the
// root's base down to itself.
TEST(ExtensionChains, EachLevelIsMadeOnce) {
  WMSOAPWSDLClient engine;
  LoadText(engine, ChainWithFan(200, 3));
  const WMDefinitionsHandler& definitions = engine.Description()->definitions;
  const WMSchemaHandler* schema = definitions.types.FindSchema(u"urn:t");
  ASSERT_NE(schema, nullptr);
  WMExtensionChains chains(definitions);
  std::vector<const WMExtensionLevel*> levels;
  for (int i = 199; i >= 1; i -= 7) {
    chains.Levels(*schema->FindComplexType(u"t" + Utf16(std::to_string(i))), levels);
    ASSERT_EQ(levels.size(), static_cast<size_t>(i) + 1) << i;
    EXPECT_EQ(levels.front()->kind, WMExtensionLevel::Kind::BaseParticles);
    EXPECT_EQ(levels.front()->type, schema->FindComplexType(u"t0"));
    EXPECT_EQ(levels.back()->type, schema->FindComplexType(u"t" + Utf16(std::to_string(i))));
  }
  chains.Levels(*schema->FindComplexType(u"leaf2"), levels);
  const WMExtensionLevel* leafBase = levels[levels.size() - 2];
  chains.Levels(*schema->FindComplexType(u"t199"), levels);
  EXPECT_EQ(levels.back(), leafBase);  // the same level, not a copy
  EXPECT_EQ(chains.LevelCount(), 200u + 1u);
}

// A chain past the depth bound stops at the same type whether its upper part is known already
// or not.
TEST(ExtensionChains, APastTheBoundChainStopsAtTheSameTypeEitherWay) {
  WMSOAPWSDLClient engine;
  LoadText(engine, ChainWithFan(300, 0));
  const WMDefinitionsHandler& definitions = engine.Description()->definitions;
  const WMSchemaHandler* schema = definitions.types.FindSchema(u"urn:t");
  std::vector<const WMExtensionLevel*> levels;
  WMExtensionChains fresh(definitions);
  const std::u16string direct = FaultOf([&] { fresh.Levels(*schema->FindComplexType(u"t299"), levels); });
  WMExtensionChains known(definitions);
  known.Levels(*schema->FindComplexType(u"t200"), levels);
  const std::u16string throughKnown = FaultOf([&] { known.Levels(*schema->FindComplexType(u"t299"), levels); });
  EXPECT_NE(direct, u"");
  EXPECT_EQ(direct, throughKnown);
}

// Structures that share a base take its lines over with the identifiers they were given: a
// member named again further down still gets the next suffix, in every structure below it.
TEST(ExtensionChains, InheritedLinesKeepTheirIdentifiers) {
  const std::string types =
      "<xsd:complexType name='B'><xsd:sequence><xsd:element name='a' type='xsd:int'/></xsd:sequence></xsd:complexType>"
      "<xsd:complexType name='D1'><xsd:complexContent><xsd:extension base='tns:B'><xsd:sequence>"
      "<xsd:element name='A' type='xsd:string'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>"
      "<xsd:complexType name='D2'><xsd:complexContent><xsd:extension base='tns:D1'><xsd:sequence>"
      "<xsd:element name='a' type='xsd:double'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>"
      "<xsd:complexType name='D3'><xsd:complexContent><xsd:extension base='tns:D2'><xsd:sequence>"
      "<xsd:element name='b' type='xsd:int'/></xsd:sequence></xsd:extension></xsd:complexContent></xsd:complexType>";
  const std::vector<std::u16string> sources =
      StructuresOf(Wsdl(Schema(types) + RpcService("<part name='p' type='tns:D3'/>", "", "h"), " targetNamespace='urn:t'"));
  auto members = [&](const std::u16string& name) {
    for (const std::u16string& source : sources)
      if (source.find(u"global type tns__" + name + u" from") != std::u16string::npos)
        return source.substr(source.find(u'\n', source.find(u"global type")) + 1);
    return std::u16string(u"none");
  };
  EXPECT_EQ(Utf8(members(u"D1")), "   long a\n   string A_2\nend type\n");
  EXPECT_EQ(Utf8(members(u"D2")), "   long a\n   string A_2\n   double a_3\nend type\n");
  EXPECT_EQ(Utf8(members(u"D3")), "   long a\n   string A_2\n   double a_3\n   long b\nend type\n");
}

}  // namespace
