// Fetches over real connections to the servers of testservers.py on 127.0.0.1.
#include "HttpDocumentSource.h"
#include "ProxySettings.h"
#include "WSDLLoader.h"
#include "WebServicesDescFault.h"
#include "http_test_servers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HttpDocuments : public ::testing::Test {
protected:
  void SetUp() override {
    if (!servers.Ready())
      GTEST_SKIP() << "ZV_HTTP_TEST_STATE names no running test servers (CTest starts them)";
    document = servers.ReadFile("docs\\svc.wsdl");
    ASSERT_FALSE(document.empty());
  }

  // Fetches the location; the text of the document, or "failed: " and the reason.
  std::string Fetch(const std::string& location, const WMFetchSettings& settings = WMFetchSettings(),
                    const HttpLimits& limits = HttpLimits()) {
    WMHttpDocumentSource source(limits);
    std::vector<unsigned char> bytes;
    std::string error;
    if (!source.Fetch(location, settings, bytes, error))
      return "failed: " + error;
    return std::string(bytes.begin(), bytes.end());
  }

  TestServers servers;
  std::string document;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(HttpDocuments, FetchesFromHttpServer) {
  const char* hosts[] = {"127.0.0.1", "localhost", "LocalHost"};
  for (const char* host : hosts)
    EXPECT_EQ(Fetch(servers.Url("http", host, "HTTP", "/svc.wsdl")), document) << host;
  EXPECT_EQ(Fetch(servers.Url("HTTP", "127.0.0.1", "HTTP", "/svc.wsdl")), document);
  EXPECT_EQ(Fetch(servers.Url("http", "127.0.0.1", "HTTP", "/missing.wsdl")), "failed: HTTP status (404)");
  // A time-out of 0 waits the default time rather than not at all.
  WMFetchSettings noTimeout;
  noTimeout.timeoutMs = 0;
  EXPECT_EQ(Fetch(servers.Url("http", "127.0.0.1", "HTTP", "/svc.wsdl"), noTimeout), document);
  // Nothing listens on port 1.
  EXPECT_EQ(Fetch("http://127.0.0.1:1/svc.wsdl"), "failed: HTTP exchange failed (10061)");
}

TEST_F(HttpDocuments, OddAnswers) {
  struct Case { const char* path; const char* result; };  // nullptr: the document
  const Case cases[] = {
      {"/chunked", nullptr},
      {"/split-head", nullptr},
      {"/last-word", nullptr},
      {"/nothing-here", "failed: HTTP status (404)"},
      {"/early-close", "failed: HTTP exchange failed (38)"},
      {"/huge", "failed: HTTP exchange failed (13)"},
      {"/huge-length", "failed: HTTP exchange failed (13)"},
      {"/drip", "failed: HTTP exchange failed (258)"},       // the whole exchange is bounded
      // A whole answer ends the exchange at once, though the server keeps the connection open
      // far longer than the time-outs below.
      {"/keep-open", nullptr},
      {"/keep-alive", nullptr},
      {"/chunked-keep-alive", nullptr},
  };
  WMFetchSettings settings;
  settings.timeoutMs = 1500;
  HttpLimits limits;
  limits.maxBodyBytes = 1024 * 1024;
  limits.maxTotalMs = 3000;
  for (const Case& c : cases)
    EXPECT_EQ(Fetch(servers.Url("http", "127.0.0.1", "ODD", c.path), settings, limits),
              c.result ? c.result : document)
        << c.path;
}

TEST_F(HttpDocuments, ComposesTheRequestOnceAndSafely) {
  WMFetchSettings settings;
  settings.userAgent = "Agent/1";
  settings.extraHeaders = "X-One: 1\r\nX-Two: 2\r\n";
  std::string seen = Fetch(servers.Url("http", "127.0.0.1", "ODD", "/echo?q=a b"), settings);
  std::string port = std::to_string(servers.Port("ODD"));
  EXPECT_EQ(seen, "GET /echo?q=a+b HTTP/1.0\r\nHost: 127.0.0.1:" + port +
                      "\r\nUser-Agent: Agent/1\r\nX-One: 1\r\nX-Two: 2\r\n\r\n");

  EXPECT_TRUE(Contains(Fetch(servers.Url("http", "127.0.0.1", "ODD", "/echo")), "User-Agent: ZV Proxy generator for WSDL\r\n"));
  settings.userAgent = "Agent\r\nX-Injected: 1";
  EXPECT_TRUE(Contains(Fetch(servers.Url("http", "127.0.0.1", "ODD", "/echo"), settings), "failed: header text"));
  settings.userAgent = "Agent";
  settings.extraHeaders = "X-One: 1\nX-Injected: 1\r\n";
  EXPECT_TRUE(Contains(Fetch(servers.Url("http", "127.0.0.1", "ODD", "/echo"), settings), "failed: header text"));
  EXPECT_TRUE(Contains(Fetch("http://127.0.0.1:0/svc.wsdl"), "failed: not a valid"));
  EXPECT_TRUE(Contains(Fetch("file://C:\\windows\\win.ini"), "failed: not a valid"));
}

