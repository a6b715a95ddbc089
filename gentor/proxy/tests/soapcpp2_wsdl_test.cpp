// A document made at test time by gSOAP's soapcpp2 from a service declaration, read by our WSDL
// reader and turned into sources by the proxy generator: the service, its port, a proxy that the
// build accepts as a library entry, and the structure's source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProxyBuildRules.h"
#include "WMSOAPWSDLClient.h"

namespace {

constexpr char kDeclaration[] = R"(//gsoap ns service name: Calc
//gsoap ns service namespace: urn:calc
//gsoap ns service location: http://127.0.0.1/calc
//gsoap ns schema namespace: urn:calc
struct ns__Point { double x; double y; };
int ns__add(double a, double b, double *result);
int ns__move(struct ns__Point p, struct ns__Point *result);
)";

// The folder soapcpp2 wrote the document into; empty when it could not run.
std::filesystem::path makeDocument() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zv_soapcpp2_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "calc.h") << kDeclaration;
  const std::string command = std::string("'" ZV_SOAPCPP2 "' -S -L -x -d '") + folder.string() + "' '" +
                              (folder / "calc.h").string() + "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    return {};
  return folder;
}

std::vector<std::u16string> words(const std::u16string& list) {
  std::vector<std::u16string> out;
  std::u16string word;
  for (char16_t c : list + u" ") {
    if (c != u' ') {
      word += c;
    } else if (!word.empty()) {
      out.push_back(word);
      word.clear();
    }
  }
  return out;
}

TEST(Soapcpp2Document, ServicesPortsAndSources) {
  const std::filesystem::path folder = makeDocument();
  ASSERT_FALSE(folder.empty()) << "soapcpp2 did not make the document";
  WMSOAPWSDLClient client;
  ASSERT_TRUE(client.LoadWSDL("file://" + (folder / "Calc.wsdl").string()));

  std::u16string services;
  client.GetServiceList(services);
  EXPECT_EQ(words(services), std::vector<std::u16string>{u"Calc"});
  std::u16string ports;
  client.GetPortList(u"Calc", ports);
  ASSERT_EQ(words(ports), std::vector<std::u16string>{u"Calc"});

  ASSERT_TRUE(client.ReadServiceDesc(u"Calc", u"Calc"));
  std::u16string source;
  ASSERT_TRUE(client.GetDescription(BuildProxyName(u"Calc_Calc", nullptr), source));
  const SourceCheck check = CheckProxySource(source.c_str());
  EXPECT_TRUE(check.Valid);
  EXPECT_EQ(check.EntryName.rfind(u"Calc_Calc.", 0), 0u);
  EXPECT_TRUE(IsPlainFileName(check.EntryName));
  EXPECT_NE(source.find(u"add"), std::u16string::npos);
  EXPECT_NE(source.find(u"move"), std::u16string::npos);

  std::vector<std::u16string> structures;
  ASSERT_TRUE(client.GetStructDefinition(structures));
  bool point = false;
  for (const std::u16string& text : structures)
    point = point || (CheckProxySource(text.c_str()).Valid && text.find(u"Point") != std::u16string::npos);
  EXPECT_TRUE(point);
  std::filesystem::remove_all(folder);
}

}  // namespace
