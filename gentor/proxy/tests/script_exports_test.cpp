// The SOAP engine's script exports over a recording call: null arguments, flag words, arrays
// always stored and without gaps.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProxyScriptExports.h"
#include "RecordingScriptCall.h"

namespace {

// Runs the script exports against an engine with fixed answers and a call object that records what
// it receives. A test sets Loads or Error on the engine, puts the arguments into the call, runs
// one export and compares the recorded result, type word, array or text. Engine texts go through
// ProtocolAnswer, so the exports meet the same buffer convention for each of them.
std::int32_t answer(const std::u16string& text, char16_t* buffer) { return ProtocolAnswer(text, buffer); }

struct Soap : SoapEngineApi {
  bool Loads = true;
  std::u16string Error;
  std::int32_t SetWsdlLocation(const char16_t*) override { return Loads; }
  std::int32_t GetErrorString(char16_t* b) override { return answer(Error, b); }
  std::int16_t GetServiceCount() override { return 2; }
  // The first service has an empty name and the second is "B". The array must keep both, so an
  // empty name still takes its place and the count stays 2.
  std::int32_t GetServiceName(std::int16_t i, char16_t* b) override { return answer(i ? u"B" : u"", b); }
  std::int16_t GetPortCount(const char16_t*) override { return 1; }
  std::int32_t GetPortName(const char16_t* s, std::int16_t, char16_t* b) override {
    return answer(std::u16string(s) + u"Soap", b);
  }
  // A negative count must be treated as no structures: the result is 0 and an empty array is
  // stored.
  std::int16_t GetStructCount() override { return -3; }
  std::int32_t GetStructName(std::int16_t, char16_t*) override { return 0; }
  std::int32_t GetStructDefinition(std::int16_t, char16_t*) override { return 0; }
  std::int32_t GetProxyString(const char16_t*, const char16_t*, const char16_t*, char16_t*) override { return 0; }
};

TEST(ScriptExports, Lists) {
  struct Case {
    const char* name;
    void (*exported)(ScriptCall&, SoapEngineApi&);
    std::vector<const char16_t*> args;
    bool loads;
    std::int32_t result;
    std::uint32_t typeWord;
    // No value means that the export stored no array, which is expected when an argument is null.
    // An empty vector means that an empty array was stored, as when the document does not load.
    // The type word differs between the two as well.
    std::optional<std::vector<std::u16string>> array;
  } cases[] = {
      {"services", ServiceListExport, {u"a.wsdl"}, true, 2, 0x10500, std::vector<std::u16string>{u"", u"B"}},
      {"services, null location", ServiceListExport, {nullptr}, true, 0, 0x10501, std::nullopt},
      {"services, not loaded", ServiceListExport, {u"a.wsdl"}, false, 0, 0x10500, std::vector<std::u16string>{}},
      {"ports", PortListExport, {u"a.wsdl", u"Calc"}, true, 1, 0x10500, std::vector<std::u16string>{u"CalcSoap"}},
      {"ports, null service", PortListExport, {u"a.wsdl", nullptr}, true, 0, 0x10501, std::nullopt},
      {"structures, negative count", StructListExport, {u"a.wsdl"}, true, 0, 0x10500, std::vector<std::u16string>{}},
  };
  for (const Case& c : cases) {
    Soap soap;
    soap.Loads = c.loads;
    RecordingCall call;
    call.Args = c.args;
    c.exported(call, soap);
    EXPECT_EQ(call.Result, c.result) << c.name;
    EXPECT_EQ(call.TypeWord, c.typeWord) << c.name;
    EXPECT_EQ(call.Array, c.array) << c.name;
  }
}

TEST(ScriptExports, LastError) {
  Soap soap;
  RecordingCall none;
  LastErrorExport(none, soap);
  // Without an error the result is -1 and no text is stored, so a script can tell this from an
  // error text.
  EXPECT_EQ(none.Result, -1);
  EXPECT_FALSE(none.Text.has_value());
  soap.Error = u"bad document";
  RecordingCall call;
  LastErrorExport(call, soap);
  // The result is the length of the text: "bad document" has 12 characters.
  EXPECT_EQ(call.Result, 12);
  EXPECT_EQ(call.TypeWord, 0x10501u);
  EXPECT_EQ(call.Text, std::optional<std::u16string>(u"bad document"));
}

}  // namespace