TEST_F(HttpDocuments, ThroughTheProxyWithBasicAuthentication) {
  ProxyRegistry registry;
  registry.Set(L"UseProxy", "YES");
  registry.Set(L"Host", "127.0.0.1");
  registry.Set(L"Port", std::to_string(servers.Port("PROXY")));
  registry.Set(L"UserName", servers.Value("PROXY_USER"));
  std::u16string password(servers.Value("PROXY_PASSWORD").begin(), servers.Value("PROXY_PASSWORD").end());
  registry.SetEncryptedPassword(password);

  std::string location = servers.Url("http", "127.0.0.1", "HTTP", "/svc.wsdl?via=proxy-1");
  EXPECT_EQ(Fetch(location), document);
  EXPECT_TRUE(Contains(servers.ReadFile("proxy.log"), "GET " + location + " HTTP/1.0")) << "not through the proxy";

  // https goes through a tunnel, with TLS and the certificate check end to end.
  TrustedTestCa ca(servers.ReadFile("testca.pem"));
  ASSERT_TRUE(ca.Added());
  std::string secure = servers.Url("https", "localhost", "HTTPS", "/svc.wsdl");
  EXPECT_EQ(Fetch(secure), document);
  EXPECT_TRUE(Contains(servers.ReadFile("proxy.log"), "CONNECT localhost:" + std::to_string(servers.Port("HTTPS"))));
  // The server got the request in the path form, and the proxy's credentials stayed with the proxy.
  std::string reached = servers.ReadFile("https-requests.log");
  EXPECT_TRUE(Contains(reached, "GET /svc.wsdl HTTP/1.0\nHost: localhost:" + std::to_string(servers.Port("HTTPS"))))
      << reached;
  EXPECT_FALSE(Contains(reached, "Proxy-Authorization")) << reached;

  // A password stored in clear is used as it stands.
  registry.Set(L"Encryption", "NO");
  registry.Set(L"PassWord", servers.Value("PROXY_PASSWORD"));
  EXPECT_EQ(Fetch(servers.Url("http", "127.0.0.1", "HTTP", "/svc.wsdl?via=proxy-2")), document);

  // A wrong password gets the proxy's refusal, for a plain request and for a tunnel.
  registry.SetEncryptedPassword(u"wrong");
  std::string refused = Fetch(servers.Url("http", "127.0.0.1", "HTTP", "/svc.wsdl?via=proxy-3"));
  EXPECT_TRUE(refused == "failed: HTTP status (401)" || refused == "failed: HTTP status (407)") << refused;
  refused = Fetch(secure);
  EXPECT_TRUE(Contains(refused, "failed: the proxy refused the tunnel")) << refused;
  EXPECT_TRUE(Contains(servers.ReadFile("servers.log"), "via=proxy-1"));
  EXPECT_FALSE(Contains(servers.ReadFile("servers.log"), "via=proxy-3")) << "passed on without authentication";

  // Only exactly YES turns the proxy on.
  registry.Set(L"UseProxy", "yes");
  EXPECT_EQ(Fetch(servers.Url("http", "127.0.0.1", "HTTP", "/svc.wsdl?via=direct")), document);
  EXPECT_FALSE(Contains(servers.ReadFile("proxy.log"), "via=direct"));
}

TEST_F(HttpDocuments, AProxyIsAskedForTheWholeLocation) {
  // The echo server stands in as the proxy and answers with what it was sent.
  ProxyRegistry registry;
  registry.Set(L"UseProxy", "YES");
  registry.Set(L"Host", "localhost");
  registry.Set(L"Port", std::to_string(servers.Port("ODD")));
  registry.Set(L"UserName", "only-user");
  std::string seen = Fetch("http://example.test:8080/dir/echo?wsdl");
  EXPECT_EQ(seen,
            "GET http://example.test:8080/dir/echo?wsdl HTTP/1.0\r\nHost: example.test:8080\r\n"
            "User-Agent: ZV Proxy generator for WSDL\r\n"
            "Proxy-Authorization:Basic b25seS11c2VyOg==\r\n\r\n");  // "only-user:"

  registry.Set(L"Port", "99999");
  EXPECT_EQ(Fetch("http://example.test/echo"), "failed: the proxy settings name no valid host and port");
  registry.Set(L"Port", std::to_string(servers.Port("ODD")));
  registry.Set(L"Host", "   ");
  EXPECT_EQ(Fetch("http://example.test/echo"), "failed: the proxy settings name no valid host and port");
}

