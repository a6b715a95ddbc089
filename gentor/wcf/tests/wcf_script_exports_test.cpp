// The qz_wcf_ exports' adapters over a scripted WCF engine: arguments passed on, results and type
// words, arrays with unset elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingScriptCall.h"
#include "WcfScriptExports.h"

namespace {

// A fake engine driven by its fields: a test sets the names, AssemblyName, Error or Answer before
// it calls an adapter, then reads Calls and Flag to see what reached the engine. Generating,
// loading and unloading share the one Answer.
struct ScriptedWcf : WcfEngineApi {
  // The empty middle name is what makes the service list hold an unset element between two set
  // ones.
  std::vector<std::u16string> Services{u"Calc", u"", u"Quote"};
  std::vector<std::u16string> Structures;
  std::u16string AssemblyName = u"C:\\out\\calc.dll";
  std::u16string Error;
  std::int32_t Answer = 0;
  std::vector<std::u16string> Calls;
  bool Flag = false;

  // The first text goes into a string unguarded, so the adapter has to stop a null one before the
  // engine is reached. The other two may be null and are logged as <null>.
  std::int32_t GenerateAssembly(const char16_t* a, const char16_t* b, const char16_t* c, bool flag) override {
    Calls.push_back(u"generate " + std::u16string(a) + u"|" + (b ? b : u"<null>") + u"|" + (c ? c : u"<null>"));
    Flag = flag;
    return Answer;
  }
  std::int32_t GenerateAssemblyFromSchema(const char16_t* a, const char16_t*, const char16_t*, bool flag) override {
    Calls.push_back(u"schema " + std::u16string(a));
    Flag = flag;
    return Answer;
  }
  std::int32_t GetAssemblyName(char16_t* b) override { return ProtocolAnswer(AssemblyName, b); }
  std::int32_t LoadAssembly(const char16_t* p) override {
    Calls.push_back(u"load " + std::u16string(p));
    return Answer;
  }
  std::int32_t UnloadAssembly() override { return Answer; }
  std::int32_t GetServiceCount() override { return static_cast<std::int32_t>(Services.size()); }
  // The index goes straight into the vector, so the adapter must ask for 0 to 2 here, counting
  // from zero.
  std::int32_t GetServiceName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(Services[i], b); }
  // A negative count rather than 0, so that the structure list is tested with a value no array
  // size can take.
  std::int32_t GetStructureCount() override { return -1; }
  std::int32_t GetStructureName(std::int32_t, char16_t*) override { return 0; }
  // Logs a null service as a word of its own, so a test can tell it from an empty one. The answer
  // 1 makes the adapter fetch one definition.
  std::int32_t GetNvoCount(const char16_t* service) override {
    Calls.push_back(u"nvo " + std::u16string(service ? service : u"<null>"));
    return 1;
  }
  std::int32_t GetNvoDefinition(std::int32_t, char16_t* b) override { return ProtocolAnswer(u"$ZVExportHeader$calc.sru", b); }
  std::int32_t GetErrorMessage(char16_t* b) override { return ProtocolAnswer(Error, b); }
};

using Adapter = void (*)(ScriptCall&, WcfEngineApi&);

// Every export sets one integer result with the type word 0x10500, whatever its arguments.
TEST(WcfScriptExports, EveryExportSetsAnIntegerResult) {
  const Adapter all[] = {WcfGenerateAssemblyExport, WcfGenerateFromSchemaExport, WcfAssemblyNameExport,
                         WcfLoadAssemblyExport,     WcfUnloadAssemblyExport,     WcfServiceListExport,
                         WcfStructureListExport,    WcfNvoDefinitionListExport,  WcfErrorMessageExport};
  for (Adapter adapter : all) {
    for (bool withArguments : {false, true}) {
      // Both objects are new for each run, so the count of one result can't include a result set
      // by an earlier adapter.
      ScriptedWcf engine;
      RecordingCall call;
      if (withArguments)
        call.Args = {u"a", u"b", u"c"};
      adapter(call, engine);
      EXPECT_EQ(call.Results, 1);
      EXPECT_EQ(call.TypeWord, 0x10500u);
      // Each adapter has its own good value, so this only rules out results below -1.
      EXPECT_TRUE(call.Result == 0 || call.Result == -1 || call.Result > 0);
    }
  }
}

