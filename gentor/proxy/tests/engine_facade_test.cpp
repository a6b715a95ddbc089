// The WSDL engine facade over scripted engines: which engine answers, the two-call texts, error
// texts with their fixed fallbacks, the working folder and the attach rules.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WsdlEngineFacade.h"
#include "hostsharedControl.h"

namespace {

// Plays the engine's side of the two-call texts: a null buffer asks for the length, a real one is
// filled and the length returned again. No terminator is written, so the caller has to build its
// string from the returned length, and the buffer must hold at least text.size() characters.
std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    text.copy(buffer, text.size());
  return static_cast<std::int32_t>(text.size());
}

// Answers straight from its public fields, so a test scripts the engine by changing them, even
// after the facade was built.
struct FakeSoap : SoapEngineApi {
  bool Loads = true;
  std::u16string Error;
  std::vector<std::u16string> Services{u"Calc", u"Weather"};
  std::map<std::u16string, std::vector<std::u16string>> Ports{{u"Calc", {u"CalcSoap", u"CalcSoap12"}}};
  std::vector<std::u16string> Structs{u"Point", u"Line"};
  std::u16string Proxy = u"$ZVExportHeader$ws_calc.srx\nbody";
  std::int32_t SecondAnswerExtra = 0;  // a misbehaving engine claims more on the second call

  std::int32_t SetWsdlLocation(const char16_t*) override { return Loads ? 1 : 0; }
  std::int32_t GetErrorString(char16_t* b) override { return answer(Error, b); }
  std::int16_t GetServiceCount() override { return static_cast<std::int16_t>(Services.size()); }
  std::int32_t GetServiceName(std::int16_t i, char16_t* b) override { return answer(Services[i], b); }
  // Indexing the map adds an empty list for an unknown service, so Weather reports 0 ports and
  // needs no entry of its own.
  std::int16_t GetPortCount(const char16_t* s) override { return static_cast<std::int16_t>(Ports[s].size()); }
  std::int32_t GetPortName(const char16_t* s, std::int16_t i, char16_t* b) override { return answer(Ports[s][i], b); }
  std::int16_t GetStructCount() override { return static_cast<std::int16_t>(Structs.size()); }
  std::int32_t GetStructName(std::int16_t i, char16_t* b) override { return answer(Structs[i], b); }
  // The struct's name is built into the definition, which lets a test see that the facade turned a
  // name into the right index.
  std::int32_t GetStructDefinition(std::int16_t i, char16_t* b) override {
    return answer(u"$ZVExportHeader$" + Structs[i] + u".srs", b);
  }
  std::int32_t GetProxyString(const char16_t*, const char16_t*, const char16_t*, char16_t* b) override {
    const std::int32_t n = answer(Proxy, b);
    // Only the call with a buffer exaggerates. The length question is answered correctly, so the
    // buffer has the right size and just the second answer is too large.
    return b ? n + SecondAnswerExtra : n;
  }
};

