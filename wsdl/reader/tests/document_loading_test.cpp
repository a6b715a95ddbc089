#include "TextConversions.h"
#include "WSDLLoader.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Documents served from memory under http:// locations, recording what each fetch sent along.
class MemorySource : public WMDocumentSource {
public:
  std::map<std::string, std::string> documents;
  std::vector<std::pair<std::string, std::string>> fetches;  // location, user agent
  std::map<std::string, std::string> headers;                 // location -> the extra headers sent

  bool Fetch(const std::string& location, const WMFetchSettings& settings, std::vector<unsigned char>& bytes,
             std::string& error) override {
    fetches.emplace_back(location, settings.userAgent);
    headers[location] = settings.extraHeaders;
    auto it = documents.find(location);
    if (it == documents.end()) {
      error = "404";
      return false;
    }
    bytes.assign(it->second.begin(), it->second.end());
    return true;
  }
};

std::u16string LoadFault(WMWSDLLoader& engine, const std::string& location) {
  try {
    engine.LoadWSDL(location);
  } catch (const WMWebServicesDescFault& fault) {
    return fault.message;
  }
  return std::u16string();
}

// A folder of generated documents, removed afterwards.
class TempFolder {
public:
  TempFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("wsdl-reader-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return "file://" + (path_ / name).string();
  }

private:
  std::filesystem::path path_;
};

// A loader for tests that ask the import chain directly.
class NoLoader : public WMImportLoader {
  std::unique_ptr<WMSOAPWSDLDesc> LoadImportedDocument(const std::string&, const std::string&) override {
    return nullptr;
  }
};

std::string ImportOf(const std::string& location) {
  return "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'><import namespace='urn:x' location='" + location +
         "'/></definitions>";
}

}  // namespace

// WSDL brings the definitions of every document of a load into one scope: the imported
// interface's messages name elements that only the importing document's schema declares. A
// schema imported from another namespace stays a schema of its own, with its namespace, its
// prefixes and its element form.
TEST(DocumentLoading, ModularDescriptionIsOneScope) {
  WMWSDLLoader engine;
  ASSERT_EQ(LoadFault(engine, Fixture("modular/service.wsdl")), u"");
  ASSERT_NE(engine.Description(), nullptr);
  const WMSOAPDefinitionsHandler& definitions = engine.Description()->definitions;
  std::u16string type, ns;
  const struct {
    const char16_t* message;
    const char16_t* part;
    const char16_t* type;
    const char16_t* ns;
  } parts[] = {{u"PlaceIn", u"order", u"Order", u"urn:t"}, {u"PlaceOut", u"charged", u"Money", u"urn:common"}};
  for (const auto& c : parts) {
    const WMMessageHandler* message = definitions.FindMessage(c.message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->partNamesText, c.part);
    ASSERT_TRUE(message->GetPartType(c.part, message->GetName(), type, ns));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(ns, c.ns);
  }

  const WMSchemaHandler* own = FindHandler(definitions.types.schemas, u"urn:t");
  const WMSchemaHandler* common = FindHandler(definitions.types.schemas, u"urn:common");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(own->IsElementFormQualified());
  EXPECT_EQ(own->FindComplexType(u"Money"), nullptr);
  ASSERT_NE(common->FindComplexType(u"Money"), nullptr);
  EXPECT_EQ(common->FindComplexType(u"Money")->GetName(), u"urn:common");
  EXPECT_FALSE(common->IsElementFormQualified());
  EXPECT_EQ(common->namespaceDeclarations.at(u"tns"), u"urn:common");

  // On its own the interface names elements nothing declares.
  EXPECT_EQ(LoadFault(engine, Fixture("modular/interface.wsdl")),
            u"Attribute 'element' on element 'part' refered to a wrong schema");
}

TEST(DocumentLoading, FileWithImportsIncludesAndCycles) {
  WMWSDLLoader engine;
  ASSERT_TRUE(engine.LoadWSDL(Fixture("imports/main.wsdl")));
  EXPECT_EQ(engine.BaseLocation(), Fixture("imports/"));
  const WMSOAPDefinitionsHandler& definitions = engine.Description()->definitions;
  // From the imported document, which imported this one back.
  ASSERT_NE(definitions.FindPortType(u"OrdersPort"), nullptr);
  ASSERT_NE(definitions.FindMessage(u"PlaceOut"), nullptr);
  // The importing document's message wins over the imported one of the same name.
  EXPECT_NE(definitions.FindMessage(u"Ping")->FindPart(u"kept", u"urn:orders"), nullptr);
  // The included schema's declarations, through two includes that include each other; the
  // including schema keeps its own Address.
  const WMSchemaHandler* schema = definitions.types.FindSchema(u"urn:orders");
  ASSERT_NE(schema, nullptr);
  ASSERT_NE(schema->FindComplexType(u"Item"), nullptr);
  EXPECT_EQ(schema->FindComplexType(u"Address")->particles.GetElements().front()->name, u"mine");
  // The imported message's element part was flattened against the imported document's schemas.
  const WMMessageHandler* placeIn = definitions.FindMessage(u"PlaceIn");
  EXPECT_EQ(placeIn->partNamesText, u"item shipTo priority");
  std::u16string type, ns;
  ASSERT_TRUE(placeIn->GetPartType(u"item", u"urn:orders", type, ns));
  EXPECT_EQ(type, u"Item");
}

