// The .NET engine's script exports over a recording call, a scripted engine and a scripted host.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NetScriptExports.h"
#include "RecordingScriptCall.h"

namespace {

using Strings = std::vector<std::u16string>;

// Answers from its fields, so a test sets the engine's behaviour by assigning them and afterwards
// reads what the exports passed in.
struct Net : NetScriptApi {
  // Returned by Init, Uninit and the setters, except SetZVLName, which answers 0 whatever stands
  // here.
  std::int32_t Status = 0;
  // Answer of every count call but GetProxyCount, which goes by Types. A negative value plays the
  // engine's error.
  std::int32_t Count = 2;
  // The structure stands between two proxies, so an export that kept the engine's index would
  // leave a hole in the proxy list.
  Strings Types{u"Calc", u"Point", u"Mail"};  // proxies and structures mixed
  // Assembly starts as a dash, so that an empty name passed to GenerateCSCode can be told from no
  // call at all.
  std::u16string Folder, Zvl, Assembly = u"-", Error = u"bad";
  std::int32_t Generated = 0;

  // The comma operator stores the argument and then returns the status. The folder is therefore
  // recorded even when the call reports failure.
  std::int32_t Init(const char16_t* f) override { return Folder = f, Status; }
  std::int32_t SetWsdlLocation(const char16_t*) override { return Status; }
  std::int32_t SetPrefix(const char16_t*) override { return Status; }
  std::int32_t SetZVLName(const char16_t* f) override { return Zvl = f, 0; }
  std::int32_t SetDllName(const char16_t*) override { return Status; }
  std::int32_t GetLastError(char16_t* b) override { return ProtocolAnswer(Error, b); }
  // The 5 is an arbitrary result that the exports must hand on unchanged.
  std::int32_t GenerateCSCode(const char16_t* a, std::int32_t) override { return Assembly = a, ++Generated, 5; }
  std::int32_t GetProxyCount() override { return static_cast<std::int32_t>(Types.size()); }
  // The index is not checked and must lie below the size of Types.
  std::int32_t GetProxyName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(Types[i], b); }
  std::int32_t GetProxyDefinition(const char16_t* n, char16_t* b) override { return ProtocolAnswer(n + std::u16string(u"()"), b); }
  // Only Point is a structure. Other names count as proxies, including ones that are not in Types.
  std::int32_t IsProxyOrStruct(const char16_t* n) override { return n == std::u16string(u"Point") ? 0 : 1; }
  std::int32_t GetDllName(char16_t* b) override { return ProtocolAnswer(u"calc.dll", b); }
  std::int32_t Uninit() override { return Status; }
  // Reports an error length and leaves the buffer untouched, so a caller must not read the buffer
  // after it.
  std::int32_t GetSuggestedDllName(char16_t*) override { return -5; }
  std::int32_t GetMethodCount(const char16_t*) override { return Count; }
  std::int32_t GetMethodName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(u"m" + digit(i), b); }
  std::int32_t GetParameterCount(const char16_t*, const char16_t*) override { return Count; }
  std::int32_t GetParameterName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(u"p" + digit(i), b); }
  std::int32_t GetMethodDefinitionCount(const char16_t*, const char16_t*) override { return Count; }
  std::int32_t GetMethodDefinition(std::int32_t i, char16_t* b) override { return ProtocolAnswer(u"d" + digit(i), b); }
  std::int32_t GetMethodStructureDefinitionCount(const char16_t*, const char16_t*) override { return Count; }
  std::int32_t GetMethodStructureDefinition(std::int32_t i, char16_t* b) override {
    return ProtocolAnswer(u"s" + digit(i), b);
  }
  std::int32_t GetFieldCount(const char16_t*) override { return Count; }
  std::int32_t GetFieldName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(u"f" + digit(i), b); }

  // One character, so only 0 to 9 give a digit: 1 becomes "1", and GetMethodName(1) answers "m1".
  static std::u16string digit(std::int32_t i) { return std::u16string(1, static_cast<char16_t>(u'0' + i)); }
};

struct Host : NetScriptHost {
  std::uint32_t Flags = 0;
  // A service without an entry gives no answer, while an entry with an empty path is an answer
  // that is empty. The folder cases depend on this difference.
  std::map<NetPathService, std::u16string> Paths;  // the services that answer
  std::vector<NetPathService> Asked;
  std::uint32_t SessionFlags() override { return Flags; }
  std::optional<std::u16string> ServicePath(NetPathService s) override {
    // Noted before the lookup, so questions that get no answer are also in the list.
    Asked.push_back(s);
    if (!Paths.count(s))
      return std::nullopt;
    return Paths[s];
  }
  std::u16string ProgramPath() override { return u"C:\\ide\\ide.exe"; }
};

