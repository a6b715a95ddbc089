// The JSP engine's script exports over a recording call and a recording engine.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "JspScriptExports.h"
#include "RecordingScriptCall.h"

namespace {

// Fields at the top script the answers, the containers keep what the exports passed in. Calls
// counts the status, load and select-by-name or select-current-operation calls, so a test can tell
// how far an export got before it stopped. Setters that work item by item are not counted but
// leave their index and value in Selected or Named.
struct Jsp : JspEngineApi {
  std::int32_t Status = 0;     // answer of Init, UnInit, SetJSPFinish
  std::int32_t Loads = 1;      // SetWsdlLocation
  std::int32_t Selects = 1;    // SetSelectedServiceByName, SetSelectedOperationByIndex
  std::int32_t Count = 2;      // every count
  std::u16string Error = u"no service";
  std::vector<std::pair<std::int32_t, std::int32_t>> Selected;  // (index, flag) of the select calls
  std::vector<std::pair<std::int32_t, std::u16string>> Named;   // (index, name) of the name setters
  std::vector<std::u16string> Destination;
  int Calls = 0;

  // The comma operator counts the call first and then yields the scripted status; the other
  // counted calls use the same form.
  std::int32_t Init() override { return ++Calls, Status; }
  std::int32_t UnInit() override { return ++Calls, Status; }
  std::int32_t SetJSPFinish() override { return ++Calls, Status; }
  // Receives no size and writes no terminator, so the caller must offer enough room and rely on
  // the returned length.
  std::int32_t GetLastError(char16_t* b) override {
    Error.copy(b, Error.size());
    return static_cast<std::int32_t>(Error.size());
  }
  std::int32_t SetWsdlLocation(const char16_t*) override { return ++Calls, Loads; }
  std::int32_t GetServiceCount() override { return Count; }
  std::int32_t GetServiceName(std::int32_t i, char16_t* b) override { return ProtocolAnswer(u"S" + name(i), b); }
  std::int32_t GetOperationCountOfService(const char16_t*) override { return Count; }
  std::int32_t GetOperationNameOfService(const char16_t* s, std::int32_t i, char16_t* b) override {
    // Puts the service name into the answer, so Calc0 shows that the export passed its text
    // argument through.
    return ProtocolAnswer(s + name(i), b);
  }
  std::int32_t GetOperationSignatureOfService(const char16_t*, std::int32_t i, char16_t* b) override {
    return ProtocolAnswer(u"sig" + name(i), b);
  }
  std::int32_t GetOutPutParameterCountOfOperationByIndex(const char16_t*, std::int32_t) override { return Count; }
  std::int32_t GetOutPutParameterNameOfOperation(const char16_t*, std::int32_t op, std::int32_t i, char16_t* b) override {
    // The operation index stands before the p and the parameter index after it, so swapped
    // arguments would be noticed.
    return ProtocolAnswer(name(op) + u"p" + name(i), b);
  }
  std::int32_t GetPortCountOfOperationByIndex(const char16_t*, std::int32_t) override { return Count; }
  std::int32_t GetPortNameOfOperation(const char16_t*, std::int32_t, std::int32_t i, char16_t* b) override {
    return ProtocolAnswer(u"port" + name(i), b);
  }
  std::int32_t SetSelectedServiceByName(const char16_t*) override { return ++Calls, Selects; }
  std::int32_t SetJSPDestination(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d,
                                 const char16_t* e, std::int32_t f, std::int32_t g) override {
    Destination = {a, b, c, d, e, name(f), name(g)};
    return 1;
  }
  std::int32_t SelectOperationByIndex(std::int32_t i, std::int32_t f) override { return Selected.emplace_back(i, f), 1; }
  std::int32_t SetSelectedOperationByIndex(std::int32_t) override { return ++Calls, Selects; }
  std::int32_t SelectPortOfOperationByIndex(std::int32_t i, std::int32_t f) override {
    return Selected.emplace_back(i, f), 1;
  }
  std::int32_t SetUserDefinedParameterNameByIndex(std::int32_t i, const char16_t* n) override {
    return Named.emplace_back(i, n), 1;
  }
  std::int32_t SetOperationTagNameByIndex(std::int32_t i, const char16_t* n) override {
    return Named.emplace_back(i, n), 1;
  }

