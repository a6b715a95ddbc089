// The generation step of a build over a scripted SOAP engine: which sources land in which list
// and which messages a failing port leaves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ProxyGeneration.h"
#include "SoapOnlyFacade.h"
#include "WMSOAPWSDLClient.h"
#include "WsdlEngineFacade.h"
#include "hostsharedControl.h"

namespace {

// Gives the length and, with a buffer, copies exactly that many characters. No terminator is
// written, so the caller must provide it or go by the length.
std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    text.copy(buffer, text.size());
  return static_cast<std::int32_t>(text.size());
}

struct ScriptedSoap : SoapEngineApi {
  // Ports by service. Calc.v2 holds a dot, which cannot stand in an identifier, so its proxy name
  // has to be changed. Point has no ports and is found through Structs.
  std::map<std::u16string, std::vector<std::u16string>> Ports{{u"Calc", {u"CalcSoap", u"Calc.v2"}}, {u"Point", {}}};
  std::vector<std::u16string> Structs{u"Point"};
  std::vector<std::u16string> Asked;
  // No service has this port at first. A test that wants a failure adds it to a service.
  std::u16string FailingPort = u"Broken";
  std::int32_t SetWsdlLocation(const char16_t*) override { return 1; }
  std::int32_t GetErrorString(char16_t* b) override { return answer(u"port has no address", b); }
  std::int16_t GetServiceCount() override { return 1; }
  std::int32_t GetServiceName(std::int16_t, char16_t* b) override { return answer(u"Calc", b); }
  // Looking up an unknown service adds it with no ports, so the answer is 0 and not an error.
  std::int16_t GetPortCount(const char16_t* s) override { return static_cast<std::int16_t>(Ports[s].size()); }
  std::int32_t GetPortName(const char16_t* s, std::int16_t i, char16_t* b) override { return answer(Ports[s][i], b); }
  std::int16_t GetStructCount() override { return static_cast<std::int16_t>(Structs.size()); }
  std::int32_t GetStructName(std::int16_t i, char16_t* b) override { return answer(Structs[i], b); }
  std::int32_t GetStructDefinition(std::int16_t i, char16_t* b) override {
    return answer(u"$ZVExportHeader$" + Structs[i] + u".srs\n", b);
  }
  std::int32_t GetProxyString(const char16_t*, const char16_t* port, const char16_t* proxy, char16_t* b) override {
    // A source is fetched with a length call and then a filling call. Noting only the first lists
    // each proxy once, and a failing port too, since this comes before the failure check.
    if (!b)
      Asked.push_back(proxy);
    if (FailingPort == port)
      return 0;
    return answer(u"$ZVExportHeader$" + std::u16string(proxy) + u".srx\n", b);
  }
};

class ProxyGenerationTest : public ::testing::Test {
protected:
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  void TearDown() override { EXPECT_EQ(ZVStubLiveBlocks(), before_); }
  std::int32_t before_ = 0;
};

TEST_F(ProxyGenerationTest, PortsWholeServicesAndStructures) {
  ScriptedSoap soap;
  soap.Ports[u"Calc"].push_back(u"Broken");
  NoNet net;
  NoHost host;
  WsdlEngineFacade engine(soap, net, host);
  ASSERT_EQ(engine.LoadWsdl(u"a.wsdl", 0, 0, 0), 1);
  ZVGWPGServerInfo info;
  info.Prefix = u"p_";
  ZVGWPGSelectionList selection;
  // The selected proxy name is used without the p_ prefix, but as a keyword it becomes ws_end and
  // leaves a message.
  selection.Add(u"Calc", u"CalcSoap", u"end", true);  // a keyword as proxy name
  // This brings all ports of Calc, so CalcSoap is generated a second time, now as p_CalcSoap.
  selection.AddService(u"Calc", true);
  selection.AddService(u"Point", true);
  ZVGStringList proxies, structures, messages;
  // Four proxies are asked for and Broken fails, which leaves 3. The structure from Point is not
  // part of this number.
  EXPECT_EQ(GenerateProxySources(engine, info, selection, proxies, structures, messages), 3);
  EXPECT_EQ(soap.Asked, (std::vector<std::u16string>{u"ws_end", u"p_CalcSoap", u"p_Calc_v2", u"p_Broken"}));
  ASSERT_EQ(proxies.Count, 3);
  EXPECT_EQ(std::u16string(proxies.GetAt(0)), u"$ZVExportHeader$ws_end.srx\n");
  ASSERT_EQ(structures.Count, 1);
  EXPECT_EQ(std::u16string(structures.GetAt(0)), u"$ZVExportHeader$Point.srs\n");
  ASSERT_EQ(messages.Count, 2);
  EXPECT_NE(std::u16string(messages.GetAt(0)).find(u"'end' is a Zolvar keyword"), std::u16string::npos);
  // The message names the failing port by service and port joined with an underscore.
  EXPECT_NE(std::u16string(messages.GetAt(1)).find(u"'Calc_Broken'"), std::u16string::npos);
}