// Target is asked first in each case. For Init and Generate, flag 0x10000 adds WebTarget and 0x8
// AlternativeEngine, and a later answer replaces an earlier one, even an empty one. Desktop needs
// 0x20000: Generate asks it only without the web flag, GenerateNew only when Target is silent.
TEST(NetScriptExports, WorkingFolder) {
  using S = NetPathService;
  struct Case {
    const char* name;
    NetSetup setup;
    std::uint32_t flags;
    std::map<S, std::u16string> paths;
    // The answered path without its last part: C:\p\t.zvt gives C:\p. With no path or an empty one
    // it is TmpWebService beside the program, so C:\ide\ide.exe gives C:\ide\TmpWebService.
    std::u16string folder;
    // The exact questions in their order, so a service that is asked needlessly fails the case
    // even when the folder comes out right.
    std::vector<S> asked;
  } cases[] = {
      {"target", NetSetup::Init, 0, {{S::Target, u"C:\\p\\t.zvt"}}, u"C:\\p", {S::Target}},
      {"no service", NetSetup::Init, 0, {}, u"C:\\ide\\TmpWebService", {S::Target}},
      {"web replaces", NetSetup::Init, 0x10000, {{S::Target, u"C:\\p\\t"}, {S::WebTarget, u"D:\\w\\x"}}, u"D:\\w",
       {S::Target, S::WebTarget}},
      {"empty answer replaces", NetSetup::Init, 0x8, {{S::Target, u"C:\\p\\t"}, {S::AlternativeEngine, u""}},
       u"C:\\ide\\TmpWebService", {S::Target, S::AlternativeEngine}},
      {"desktop only when generating", NetSetup::Init, 0x20000, {{S::DesktopTarget, u"E:\\d\\y"}},
       u"C:\\ide\\TmpWebService", {S::Target}},
      {"generate: desktop", NetSetup::Generate, 0x20000, {{S::DesktopTarget, u"E:\\d\\y"}}, u"E:\\d",
       {S::Target, S::DesktopTarget}},
      {"generate: web before desktop", NetSetup::Generate, 0x30008, {}, u"C:\\ide\\TmpWebService",
       {S::Target, S::WebTarget, S::AlternativeEngine}},
      {"new: desktop when target is silent", NetSetup::GenerateNew, 0x30008, {{S::DesktopTarget, u"E:\\d\\y"}},
       u"E:\\d", {S::Target, S::DesktopTarget}},
      {"new: target answers", NetSetup::GenerateNew, 0x30008, {{S::Target, u"C:\\p\\t"}}, u"C:\\p", {S::Target}},
  };
  for (const Case& c : cases) {
    Host host;
    host.Flags = c.flags;
    host.Paths = c.paths;
    EXPECT_EQ(NetWorkingFolder(host, c.setup), c.folder) << c.name;
    EXPECT_EQ(host.Asked, c.asked) << c.name;
  }
}

TEST(NetScriptExports, Lists) {
  struct Case {
    const char* name;
    // The list exports share one signature, so a table of function pointers can drive them through
    // the same checks.
    void (*exported)(ScriptCall&, NetScriptApi&);
    std::vector<const char16_t*> args;
    // Goes to Net::Count. The proxy and structure rows ignore it, because their lists are filtered
    // from Types.
    std::int32_t count;
    // Usually the number of names stored. A negative method count is handed on as -1, while a
    // negative count of structure definitions becomes 0.
    std::int32_t result;
    std::uint32_t typeWord;
    // No value means that no array was stored, as after a null argument. An empty list means that
    // an empty array was stored, as for an unknown proxy.
    std::optional<Strings> array;
  } cases[] = {
      {"proxies without gaps", NetProxyListExport, {}, 0, 2, 0x10500, Strings{u"Calc", u"Mail"}},
      {"structures", NetStructListExport, {}, 0, 1, 0x10500, Strings{u"Point"}},
      {"methods", NetMethodListExport, {u"Calc"}, 2, 2, 0x10500, Strings{u"m0", u"m1"}},
      {"methods, unknown proxy", NetMethodListExport, {u"X"}, -1, -1, 0x10500, Strings{}},
      {"methods, null proxy", NetMethodListExport, {nullptr}, 2, -1, 0x10501, std::nullopt},
      {"fields", NetFieldListExport, {u"Point"}, 1, 1, 0x10500, Strings{u"f0"}},
      {"parameters", NetParameterListExport, {u"Calc", u"Add"}, 2, 2, 0x10500, Strings{u"p0", u"p1"}},
      {"parameters, null method", NetParameterListExport, {u"Calc", nullptr}, 2, -1, 0x10501, std::nullopt},
      {"definitions, none", NetMethodDefinitionListExport, {u"Calc", u"Add"}, 0, 0, 0x10500, Strings{}},
      {"structure definitions, negative", NetMethodStructureDefinitionListExport, {u"Calc", u"Add"}, -1, 0, 0x10500,
       Strings{}},
  };
  for (const Case& c : cases) {
    Net net;
    net.Count = c.count;
    RecordingCall call;
    call.Args = c.args;
    c.exported(call, net);
    EXPECT_EQ(call.Result, c.result) << c.name;
    EXPECT_EQ(call.TypeWord, c.typeWord) << c.name;
    EXPECT_EQ(call.Array, c.array) << c.name;
  }
  Net net;
  RecordingCall nullRef;
  // With this flag word on the reference the type word comes out as 0x10501, the value the cases
  // above show only for null arguments, although the engine has proxies to list.
  nullRef.RefFlagWord = 0x0501;
  NetProxyListExport(nullRef, net);
  EXPECT_EQ(nullRef.TypeWord, 0x10501u);
}

