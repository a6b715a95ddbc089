// The generated sources of whole documents, compared byte for byte with reviewed golden files
// (the listing of SourceListing.h, UTF-8). Documents of gSOAP and spyne come from the reader's
// fixtures and from fixtures/generated (gSOAP classes with inheritance); people.wsdl covers
// structures, extensions, arrays and parameter forms.
#include "SourceListing.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::string kSourceDir = ZV_TEST_SOURCE_DIR "/";

std::string FileText(const std::string& path) {
  std::ifstream file(kSourceDir + path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(GoldenSources, DocumentsGiveTheirReviewedSources) {
  const struct {
    const char* document;
    const char16_t* service;  // empty: the first service and port
    const char16_t* port;
    const char16_t* proxy;
    const char* golden;
  } cases[] = {
      {"../../reader/tests/fixtures/generated/calc-rpc.wsdl", u"", u"", u"n_proxy", "golden/calc-rpc.txt"},
      {"../../reader/tests/fixtures/generated/shop-doc.wsdl", u"", u"", u"n_proxy", "golden/shop-doc.txt"},
      {"../../reader/tests/fixtures/generated/spyne-doc.wsdl", u"", u"", u"n_proxy", "golden/spyne-doc.txt"},
      {"fixtures/generated/zoo-rpc.wsdl", u"", u"", u"n_proxy", "golden/zoo-rpc.txt"},
      {"fixtures/people.wsdl", u"People", u"PeopleSoap", u"n_people", "golden/people-PeopleSoap.txt"},
      {"fixtures/people.wsdl", u"People", u"LookupSoap", u"n_lookup", "golden/people-LookupSoap.txt"},
  };
  for (const auto& c : cases) {
    WMSOAPWSDLClient engine;
    ASSERT_TRUE(engine.LoadWSDL("file://" + kSourceDir + c.document)) << c.document;
    if (*c.service)
      engine.ReadServiceDesc(c.service, c.port);
    else
      SelectFirstPort(engine);
    std::u16string listing;
    ASSERT_TRUE(WriteSourceListing(engine, c.proxy, listing)) << c.document;
    EXPECT_EQ(Utf8(listing), FileText(c.golden)) << c.golden;
  }
}

// No source compiles here, so the check is structural: every structure type ("prefix__name")
// that a proxy or structure source declares a variable, parameter or return value of, and every
// nested structure a type descriptor names, is defined by one of the structure sources of the
// same document.
TEST(GoldenSources, EveryNamedStructureTypeIsGenerated) {
  for (const auto& document : {"../../reader/tests/fixtures/generated/calc-rpc.wsdl",
                               "../../reader/tests/fixtures/generated/shop-doc.wsdl",
                               "../../reader/tests/fixtures/generated/spyne-doc.wsdl",
                               "fixtures/generated/zoo-rpc.wsdl", "fixtures/people.wsdl",
                               "fixtures/nested-members.wsdl", "../../reader/tests/fixtures/modular/service.wsdl"}) {
    WMSOAPWSDLClient engine;
    ASSERT_TRUE(engine.LoadWSDL("file://" + kSourceDir + document)) << document;
    SelectFirstPort(engine);
    std::u16string listing;
    ASSERT_TRUE(WriteSourceListing(engine, u"n_proxy", listing)) << document;
    const std::string text = Utf8(listing);
    std::set<std::string> defined, used;
    const std::regex definition("global type ([^ \n]+) from structure");
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
      defined.insert((*it)[1]);
    // Member and descriptor variable lines ("   T name"), parameters and return types.
    const std::regex use("(?:\n   |[(,] |REF |\nfunction )([A-Za-z0-9_#$%-]+__[A-Za-z0-9_#$%-]+)[ \\[]");
    for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it)
      used.insert((*it)[1]);
    EXPECT_FALSE(used.empty()) << document;
    // Nested structures named inside descriptors ("tns:Quote__history__point[...] history").
    const std::regex described("[(,]([A-Za-z0-9_#$%-]+):([A-Za-z0-9_#$%-]+__[A-Za-z0-9_#$%-]+)[ \\[]");
    for (std::sregex_iterator it(text.begin(), text.end(), described), end; it != end; ++it)
      used.insert(std::string((*it)[1]) + "__" + std::string((*it)[2]));
    for (const std::string& type : used)
      EXPECT_TRUE(defined.count(type)) << document << ": " << type << " is used but not generated";
  }
}

// A type of a schema imported from another namespace is generated under that namespace's prefix
// and with that schema's element form, not folded into the importing schema.
TEST(GoldenSources, ImportedSchemaKeepsItsNamespaceAndForm) {
  WMSOAPWSDLClient engine;
  ASSERT_TRUE(engine.LoadWSDL("file://" + kSourceDir + "../../reader/tests/fixtures/modular/service.wsdl"));
  SelectFirstPort(engine);
  std::u16string listing;
  ASSERT_TRUE(WriteSourceListing(engine, u"n_proxy", listing));
  const std::string text = Utf8(listing);
  for (const char* expected : {
           "global type c__Money from structure",
           "global type t__Order from structure",
           "string __c__Money = \"Money(xsd:double amount,xsd:string currency)@c#NO_QUALIFIED\"",
           "string __t__Order = \"Order(xsd:int id,c: total)@t#YES_QUALIFIED\"",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(text.find("t__Money"), std::string::npos) << text;
}

}  // namespace