TEST_F(HttpDocuments, HttpsChecksTheCertificate) {
  TrustedTestCa ca(servers.ReadFile("testca.pem"));
  ASSERT_TRUE(ca.Added());
  EXPECT_EQ(Fetch(servers.Url("https", "localhost", "HTTPS", "/svc.wsdl")), document);
  // A certificate for another name, and one from a CA nobody trusts, are refused.
  EXPECT_TRUE(Contains(Fetch(servers.Url("https", "localhost", "HTTPS_OTHER", "/svc.wsdl")), "failed: TLS"));
  EXPECT_TRUE(Contains(Fetch(servers.Url("https", "localhost", "HTTPS_UNTRUSTED", "/svc.wsdl")), "failed: TLS"));
}

TEST_F(HttpDocuments, RemoteDocumentsImportOnlyRemoteOnes) {
  WMHttpDocumentSource source;
  WMWSDLLoader engine;
  engine.SetHttpSource(&source);
  ASSERT_TRUE(engine.LoadWSDL(servers.Url("http", "127.0.0.1", "HTTP", "/imports-http.wsdl")));
  EXPECT_NE(engine.Description()->definitions.FindMessage(u"AddRequest"), nullptr);

  const std::u16string refused = u"Unable to process document referenced in 'import' element.";
  auto loadFault = [&engine](const std::string& location) {
    try {
      engine.LoadWSDL(location);
    } catch (const WMWebServicesDescFault& fault) {
      return fault.message;
    }
    return std::u16string();
  };
  EXPECT_EQ(loadFault(servers.Url("http", "127.0.0.1", "HTTP", "/imports-file.wsdl")), refused);
  EXPECT_EQ(loadFault(servers.Url("http", "127.0.0.1", "HTTP", "/imports-missing.wsdl")), refused);
  // The same local import is fine in a local document.
  ASSERT_TRUE(engine.LoadWSDL("file://" + servers.Path("docs\\imports-file.wsdl")));
  EXPECT_NE(engine.Description()->definitions.FindMessage(u"AddRequest"), nullptr);
}

TEST(ProxySettings, ReadsTheIdeValues) {
  ProxyRegistry registry;
  std::string text = "left over";
  EXPECT_FALSE(ReadProxySetting("Host", text));  // no key: not an error, only empty
  EXPECT_EQ(text, "");

  registry.Set(L"Host", "   ");
  registry.Set(L"UserName", std::string(201, 'u'));
  registry.Set(L"Port", std::string(199, '8'));  // with its terminating zero, 200 bytes
  ASSERT_TRUE(ReadProxySetting("Host", text));
  EXPECT_EQ(text, "");  // blanks only
  ReadProxySetting("UserName", text);
  EXPECT_EQ(text, "");  // longer than 200 bytes
  ReadProxySetting("Port", text);
  EXPECT_EQ(text.size(), 199u);

  struct Case { const char* encryption; bool decrypted; };
  const Case cases[] = {{"YES", true}, {"yes, encrypted", true}, {"Ye", false}, {"NO", false}, {nullptr, false}};
  for (const Case& c : cases) {
    ProxyRegistry fresh;
    fresh.SetEncryptedPassword(u"pass word");
    std::string stored;
    ReadProxySetting("UserName", stored);  // any value but PassWord is never decrypted
    if (c.encryption)
      fresh.Set(L"Encryption", c.encryption);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Quentor\\Zolvar\\17.0\\ProxyServer", L"Encryption");
    ASSERT_TRUE(ReadProxySetting("PassWord", text));
    if (c.decrypted)
      EXPECT_EQ(text, "pass word") << c.encryption;
    else
      EXPECT_NE(text, "pass word") << (c.encryption ? c.encryption : "(none)");
  }
  // A stored text the cipher service does not know stays as it was.
  registry.Set(L"Encryption", "YES");
  registry.Set(L"PassWord", "plain?");
  ReadProxySetting("PassWord", text);
  EXPECT_EQ(text, "plain?");
}