TEST(DocumentLoading, LocationsThatDoNotLoad) {
  WMWSDLLoader engine;
  EXPECT_FALSE(engine.LoadWSDL("fixtures\\imports\\main.wsdl"));  // no scheme
  EXPECT_FALSE(engine.LoadWSDL(""));
  EXPECT_FALSE(engine.LoadWSDL(Fixture("imports/none.wsdl")));
  EXPECT_FALSE(engine.LoadWSDL("http://127.0.0.1/x.wsdl"));  // no http source given
  EXPECT_EQ(engine.Description(), nullptr);
  ASSERT_TRUE(engine.LoadWSDL(Fixture("imports/abstract.wsdl", "FILE://")));
  EXPECT_FALSE(engine.LoadWSDL(Fixture("imports/none.wsdl")));
  EXPECT_NE(engine.Description()->definitions.FindPortType(u"OrdersPort"), nullptr);  // kept
}

TEST(DocumentLoading, ImportFaults) {
  WMWSDLLoader engine;
  EXPECT_EQ(LoadFault(engine, Fixture("imports/missing-import.wsdl")),
            u"Unable to process document referenced in 'import' element.");
  EXPECT_EQ(LoadFault(engine, Fixture("imports/missing-include.wsdl")),
            u"Unable to process document referenced in 'include' element.");
  // A syntax error inside an imported document names that document and its line.
  std::u16string broken;
  LenientUtf8ToWString(Fixture("imports/broken.wsdl"), broken);
  EXPECT_EQ(LoadFault(engine, Fixture("imports/broken-import.wsdl")),
            u"XML syntax error on line 3 of the imported document '" + broken + u"'.");
  // In the document itself it stays the parser's line number.
  EXPECT_THROW(engine.LoadWSDL(Fixture("imports/broken.wsdl")), int32_t);
}

TEST(DocumentLoading, ImportDepthAndCountAreCapped) {
  TempFolder folder;
  std::string first;
  for (size_t i = 0; i <= WMImportChain::kMaxDepth; ++i) {
    std::string location = folder.Write("chain" + std::to_string(i) + ".wsdl",
                                        ImportOf("chain" + std::to_string(i + 1) + ".wsdl"));
    if (i == 0)
      first = location;
  }
  folder.Write("chain" + std::to_string(WMImportChain::kMaxDepth + 1) + ".wsdl",
               "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'/>");
  WMWSDLLoader engine;
  std::u16string fault = LoadFault(engine, first);
  EXPECT_NE(fault.find(u"Imports are nested too deeply at '"), std::u16string::npos);
  EXPECT_NE(fault.find(u"chain32.wsdl'"), std::u16string::npos);

  // A document that imports the same leaf many times over is stopped by the document count.
  std::string body;
  for (size_t i = 0; i < WMImportChain::kMaxDocuments + 1; ++i)
    body += "<import namespace='urn:x' location='leaf.wsdl'/>";
  folder.Write("leaf.wsdl", "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'/>");
  std::string wide = folder.Write("wide.wsdl", "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'>" + body +
                                                   "</definitions>");
  fault = LoadFault(engine, wide);
  EXPECT_NE(fault.find(u"Too many imported documents; stopped at '"), std::u16string::npos);
}

TEST(DocumentLoading, LoadTimeIsCapped) {
  // A chain whose time is used up admits no further document.
  NoLoader loader;
  WMFileDocumentSource files;
  WMImportChain chain(loader, files, nullptr, "file://a.wsdl", WMFetchSettings(), std::chrono::seconds(0));
  try {
    chain.Admit("file://b.wsdl");
    ADD_FAILURE() << "admitted";
  } catch (const WMWebServicesDescFault& fault) {
    EXPECT_EQ(fault.message, u"Loading the imported documents took too long; stopped at 'file://b.wsdl'.");
  }
  EXPECT_EQ(chain.Admit("file://a.wsdl"), WMImportChain::Admission::Circular);
}