// Setup calls are written to Calls in the order they arrive, with their arguments, while queries
// leave no trace. A test can therefore compare the whole setup sequence without listing the
// lookups in between. Here 0 stands for success, unlike the SOAP engine, where a load answers 1.
struct FakeNet : NetEngineApi {
  std::int32_t InitAnswer = 0;
  std::u16string Error;
  std::vector<std::u16string> Calls;
  // The number is what IsProxyOrStruct returns: 1 puts the name in the facade's service list, 0 in
  // its struct list.
  std::vector<std::pair<std::u16string, std::int32_t>> Proxies{{u"CalcService", 1}, {u"Point", 0}};
  std::int32_t Init(const char16_t* f) override { return record(u"init " + std::u16string(f), InitAnswer); }
  std::int32_t SetWsdlLocation(const char16_t* l) override { return record(u"location " + std::u16string(l), 0); }
  // A null prefix is recorded as a visible word, because it would otherwise look the same as an
  // empty one.
  std::int32_t SetPrefix(const char16_t* p) override { return record(u"prefix " + std::u16string(p ? p : u"<null>"), 0); }
  std::int32_t SetZVLName(const char16_t* f) override { return record(u"zvl " + std::u16string(f), 0); }
  std::int32_t SetDllName(const char16_t* n) override { return record(u"dll " + std::u16string(n), 0); }
  std::int32_t GetLastError(char16_t* b) override { return answer(Error, b); }
  std::int32_t GenerateCSCode(const char16_t* a, std::int32_t g) override {
    return record(u"generate " + std::u16string(a) + (g ? u" 1" : u" 0"), 0);
  }
  std::int32_t GetProxyCount() override { return static_cast<std::int32_t>(Proxies.size()); }
  std::int32_t GetProxyName(std::int32_t i, char16_t* b) override { return answer(Proxies[i].first, b); }
  std::int32_t GetProxyDefinition(const char16_t* n, char16_t* b) override { return answer(u"def " + std::u16string(n), b); }
  std::int32_t IsProxyOrStruct(const char16_t* n) override {
    for (const auto& p : Proxies)
      if (p.first == n)
        return p.second;
    // Neither 0 nor 1, so an unknown name cannot be mistaken for a struct or a proxy.
    return -1;
  }
  std::int32_t GetDllName(char16_t* b) override { return answer(u"C:\\work\\calc.dll", b); }

private:
  std::int32_t record(std::u16string call, std::int32_t result) {
    // Recorded before the result is returned, so a call scripted to fail shows up in Calls as
    // well.
    Calls.push_back(std::move(call));
    return result;
  }
};

// Replaces the IDE and the disk: a path is readable only if the test listed it, compared character
// by character.
struct FakeHost : EngineHost {
  std::u16string ServicePath = u"C:\\proj\\app.zvt";
  std::u16string Program = u"C:\\ide\\zolvar.exe";
  std::vector<std::u16string> Readable;
  std::u16string TargetServicePath() override { return ServicePath; }
  std::u16string ProgramPath() override { return Program; }
  bool FileReadable(const std::u16string& path) override {
    for (const auto& r : Readable)
      if (r == path)
        return true;
    return false;
  }
};

// Copies the entries into strings, so comparisons go by content and the result outlives later
// changes to the list.
std::vector<std::u16string> items(const ZVGStringList& list) {
  std::vector<std::u16string> out;
  for (std::int32_t i = 0; i < list.Count; ++i)
    out.push_back(list.GetAt(i));
  return out;
}

// The test framework builds a new fixture for each test, so engines changed by one test start from
// their defaults in the next.
class EngineFacadeTest : public ::testing::Test {
protected:
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  // Lists and facades are locals of the test bodies and are destroyed before this runs, so a
  // differing block count means something was not released. A list kept as a fixture member would
  // still be alive here and upset the count.
  void TearDown() override { EXPECT_EQ(ZVStubLiveBlocks(), before_); }
  std::int32_t before_ = 0;
  FakeSoap soap;
  FakeNet net;
  FakeHost host;
};

TEST_F(EngineFacadeTest, SoapListsAndSources) {
  WsdlEngineFacade facade(soap, net, host);
  ASSERT_EQ(facade.LoadWsdl(u"file://C:\\a.wsdl", 0, 0, 0), 1);
  ZVGStringList list;
  // Left in on purpose: a result of exactly two services shows that the facade empties the list
  // before filling it.
  list.Add(u"stale");
  EXPECT_EQ(facade.GetServiceList(list), 2);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"Calc", u"Weather"}));
  EXPECT_EQ(facade.GetPortList(u"Calc", list), 2);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"CalcSoap", u"CalcSoap12"}));
  EXPECT_EQ(facade.GetPortList(u"Weather", list), 0);
  // Finding no ports returns 0 and still sets an error text. Error texts end in a blank, which
  // belongs to the expected value.
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u"There is no port for the specified service ");
  EXPECT_EQ(facade.GetStructList(list), 2);
  // The result is a success mark and not a length; the complete source arrives as a single list
  // item.
  EXPECT_EQ(facade.GetPortProxy(u"Calc", u"CalcSoap", u"ws_calc", &list), 1);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{soap.Proxy}));
  // A null name is answered with -1 before it can reach the engine's lookups.
  EXPECT_EQ(facade.GetPortProxy(nullptr, u"p", u"n", &list), -1);
  EXPECT_EQ(facade.GetDefinition(u"Line", &list), 1);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"$ZVExportHeader$Line.srs"}));
  EXPECT_EQ(facade.GetDefinition(u"line", &list), -1) << "case counts";
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u"Cannot find the specified structure name ");
  EXPECT_EQ(facade.GetAssemblyFile(), nullptr);
}