// Two ports whose names map to one identifier ("P.1", "P_1") get a proxy each, named apart, each
// with its own endpoint: the WSDL component writes the sources.
TEST_F(ProxyGenerationTest, PortsOfOneIdentifierGetAProxyEach) {
  // The port list is scripted, but the sources come from a real document, so each source carries
  // the endpoint of the port it was made for.
  struct DocumentSoap : ScriptedSoap {
    WMSOAPWSDLClient client;
    std::int32_t GetProxyString(const char16_t* s, const char16_t* port, const char16_t* proxy, char16_t* b) override {
      // ReadServiceDesc has to select the port first, because GetDescription takes only the proxy
      // name and describes what was read last.
      std::u16string source;
      if (!client.ReadServiceDesc(s, port) || !client.GetDescription(proxy, source))
        return 0;
      return answer(source, b);
    }
  };
  DocumentSoap soap;
  ASSERT_TRUE(soap.client.LoadWSDL("file://" ZV_TEST_SOURCE_DIR "/../../../wsdl/proxygen/tests/fixtures/names/two-ports.wsdl"));
  // These names must be the ones in the loaded document, as the client looks the ports up by them.
  soap.Ports = {{u"S", {u"P.1", u"P_1"}}};
  NoNet net;
  NoHost host;
  WsdlEngineFacade engine(soap, net, host);
  ASSERT_EQ(engine.LoadWsdl(u"a.wsdl", 0, 0, 0), 1);
  ZVGWPGServerInfo info;
  info.Prefix = u"ws_";
  ZVGWPGSelectionList selection;
  selection.AddService(u"S", true);
  ZVGStringList proxies, structures, messages;
  GenerateProxySources(engine, info, selection, proxies, structures, messages);
  EXPECT_EQ(messages.Count, 0);
  ASSERT_EQ(proxies.Count, 2);
  // P.1 and P_1 both become P_1. The first keeps ws_P_1 and the second gets the suffix _2.
  const struct {
    const char16_t* header;
    const char16_t* endpoint;
  } expected[] = {{u"$ZVExportHeader$ws_P_1.srx", u"http://127.0.0.1/one"}, {u"$ZVExportHeader$ws_P_1_2.srx", u"http://127.0.0.1/two"}};
  for (int i = 0; i < 2; ++i) {
    const std::u16string source = proxies.GetAt(i);
    // The extension is part of the comparison, so ws_P_1_2.srx cannot pass for ws_P_1.srx.
    EXPECT_EQ(source.rfind(expected[i].header, 0), 0u) << i;
    EXPECT_NE(source.find(std::u16string(u"string endpoint = \"") + expected[i].endpoint + u"\"\n"), std::u16string::npos) << i;
  }
}

