// The engine facade as the wizard makes it, over the SOAP engine stand-in (our WSDL reader and
// Quillon generator) and a WSDL file of the test's fixtures.
#include <gtest/gtest.h>

#include <string>

#include "ProxyBuildRules.h"
#include "ZVGWPGEngine.h"
#include "host/hostsys.h"

namespace {

const std::u16string kCalc = u"file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl";

TEST(WsdlEngine, SoapDocumentListsAndSources) {
  ZVGWPGEngine engine(ZVGetSession());
  ASSERT_EQ(engine.LoadWsdl(kCalc.c_str(), 0, 0, 0), 1);
  ZVGStringList list;
  ASSERT_EQ(engine.GetServiceList(list), 1);
  EXPECT_EQ(std::u16string(list.GetAt(0)), u"Calc");
  ASSERT_EQ(engine.GetPortList(u"Calc", list), 1);
  EXPECT_EQ(std::u16string(list.GetAt(0)), u"CalcSoap");
  ASSERT_EQ(engine.GetPortProxy(u"Calc", u"CalcSoap", u"ws_calc", &list), 1);
  const SourceCheck check = CheckProxySource(list.GetAt(0));
  EXPECT_TRUE(check.Valid);
  EXPECT_EQ(check.EntryName, u"ws_calc.srx");
  ASSERT_GE(engine.GetStructList(list), 1);
  EXPECT_EQ(engine.GetDefinition(list.GetAt(0), &list), 1);
  EXPECT_EQ(engine.GetAssemblyFile(), nullptr);
}

TEST(WsdlEngine, MissingDocumentKeepsAnErrorText) {
  ZVGWPGEngine engine(ZVGetSession());
  EXPECT_EQ(engine.LoadWsdl(u"file://Z:/no/such/file.wsdl", 0, 0, 0), 0);
  ASSERT_NE(engine.GetErrorText(), nullptr);
  EXPECT_EQ(std::u16string(engine.GetErrorText()).back(), u' ');
}

}  // namespace