// The engine's own text wins over the built-in one, which is used only while the engine has none.
// A later successful load does not clear the text, so callers have to judge by the return value
// and not by whether an error text exists. Before the first failure the text is null.
TEST_F(EngineFacadeTest, ErrorTextsPreferTheEngineAndSurviveSuccess) {
  WsdlEngineFacade facade(soap, net, host);
  EXPECT_EQ(facade.GetErrorText(), nullptr);
  soap.Loads = false;
  EXPECT_EQ(facade.LoadWsdl(u"bad.wsdl", 0, 0, 0), 0);
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u"Fail to parse the wsdl file. ");
  soap.Error = u"line 3: not XML";
  EXPECT_EQ(facade.LoadWsdl(u"bad.wsdl", 0, 0, 0), 0);
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u"line 3: not XML ");
  soap.Loads = true;
  EXPECT_EQ(facade.LoadWsdl(u"good.wsdl", 0, 0, 0), 1);
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u"line 3: not XML ");
}

// The engine claims 1000 characters more than it was given room for. Taking that length at its
// word would read past the buffer, so the length from the first call has to stay the upper limit.
TEST_F(EngineFacadeTest, SecondAnswerIsClampedToTheBuffer) {
  soap.SecondAnswerExtra = 1000;
  WsdlEngineFacade facade(soap, net, host);
  facade.LoadWsdl(u"a.wsdl", 0, 0, 0);
  ZVGStringList list;
  EXPECT_EQ(facade.GetPortProxy(u"Calc", u"CalcSoap", u"n", &list), 1);
  EXPECT_EQ(std::u16string(list.GetAt(0)), soap.Proxy);
}

TEST_F(EngineFacadeTest, DotNetLoadAndLists) {
  WsdlEngineFacade facade(soap, net, host);
  // Has to come before the load, since the load passes this name on to code generation.
  facade.SetAssemblyName(u"calc.dll");
  ASSERT_EQ(facade.LoadWsdl(u"http://127.0.0.1/a?wsdl", 1, 0, 1), 1);
  // The order is fixed: the engine is initialised with its working folder, then learns the
  // location, and only then generates.
  EXPECT_EQ(net.Calls, (std::vector<std::u16string>{u"init C:\\proj", u"location http://127.0.0.1/a?wsdl",
                                                   u"generate calc.dll 1"}));
  EXPECT_EQ(std::u16string(facade.GetAssemblyFile()), u"C:\\work\\calc.dll");
  ZVGStringList list;
  EXPECT_EQ(facade.GetServiceList(list), 1);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"CalcService"}));
  EXPECT_EQ(facade.GetStructList(list), 1);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"Point"}));
  // Ports do not exist with this engine, so the answer is 0, but the old entry must still be
  // removed.
  list.Add(u"x");
  EXPECT_EQ(facade.GetPortList(u"CalcService", list), 0);
  EXPECT_EQ(list.Count, 0);
  facade.SetZVLName(u"C:\\lib");
  EXPECT_EQ(facade.GetDefinition(u"CalcService", &list), 1);
  EXPECT_EQ(items(list), (std::vector<std::u16string>{u"def CalcService"}));
  // A later SOAP load forgets the assembly.
  EXPECT_EQ(facade.LoadWsdl(u"a.wsdl", 0, 0, 0), 1);
  EXPECT_EQ(facade.GetAssemblyFile(), nullptr);
}

