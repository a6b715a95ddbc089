// The WCF wizard's engine facade: what each query answers and which fixed text it leaves.
#include <gtest/gtest.h>

#include <string>

#include "ProxyGeneration.h"
#include "ReducedWsdlEngine.h"
#include "hostsharedControl.h"

namespace {

std::u16string errorOf(const ReducedWsdlEngine& engine) {
  return engine.GetErrorText() ? engine.GetErrorText() : u"<none>";
}

TEST(ReducedEngine, LoadingWithEitherEngine) {
  ReducedWsdlEngine engine;
  EXPECT_EQ(engine.LoadWsdl(u"file://C:\\a.wsdl", 0, 1, 0), 1);
  EXPECT_EQ(errorOf(engine), u"<none>");
  // The second argument chooses .NET: with 0 loading succeeds, with 1 it fails. The space at the
  // end of the error text is part of it.
  EXPECT_EQ(engine.LoadWsdl(u"file://C:\\a.wsdl", 1, 0, 1), 0);
  EXPECT_EQ(errorOf(engine), u".NET runtime cannot be loaded ");
  EXPECT_EQ(engine.GetAssemblyFile(), nullptr);
  engine.AttachAssembly(u"file://C:\\a.wsdl", u"C:\\bin\\calc.dll");
  EXPECT_EQ(std::u16string(engine.GetAssemblyFile()), u"C:\\bin\\calc.dll");
  EXPECT_EQ(engine.SetZVLName(u"C:\\work"), 0);
}

// Every query answers nothing; the error text each leaves depends on the engine chosen.
TEST(ReducedEngine, QueriesAnswerWithFixedTexts) {
  struct Case {
    std::int32_t useDotNet;
    const char* query;
    std::int32_t answer;
    std::u16string error;
  };
  const Case cases[] = {
      {0, "services", 0, u"<none>"},
      {0, "ports", 0, u"There is no port for the specified service "},
      {0, "structures", 0, u"<none>"},
      {0, "proxy", -1, u"Fail to generate proxy for the port "},
      {0, "definition", -1, u"Cannot find the specified structure name "},
      {1, "services", 0, u".NET runtime cannot be loaded "},
      {1, "ports", 0, u".NET runtime cannot be loaded "},
      {1, "structures", 0, u"There is no service in the wsdl file "},
      {1, "definition", 0, u"There is no service in the wsdl file "},
  };
  // The engine and the list are destroyed at the end of each round, so the count after the loop
  // must match this one; a difference means that a query kept or lost a block.
  const std::int32_t before = ZVStubLiveBlocks();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.query) + (c.useDotNet ? " .NET" : " SOAP"));
    ReducedWsdlEngine engine;
    engine.LoadWsdl(u"x.wsdl", c.useDotNet, 0, 0);
    ZVGStringList list;
    // The old entry tells a query that empties the list from one that leaves it alone. Only the
    // service query leaves it, so its count stays 1 while the others end at 0.
    list.Add(u"left over");
    const std::string query = c.query;
    // 99 is an answer no case expects.
    std::int32_t answer = 99;
    if (query == "services")
      answer = engine.GetServiceList(list);
    else if (query == "ports")
      answer = engine.GetPortList(u"Calc", list);
    else if (query == "structures")
      answer = engine.GetStructList(list);
    else if (query == "proxy")
      answer = engine.GetPortProxy(u"Calc", u"CalcSoap", u"calc", &list);
    else
      answer = engine.GetDefinition(u"Point", &list);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(errorOf(engine), c.error);
    EXPECT_EQ(list.Count, query == "services" ? 1 : 0);
  }
  EXPECT_EQ(ZVStubLiveBlocks(), before);
}

// A build over the reduced engine: every selected port fails with the fixed text.
TEST(ReducedEngine, GenerationReportsEveryPort) {
  ReducedWsdlEngine engine;
  engine.LoadWsdl(u"x.wsdl", 0, 0, 0);
  ZVGWPGServerInfo info;
  ZVGWPGSelectionList selection;
  selection.Add(u"Calc", u"CalcSoap", u"calc", true);
  selection.AddService(u"Point", true);
  ZVGStringList proxies, structures, messages;
  GenerateProxySources(engine, info, selection, proxies, structures, messages);
  EXPECT_EQ(proxies.Count + structures.Count, 0);
  // One port and one structure are selected and each fails with one message, in the order of
  // selection, so a failed port does not stop the structure from being tried.
  ASSERT_EQ(messages.Count, 2);
  EXPECT_NE(std::u16string(messages.GetAt(0)).find(u"Fail to generate proxy for the port"), std::u16string::npos);
  EXPECT_NE(std::u16string(messages.GetAt(1)).find(u"Cannot find the specified structure name"), std::u16string::npos);
}

}  // namespace