  // Makes a single character, so it is only meaningful for 0 to 9. Tests have to keep counts and
  // indexes in that range.
  static std::u16string name(std::int32_t i) { return std::u16string(1, static_cast<char16_t>(u'0' + i)); }
};

// Counts how often the finish command was run, the one effect that goes to the host instead of the
// engine.
struct Host : JspHost {
  int Commands = 0;
  void RunFinishCommand() override { ++Commands; }
};

using Strings = std::vector<std::u16string>;

// Runs the list exports through one table, since they share a signature. A null argument gives -1
// and no array, while a document that does not load or an unknown service gives -1 with an empty
// array.
TEST(JspScriptExports, Lists) {
  struct Case {
    const char* name;
    void (*exported)(ScriptCall&, JspEngineApi&);
    std::vector<const char16_t*> args;
    // A negative count is treated differently by the lists: for services -4 becomes an ordinary 0,
    // for operations -1 is passed on as a failure.
    std::int32_t count;
    std::int32_t loads;
    std::int32_t result;
    std::uint32_t typeWord;
    // An absent value means that the export returned no array, which is different from returning
    // an empty one.
    std::optional<Strings> array;
  } cases[] = {
      {"services", JspServiceListExport, {u"a.wsdl"}, 2, 1, 2, 0x10500, Strings{u"S0", u"S1"}},
      {"services, not loaded", JspServiceListExport, {u"a.wsdl"}, 2, 0, -1, 0x10500, Strings{}},
      {"services, none", JspServiceListExport, {u"a.wsdl"}, -4, 1, 0, 0x10500, Strings{}},
      {"services, null location", JspServiceListExport, {nullptr}, 2, 1, -1, 0x10501, std::nullopt},
      {"operation names", JspOperationNameListExport, {u"Calc"}, 2, 1, 2, 0x10500, Strings{u"Calc0", u"Calc1"}},
      {"operation signatures", JspOperationSignatureListExport, {u"Calc"}, 1, 1, 1, 0x10500, Strings{u"sig0"}},
      {"operations, unknown service", JspOperationNameListExport, {u"X"}, -1, 1, -1, 0x10500, Strings{}},
      {"operations, none", JspOperationSignatureListExport, {u"X"}, 0, 1, 0, 0x10500, Strings{}},
      {"parameters", JspParameterListExport, {u"Calc"}, 2, 1, 2, 0x10500, Strings{u"3p0", u"3p1"}},
      {"ports", JspPortListExport, {u"Calc"}, 1, 1, 1, 0x10500, Strings{u"port0"}},
      {"ports, null text", JspPortListExport, {nullptr}, 1, 1, -1, 0x10501, std::nullopt},
  };
  for (const Case& c : cases) {
    Jsp jsp;
    jsp.Count = c.count;
    jsp.Loads = c.loads;
    RecordingCall call;
    call.Args = c.args;
    // Chosen to differ from the item indexes 0 and 1, so the expected 3p0 and 3p1 prove that it
    // reached the engine.
    call.Integers[1] = 3;  // the operation index of the operation lists
    c.exported(call, jsp);
    EXPECT_EQ(call.Result, c.result) << c.name;
    EXPECT_EQ(call.TypeWord, c.typeWord) << c.name;
    EXPECT_EQ(call.Array, c.array) << c.name;
  }
}

// The engine reports success as 0, the script sees 1 for success and -1 for anything else; 7
// stands for any other status.
TEST(JspScriptExports, StatusAndFinish) {
  for (const std::int32_t status : {0, 7}) {
    Jsp jsp;
    jsp.Status = status;
    Host host;
    RecordingCall init, uninit, finish;
    JspInitExport(init, jsp);
    JspUninitExport(uninit, jsp);
    JspFinishExport(finish, jsp, host);
    const std::int32_t expected = status == 0 ? 1 : -1;
    for (const RecordingCall* call : {&init, &uninit, &finish}) {
      EXPECT_EQ(call->Result, expected);
      EXPECT_EQ(call->TypeWord, 0x10501u);
    }
    // The host command may run only after the engine accepted the finish, so a failed finish
    // leaves the count at 0.
    EXPECT_EQ(host.Commands, status == 0 ? 1 : 0);
  }
}

TEST(JspScriptExports, LastErrorStaysInsideItsRoom) {
  Jsp jsp;
  RecordingCall call;
  JspLastErrorExport(call, jsp);
  EXPECT_EQ(call.Text, std::optional<std::u16string>(u"no service"));
  EXPECT_EQ(call.Result, 10);
  // Fills the room to its last character. The export has to hold one place back, so the script
  // receives kJspErrorRoom - 1 characters and nothing beyond the buffer is touched.
  jsp.Error.assign(kJspErrorRoom, u'x');  // an engine that writes its whole room
  RecordingCall full;
  JspLastErrorExport(full, jsp);
  EXPECT_EQ(full.Text->size(), static_cast<std::size_t>(kJspErrorRoom - 1));
}

// Success needs both the load and the selection; any failure gives 0 here, not the -1 of the
// lists.
TEST(JspScriptExports, SelectService) {
  struct Case {
    std::vector<const char16_t*> args;
    std::int32_t loads, selects;
    std::int32_t result;
    std::uint32_t typeWord;
    int calls;
  } cases[] = {
      {{u"a.wsdl", u"Calc"}, 1, 1, 1, 0x70500, 2},
      {{u"a.wsdl", u"Calc"}, 0, 1, 0, 0x70500, 1},  // the service is not selected without a document
      {{u"a.wsdl", u"Calc"}, 1, 0, 0, 0x70500, 2},
      {{u"a.wsdl", nullptr}, 1, 1, 0, 0x70501, 0},
  };
  for (const Case& c : cases) {
    Jsp jsp;
    jsp.Loads = c.loads;
    jsp.Selects = c.selects;
    RecordingCall call;
    call.Args = c.args;
    JspSelectServiceExport(call, jsp);
    EXPECT_EQ(call.Result, c.result);
    EXPECT_EQ(call.TypeWord, c.typeWord);
    // The count shows where the export stopped: 2 after load and selection, 1 when the load was
    // refused, 0 when a null argument was noticed before the engine was touched.
    EXPECT_EQ(jsp.Calls, c.calls);
  }
}

TEST(JspScriptExports, Destination) {
  Jsp jsp;
  RecordingCall call;
  call.Args = {u"a", u"b", u"c", u"d", u"e"};
  // Arguments 5 and 6 are the flags behind the five texts. Any nonzero value is passed on as 1, so
  // the 9 arrives as u"1".
  call.Integers = {{5, 9}, {6, 0}};
  JspDestinationExport(call, jsp);
  EXPECT_EQ(jsp.Destination, (Strings{u"a", u"b", u"c", u"d", u"e", u"1", u"0"}));
  EXPECT_EQ(call.Result, 1);
  Jsp untouched;
  RecordingCall nulled;
  // One null among the five texts is enough to keep the engine from being called, so no partial
  // destination is set.
  nulled.Args = {u"a", u"b", nullptr, u"d", u"e"};
  JspDestinationExport(nulled, untouched);
  EXPECT_TRUE(untouched.Destination.empty());
  EXPECT_EQ(nulled.TypeWord, 0x70501u);
}

TEST(JspScriptExports, ArraySetters) {
  using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
  {
    Jsp jsp;
    RecordingCall call;
    // The position in the array is the operation index and the value is reduced to a flag, so -2
    // at position 2 becomes the pair (2, 1).
    call.Numbers[0] = {1, 0, -2};
    JspSelectOperationsExport(call, jsp);
    EXPECT_EQ(jsp.Selected, (Pairs{{0, 1}, {1, 0}, {2, 1}}));
    EXPECT_EQ(call.Result, 1);
    RecordingCall empty;
    // An array that is present but empty has nothing to apply and gives 0.
    empty.Numbers[0] = {};
    JspSelectOperationsExport(empty, jsp);
    EXPECT_EQ(empty.Result, 0);
    EXPECT_EQ(empty.TypeWord, 0x70501u);
  }
  {
    // A count larger than the array applies the array's elements; a count of 0 still selects.
    Jsp jsp;
    RecordingCall call;
    // Argument 0 is the operation, argument 1 the count and argument 2 the array. The smaller of
    // count and array size is the limit: 10 against 2 elements applies 2.
    call.Integers = {{0, 4}, {1, 10}};
    call.Numbers[2] = {0, 1};
    JspSelectPortsExport(call, jsp);
    EXPECT_EQ(jsp.Selected, (Pairs{{0, 0}, {1, 1}}));
    EXPECT_EQ(call.Result, 1);
    RecordingCall none;
    none.Integers = {{0, 4}, {1, 0}};
    none.Numbers[2] = {1};
    JspSelectPortsExport(none, jsp);
    // Still the two entries of the call before, as a count of 0 applies no element. The result is
    // 1 all the same, because the operation itself was selected.
    EXPECT_EQ(jsp.Selected.size(), 2u);
    EXPECT_EQ(none.Result, 1);
    RecordingCall missing;  // the operation is selected even without an array
    const int before = jsp.Calls;
    JspSelectPortsExport(missing, jsp);
    // Exactly one more engine call, the selection of the operation, which happens before the array
    // is looked at. The export still ends with 0.
    EXPECT_EQ(jsp.Calls, before + 1);
    EXPECT_EQ(missing.Result, 0);
    RecordingCall negative;  // the count compares unsigned
    // Read as unsigned, -1 is 4294967295, so the array size becomes the limit. Its one element is
    // applied and Selected grows from 2 to 3.
    negative.Integers = {{1, -1}};
    negative.Numbers[2] = {1};
    JspSelectPortsExport(negative, jsp);
    EXPECT_EQ(jsp.Selected.size(), 3u);
  }
  {
    Jsp jsp;
    // With the operation refused, the names must not be set, as they would land on whichever
    // operation was selected before.
    jsp.Selects = 0;
    RecordingCall call;
    call.Integers = {{1, 2}};
    call.Texts[2] = {u"x", u"y"};
    JspParameterNamesExport(call, jsp);
    EXPECT_TRUE(jsp.Named.empty());
    EXPECT_EQ(call.Result, 0);
  }
  {
    using Named = std::vector<std::pair<std::int32_t, std::u16string>>;
    Jsp jsp;
    RecordingCall params;
    // Here the count is the smaller limit: 1 against two texts sets only u"x" at index 0.
    params.Integers = {{1, 1}};
    params.Texts[2] = {u"x", u"y"};
    JspParameterNamesExport(params, jsp);
    EXPECT_EQ(jsp.Named, (Named{{0, u"x"}}));
    RecordingCall tags;
    // Tag names come as argument 0 without a count, so the whole array is applied, with indexes
    // starting at 0 again.
    tags.Texts[0] = {u"a", u"b"};
    JspTagNamesExport(tags, jsp);
    EXPECT_EQ(jsp.Named, (Named{{0, u"x"}, {0, u"a"}, {1, u"b"}}));
    EXPECT_EQ(tags.Result, 1);
    // Without an array there is nothing to set, which is reported as 0.
    RecordingCall missing;
    JspTagNamesExport(missing, jsp);
    EXPECT_EQ(missing.Result, 0);
  }
}

}  // namespace
