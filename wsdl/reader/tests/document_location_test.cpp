/*
 * Pins how a document location is taken apart and how a local document is fetched. Scheme
 * detection ignores case, the base keeps the text up to the last separator, and import resolution
 * joins a relative name to that base. One HTTP location object is parsed three times, so values
 * from an earlier parse must not linger. The file source then has to accept a location with or
 * without its scheme.
 */
#include "DocumentLocation.h"
#include "FileDocumentSource.h"

#include <gtest/gtest.h>

TEST(DocumentLocation, SchemeBaseAndImports) {
  struct Case { const char* location; WMLocationScheme scheme; const char* base; };
  // The base keeps the scheme as written. With no separator, as in svc.wsdl, the whole text comes
  // back.
  const Case cases[] = {
      {"D:\\dir\\svc.wsdl", WMLocationScheme::None, "D:\\dir\\"},
      {"file://D:\\dir\\svc.wsdl", WMLocationScheme::File, "file://D:\\dir\\"},
      {"HTTP://host/dir/svc.wsdl", WMLocationScheme::Http, "HTTP://host/dir/"},
      {"https://host:8443/a/b?wsdl", WMLocationScheme::Https, "https://host:8443/a/"},
      {"svc.wsdl", WMLocationScheme::None, "svc.wsdl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLocationScheme(c.location), c.scheme) << c.location;
    EXPECT_EQ(BaseLocationOf(c.location), c.base) << c.location;
  }
  EXPECT_EQ(LocationAfterScheme("FILE://x/y.wsdl", WMLocationScheme::File), "x/y.wsdl");
  EXPECT_EQ(ResolveImportLocation("types.xsd", "http://h/dir/"), "http://h/dir/types.xsd");
  EXPECT_EQ(ResolveImportLocation("http://o/t.xsd", "http://h/dir/"), "http://o/t.xsd");
}

TEST(DocumentLocation, HttpParts) {
  WMHttpLocation http;
  ASSERT_TRUE(http.Parse("http://example.test:8080/svc/calc.asmx?wsdl"));
  EXPECT_EQ(http.host, "example.test");
  EXPECT_EQ(http.port, 8080);
  EXPECT_EQ(http.path, "/svc/calc.asmx?wsdl");
  EXPECT_FALSE(http.secure);
  // No port is written, so 443 follows from the scheme, replacing the earlier 8080.
  ASSERT_TRUE(http.Parse("https://example.test"));
  EXPECT_EQ(http.port, 443);
  EXPECT_EQ(http.path, "");
  EXPECT_TRUE(http.secure);
  EXPECT_FALSE(http.Parse("file://x"));
}

TEST(FileDocumentSource, ReadsFileLocationsAndPlainPaths) {
  WMFileDocumentSource source;
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(source.Fetch("file://" ZV_TEST_SOURCE_DIR "/fixtures/plain.xml", WMFetchSettings(), bytes, error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<a/>\n");
  ASSERT_TRUE(source.Fetch(ZV_TEST_SOURCE_DIR "/fixtures/plain.xml", WMFetchSettings(), bytes, error)) << error;
  EXPECT_FALSE(source.Fetch("file://" ZV_TEST_SOURCE_DIR "/fixtures/missing.xml", WMFetchSettings(), bytes, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(source.Fetch("http://127.0.0.1/x", WMFetchSettings(), bytes, error));
}