TEST(DocumentLoading, ARemoteDocumentIsAdmittedOnlyLocationsThatBeginRemote) {
  NoLoader loader;
  WMFileDocumentSource files;
  WMImportChain chain(loader, files, nullptr, "http://h/dir/svc.wsdl");
  using A = WMImportChain::Admission;
  const struct {
    const char* location;
    A admission;
  } cases[] = {
      {"http://h/dir/types.wsdl", A::Load},
      {"HTTPS://h/types.xsd", A::Load},
      {"http://h/dir/svc.wsdl", A::Circular},
      {"file://C:/x.wsdl", A::Refused},
      {"C:\\x.wsdl", A::Refused},
      // A remote location further on in the text does not make a local one remote.
      {"file://C:/x.wsdl?http://h/", A::Refused},
      {"C:\\http://h/x.wsdl", A::Refused},
      {" http://h/x.wsdl", A::Refused},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chain.Admit(c.location), c.admission) << c.location;
}

TEST(DocumentLoading, RemoteDocumentsImportOnlyRemoteOnes) {
  MemorySource http;
  http.documents["http://127.0.0.1:8080/dir/svc.wsdl"] = Wsdl("<import namespace='urn:x' location='types.wsdl'/>");
  http.documents["http://127.0.0.1:8080/dir/types.wsdl"] = Wsdl("<message name='FromTypes'/>");
  http.documents["http://127.0.0.1:8080/dir/local.wsdl"] =
      Wsdl("<import namespace='urn:x' location='file://fixtures/imports/abstract.wsdl'/>");
  WMWSDLLoader engine;
  engine.SetHttpSource(&http);
  engine.userAgent = "Changed by the caller";
  ASSERT_TRUE(engine.LoadWSDL("http://127.0.0.1:8080/dir/svc.wsdl"));
  EXPECT_NE(engine.Description()->definitions.FindMessage(u"FromTypes"), nullptr);
  ASSERT_EQ(http.fetches.size(), 2u);
  EXPECT_EQ(http.fetches[0].second, "Changed by the caller");
  // The import goes out with the caller's settings, as the document that names it did.
  EXPECT_EQ(http.fetches[1], std::make_pair(std::string("http://127.0.0.1:8080/dir/types.wsdl"),
                                            std::string("Changed by the caller")));
  EXPECT_EQ(LoadFault(engine, "http://127.0.0.1:8080/dir/local.wsdl"),
            u"Unable to process document referenced in 'import' element.");
  // A local document may import remote ones.
  TempFolder folder;
  std::string local = folder.Write("local.wsdl", ImportOf("http://127.0.0.1:8080/dir/types.wsdl"));
  ASSERT_TRUE(engine.LoadWSDL(local));
  EXPECT_NE(engine.Description()->definitions.FindMessage(u"FromTypes"), nullptr);
}

// The caller's headers (a credential, say) were set for the document it loads: they go along
// only to imports of the same scheme, host and port. The user agent goes everywhere.
TEST(DocumentLoading, CallersHeadersGoOnlyToTheSameOrigin) {
  const std::string top = "https://127.0.0.1:8443/dir/svc.wsdl";
  const struct {
    const char* location;
    bool headers;
  } imports[] = {
      {"https://127.0.0.1:8443/dir/same.wsdl", true},
      {"HTTPS://127.0.0.1:8443/other/case.wsdl", true},
      {"http://127.0.0.1:8443/dir/clear.wsdl", false},
      {"https://127.0.0.2:8443/dir/host.wsdl", false},
      {"https://127.0.0.1:9443/dir/port.wsdl", false},
      {"https://127.0.0.1/dir/default-port.wsdl", false},
      {"https://127.0.0.1:8443@127.0.0.3/dir/user.wsdl", false},
  };
  MemorySource http;
  std::string body;
  for (const auto& import : imports) {
    body += "<import namespace='urn:x' location='" + std::string(import.location) + "'/>";
    http.documents[import.location] = Wsdl("");
  }
  http.documents[top] = Wsdl(body);
  WMWSDLLoader engine;
  engine.SetHttpSource(&http);
  engine.extraHeaders = "Authorization: Basic dTpw\r\n";
  ASSERT_TRUE(engine.LoadWSDL(top));
  EXPECT_EQ(http.headers[top], engine.extraHeaders);
  for (const auto& import : imports) {
    ASSERT_EQ(http.headers.count(import.location), 1u) << import.location;
    EXPECT_EQ(http.headers[import.location], import.headers ? engine.extraHeaders : "") << import.location;
  }
  for (const auto& fetch : http.fetches)
    EXPECT_EQ(fetch.second, engine.userAgent) << fetch.first;
}

TEST(DocumentLoading, BareSchemaDocument) {
  WMWSDLLoader engine;
  ASSERT_TRUE(engine.LoadWSDL(Fixture("imports/common.xsd")));
  const WMSchemaHandler* schema = engine.Description()->definitions.types.FindSchema(u"urn:orders");
  ASSERT_NE(schema, nullptr);
  EXPECT_NE(schema->FindComplexType(u"Item"), nullptr);
  EXPECT_NE(schema->FindElement(u"PlaceOrder", u"urn:orders"), nullptr);  // through the include
}