// The folder of the target service comes first, then TmpWebService beside the program, and finally
// an empty folder. A service path with no folder part, like app.zvt, counts as having none and
// goes on to the second choice.
TEST_F(EngineFacadeTest, WorkingFolderFallsBackToTheProgramFolder) {
  struct Case {
    const char* name;
    std::u16string service, program, init;
  } cases[] = {
      {"service folder", u"C:\\proj\\app.zvt", u"C:\\ide\\zolvar.exe", u"init C:\\proj"},
      {"no service", u"", u"C:\\ide\\zolvar.exe", u"init C:\\ide\\TmpWebService"},
      {"service without folder", u"app.zvt", u"C:\\ide\\zolvar.exe", u"init C:\\ide\\TmpWebService"},
      {"nothing", u"", u"zolvar.exe", u"init "},
  };
  for (const Case& c : cases) {
    // A new engine per row, so that Calls[0] is this row's init and not that of an earlier one.
    FakeNet engine;
    host.ServicePath = c.service;
    host.Program = c.program;
    WsdlEngineFacade facade(soap, engine, host);
    facade.LoadWsdl(u"a.wsdl", 1, 0, 0);
    // Stops the test here, because reading the first element of an empty list would be undefined.
    ASSERT_FALSE(engine.Calls.empty()) << c.name;
    EXPECT_EQ(engine.Calls[0], c.init) << c.name;
  }
}

// A refused init makes the load return 0. The same facade is then loaded again, which shows that a
// failure does not lock it and that the engine's text replaces the built-in one once there is one.
TEST_F(EngineFacadeTest, DotNetRefusalsKeepTheirTexts) {
  net.InitAnswer = -1;
  WsdlEngineFacade facade(soap, net, host);
  EXPECT_EQ(facade.LoadWsdl(u"a.wsdl", 1, 0, 0), 0);
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u".NET runtime cannot be loaded ");
  net.Error = u".Net framework is not installed properly.";
  EXPECT_EQ(facade.LoadWsdl(u"a.wsdl", 1, 0, 0), 0);
  EXPECT_EQ(std::u16string(facade.GetErrorText()), u".Net framework is not installed properly. ");
}

// The assembly's file name is first looked for in the service's folder: D:\asm\calc.dll with a
// service in C:\proj gives C:\proj\calc.dll. If that is readable, both the init folder and the DLL
// name follow it, otherwise the path as given is used. A bare name leaves no folder at all, so
// init gets the temporary one. No generate call appears, since the assembly already exists.
TEST_F(EngineFacadeTest, AttachAssemblyPrefersTheServiceFolder) {
  struct Case {
    const char* name;
    std::u16string service, assembly;
    std::vector<std::u16string> readable;
    std::vector<std::u16string> calls;
  } cases[] = {
      {"candidate exists", u"C:\\proj\\app.zvt", u"D:\\asm\\calc.dll", {u"C:\\proj\\calc.dll"},
       {u"init C:\\proj", u"location a.wsdl", u"dll C:\\proj\\calc.dll"}},
      {"candidate missing", u"C:\\proj\\app.zvt", u"D:\\asm\\calc.dll", {},
       {u"init D:\\asm", u"location a.wsdl", u"dll D:\\asm\\calc.dll"}},
      {"drive only service", u"C:app.zvt", u"calc.dll", {u"C:\\calc.dll"},
       {u"init C:", u"location a.wsdl", u"dll C:\\calc.dll"}},
      {"bare name", u"", u"calc.dll", {}, {u"init C:\\ide\\TmpWebService", u"location a.wsdl", u"dll calc.dll"}},
  };
  for (const Case& c : cases) {
    FakeNet engine;
    host.ServicePath = c.service;
    host.Readable = c.readable;
    WsdlEngineFacade facade(soap, engine, host);
    facade.AttachAssembly(u"a.wsdl", c.assembly.c_str());
    EXPECT_EQ(engine.Calls, c.calls) << c.name;
    // Attaching alone switches the facade to the .NET engine, without a LoadWsdl before it.
    EXPECT_TRUE(facade.UsesDotNet()) << c.name;
  }
}

// An empty prefix is handed on as null, and both calls reach the engine although nothing has been
// loaded yet.
TEST_F(EngineFacadeTest, PrefixGoesToTheDotNetEngine) {
  WsdlEngineFacade facade(soap, net, host);
  facade.SetPrefix(u"ws_");
  facade.SetPrefix(u"");
  EXPECT_EQ(net.Calls, (std::vector<std::u16string>{u"prefix ws_", u"prefix <null>"}));
}

}  // namespace