// A whole service brings the structures its proxies name, and those these name in turn, each
// once, also when the user selected one of them too.
TEST_F(ProxyGenerationTest, WholeServiceBringsTheStructuresItNames) {
  struct NamingSoap : ScriptedSoap {
    std::int32_t GetProxyString(const char16_t* s, const char16_t* port, const char16_t* proxy, char16_t* b) override {
      if (std::u16string(port) != u"CalcSoap")
        return ScriptedSoap::GetProxyString(s, port, proxy, b);
      return answer(u"$ZVExportHeader$" + std::u16string(proxy) + u".srx\nfunction tns__Point move(tns__Point p)\n", b);
    }
    std::int32_t GetStructDefinition(std::int16_t i, char16_t* b) override {
      // Only tns__Point names a further structure. The others have an empty body, so the search
      // ends at tns__Coordinate.
      const std::u16string body = Structs[i] == u"tns__Point" ? u"tns__Coordinate x\n" : u"";
      return answer(u"$ZVExportHeader$" + Structs[i] + u".srs\n" + body, b);
    }
  } soap;
  // tns__PointList begins with the name tns__Point, so it would be brought wrongly if part of a
  // longer name counted as a match. tns__Unused is named nowhere and must stay out.
  soap.Structs = {u"tns__PointList", u"tns__Point", u"tns__Coordinate", u"tns__Unused"};
  soap.Ports[u"Calc"] = {u"CalcSoap"};
  NoNet net;
  NoHost host;
  WsdlEngineFacade engine(soap, net, host);
  ASSERT_EQ(engine.LoadWsdl(u"a.wsdl", 0, 0, 0), 1);
  ZVGWPGServerInfo info;
  ZVGWPGSelectionList selection;
  selection.AddService(u"Calc", true);
  // Also named by the proxy of Calc, so it is reached in two ways and may still appear only once.
  selection.AddService(u"tns__Point", true);
  ZVGStringList proxies, structures, messages;
  GenerateProxySources(engine, info, selection, proxies, structures, messages);
  ASSERT_EQ(proxies.Count, 1);
  std::vector<std::u16string> brought;
  // The header mark is 16 characters long, so the name runs from there to the first dot: in the
  // text of tns__Point the dot is at 26, which leaves 10 characters.
  for (std::int32_t i = 0; i < structures.Count; ++i)
    brought.push_back(std::u16string(structures.GetAt(i)).substr(16, std::u16string(structures.GetAt(i)).find(u'.') - 16));
  EXPECT_EQ(brought, (std::vector<std::u16string>{u"tns__Point", u"tns__Coordinate"}));
  EXPECT_EQ(messages.Count, 0);
}

TEST_F(ProxyGenerationTest, UnknownStructureLeavesAnError) {
  ScriptedSoap soap;
  NoNet net;
  NoHost host;
  WsdlEngineFacade engine(soap, net, host);
  engine.LoadWsdl(u"a.wsdl", 0, 0, 0);
  ZVGWPGServerInfo info;
  ZVGWPGSelectionList selection;
  // The name has no ports in the script and is not among its structures, so neither kind of source
  // can be made.
  selection.AddService(u"Nothing", true);
  ZVGStringList proxies, structures, messages;
  GenerateProxySources(engine, info, selection, proxies, structures, messages);
  // Counts are not negative, so a sum of 0 means that both lists are empty.
  EXPECT_EQ(proxies.Count + structures.Count, 0);
  ASSERT_EQ(messages.Count, 1);
  EXPECT_NE(std::u16string(messages.GetAt(0)).find(u"Deployment Error"), std::u16string::npos);
}

}  // namespace

namespace {

// The number of files is passed apart from the list. With 2 the texts are written and numbered
// from 1, with -1 only the heading appears although the list still holds two texts.
TEST(ProxyGenerationCapture, ReturnedFilesBlock) {
  ZVGStringList texts;
  texts.Add(u"$ZVExportHeader$a.srx");
  texts.Add(u"$ZVExportHeader$b.srx");
  EXPECT_EQ(ReturnedFilesCaptureBlock(u"Calc", texts, 2),
            "\nFiles returned from WSDL for serviceCalc\nFile #1\n$ZVExportHeader$a.srx\nFile #2\n$ZVExportHeader$b.srx\n");
  EXPECT_EQ(ReturnedFilesCaptureBlock(u"Calc", texts, -1), "\nFiles returned from WSDL for serviceCalc\n");
}

}  // namespace
