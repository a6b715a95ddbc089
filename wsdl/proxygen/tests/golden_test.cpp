// The generated sources of whole documents, compared byte for byte with reviewed golden files
// (the listing of SourceListing.h, UTF-8). Documents of gSOAP and spyne come from the reader's
// fixtures and from fixtures/generated (gSOAP classes with inheritance); people.wsdl covers
// structures, extensions, arrays and parameter forms.
#include "SourceListing.h"
#include "proxygen_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