TEST(WcfScriptExports, GenerateAnswersAndPassesTheFlag) {
  struct Case {
    const char16_t* first;
    std::int32_t flagArgument;
    std::int32_t engineAnswer;
    std::int32_t result;
    bool flag;
    std::size_t calls;
  };
  // Only a flag argument of exactly 1 turns the flag on: 2, 0 and -1 all give false. An engine
  // answer of 5 becomes -1, and a null first text gives -1 with no engine call at all.
  const Case cases[] = {
      {u"svc.wsdl", 1, 0, 0, true, 1},  {u"svc.wsdl", 2, 0, 0, false, 1}, {u"svc.wsdl", 0, 5, -1, false, 1},
      {u"svc.wsdl", -1, 0, 0, false, 1}, {nullptr, 1, 0, -1, false, 0},
  };
  for (Adapter adapter : {WcfGenerateAssemblyExport, WcfGenerateFromSchemaExport})
    for (const Case& c : cases) {
      ScriptedWcf engine;
      engine.Answer = c.engineAnswer;
      RecordingCall call;
      call.Args = {c.first, nullptr, u"calc"};
      // The flag is the fourth argument, after three texts, hence index 3.
      call.Integers[3] = c.flagArgument;
      adapter(call, engine);
      EXPECT_EQ(call.Result, c.result);
      // In the null case the flag argument is 1, yet false is expected: the engine was never
      // called, so Flag keeps its initial value.
      EXPECT_EQ(engine.Flag, c.flag);
      EXPECT_EQ(engine.Calls.size(), c.calls);
    }
  ScriptedWcf engine;
  RecordingCall call;
  call.Args = {u"svc.wsdl", nullptr, u"calc"};
  WcfGenerateAssemblyExport(call, engine);
  // Comparing the whole vector also proves that the engine was called just once.
  EXPECT_EQ(engine.Calls, std::vector<std::u16string>{u"generate svc.wsdl|<null>|calc"});
}

TEST(WcfScriptExports, ListsLeaveEmptyNamesUnsetAndCountThem) {
  ScriptedWcf engine;
  RecordingCall call;
  WcfServiceListExport(call, engine);
  EXPECT_EQ(call.Result, 3);
  // Has to be an ASSERT: the lines below dereference the array, which must not happen when it is
  // unset.
  ASSERT_TRUE(call.SparseArray);
  ASSERT_EQ(call.SparseArray->size(), 3u);
  EXPECT_EQ(*(*call.SparseArray)[0], u"Calc");
  // The unset element still counts: the result is 3 and Quote stays at index 2 instead of moving
  // up.
  EXPECT_FALSE((*call.SparseArray)[1]);
  EXPECT_EQ(*(*call.SparseArray)[2], u"Quote");

  RecordingCall structures;
  WcfStructureListExport(structures, engine);  // a count below 1: an empty array, 0
  EXPECT_EQ(structures.Result, 0);
  ASSERT_TRUE(structures.SparseArray);
  EXPECT_TRUE(structures.SparseArray->empty());

  RecordingCall definitions;  // the service text goes on also when it is null
  WcfNvoDefinitionListExport(definitions, engine);
  EXPECT_EQ(definitions.Result, 1);
  EXPECT_EQ(engine.Calls.back(), u"nvo <null>");
}

TEST(WcfScriptExports, TextExports) {
  ScriptedWcf engine;
  RecordingCall name;
  WcfAssemblyNameExport(name, engine);
  EXPECT_EQ(name.Result, 0);
  EXPECT_EQ(name.Text, std::optional<std::u16string>(u"C:\\out\\calc.dll"));
  // An empty name counts as a failure: -1, and the text argument is left unset rather than set to
  // an empty text.
  engine.AssemblyName.clear();
  RecordingCall none;
  WcfAssemblyNameExport(none, engine);
  EXPECT_EQ(none.Result, -1);
  EXPECT_FALSE(none.Text);

  RecordingCall noError;
  WcfErrorMessageExport(noError, engine);
  EXPECT_EQ(noError.Result, -1);
  EXPECT_FALSE(noError.Text);
  engine.Error = u"Cannot load the assembly";
  RecordingCall error;
  WcfErrorMessageExport(error, engine);
  // On success this export answers the text's length, here 24 characters, while the assembly name
  // export answers 0.
  EXPECT_EQ(error.Result, 24);
  EXPECT_EQ(error.Text, std::optional<std::u16string>(engine.Error));
}

TEST(WcfScriptExports, LoadAndUnload) {
  ScriptedWcf engine;
  RecordingCall load;
  load.Args = {u"C:\\out\\calc.dll"};
  WcfLoadAssemblyExport(load, engine);
  EXPECT_EQ(load.Result, 0);
  RecordingCall nullPath;
  WcfLoadAssemblyExport(nullPath, engine);
  EXPECT_EQ(nullPath.Result, -1);
  // The one call is the earlier load, so the null path was turned away before it reached the
  // engine.
  EXPECT_EQ(engine.Calls.size(), 1u);
  // As with generating, a nonzero engine answer, here 3, reaches the script as -1.
  engine.Answer = 3;
  RecordingCall unload;
  WcfUnloadAssemblyExport(unload, engine);
  EXPECT_EQ(unload.Result, -1);
}

}  // namespace