TEST(NetScriptExports, Texts) {
  Net net;
  RecordingCall dll, error, suggested, definition, nullDefinition;
  NetDllNameExport(dll, net);
  EXPECT_EQ(dll.Text, std::optional<std::u16string>(u"calc.dll"));
  // The result is the text's length: "calc.dll" has 8 characters.
  EXPECT_EQ(dll.Result, 8);
  NetLastErrorExport(error, net);
  EXPECT_EQ(error.Text, std::optional<std::u16string>(u"bad"));
  NetSuggestedDllNameExport(suggested, net);  // a negative length stores an empty text
  EXPECT_EQ(suggested.Text, std::optional<std::u16string>(u""));
  // The engine's negative length is handed on as the result, so a script can tell an error from a
  // text that is merely empty.
  EXPECT_EQ(suggested.Result, -5);
  definition.Args = {u"Calc"};
  NetProxyDefinitionExport(definition, net);
  EXPECT_EQ(definition.Text, std::optional<std::u16string>(u"Calc()"));
  EXPECT_EQ(definition.TypeWord, 0x10501u);
  // This call has no arguments, which the export treats as a null name: -1, and no text is stored,
  // not even an empty one.
  NetProxyDefinitionExport(nullDefinition, net);
  EXPECT_EQ(nullDefinition.Result, -1);
  EXPECT_FALSE(nullDefinition.Text.has_value());
}

TEST(NetScriptExports, SetUp) {
  // Runs all set-up exports once with an engine that accepts and once with one that refuses. The
  // engine's 1 must reach the script as -1.
  for (const std::int32_t status : {0, 1}) {
    Net net;
    net.Status = status;
    Host host;
    host.Paths[NetPathService::Target] = u"C:\\p\\t.zvt";
    RecordingCall init, uninit, dll, prefix, generate, generateNew;
    NetInitExport(init, net, host);
    // Holds for both statuses, since the folder is worked out and handed over before the engine's
    // answer is known.
    EXPECT_EQ(net.Folder, u"C:\\p");
    NetUninitExport(uninit, net);
    dll.Args = prefix.Args = {u"x"};
    NetSetDllNameExport(dll, net);
    NetSetPrefixExport(prefix, net);
    for (const RecordingCall* call : {&init, &uninit, &dll, &prefix})
      EXPECT_EQ(call->Result, status == 0 ? 0 : -1);
    generate.Args = {u"a.wsdl"};
    NetGenerateExport(generate, net, host);
    generateNew.Args = {u"a.wsdl", u"calc"};
    NetGenerateNewExport(generateNew, net, host);
    if (status == 0) {
      EXPECT_EQ(generate.Result, 5);
      EXPECT_EQ(net.Zvl, u"C:\\p");
      // Both generations wrote Assembly and the later one counts, so this is the name given to the
      // second export. The counter of 2 shows that the first one generated as well.
      EXPECT_EQ(net.Assembly, u"calc");
      EXPECT_EQ(net.Generated, 2);
    } else {  // a location the engine refuses: no generation
      EXPECT_EQ(generate.Result, -3);
      EXPECT_EQ(generateNew.Result, -3);
      EXPECT_EQ(net.Generated, 0);
    }
  }
  Net net;
  Host host;
  RecordingCall nullLocation, nullAssembly;
  // Status is 0 in this part, so the -3 can come only from the null argument and not from a
  // location the engine refused.
  nullAssembly.Args = {u"a.wsdl", nullptr};
  NetGenerateExport(nullLocation, net, host);
  NetGenerateNewExport(nullAssembly, net, host);
  EXPECT_EQ(nullLocation.Result, -3);
  EXPECT_EQ(nullLocation.TypeWord, 0x10501u);
  EXPECT_EQ(nullAssembly.Result, -3);
  EXPECT_EQ(net.Generated, 0);
}

}  // namespace
