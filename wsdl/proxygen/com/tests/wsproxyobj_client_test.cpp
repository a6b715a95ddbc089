// wsproxyobj.dll seen by a C++ client: the DLL is loaded by file name and its class object
// taken from DllGetClassObject, as COM does after regsvr32. Checks the [out] parameters, who
// owns the BSTRs and the SAFEARRAY handed out, the object's life and interfaces, dispatch
// through the type library, and that a load that fails answers false and keeps the document.
#include <windows.h>
#include <oleauto.h>

#include "wsproxylib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

// A BSTR the test owns; Out() hands its address to an [out] parameter.
class Bstr {
public:
  Bstr() = default;
  // The text is copied up to its NUL; the constructor with a length also takes texts that hold
  // NULs inside.
  explicit Bstr(const wchar_t* text) : text_(SysAllocString(text)) {}
  Bstr(const wchar_t* text, UINT length) : text_(SysAllocStringLen(text, length)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(text_); }
  // Frees the old text before lending the slot, so one Bstr can receive several answers in turn.
  // If the method then writes nothing, the slot stays null and Text() gives an empty string.
  BSTR* Out() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
  }
  // Lends the text for an [in] parameter; ownership stays here. A temporary such as Bstr(L"add")
  // lives until the end of the full expression, which covers the call.
  operator BSTR() const { return text_; }
  // Reads by stored length, so embedded NULs would show. A null BSTR and an empty one look the
  // same here; a test that must tell them apart uses a raw BSTR.
  std::wstring Text() const { return text_ ? std::wstring(text_, SysStringLen(text_)) : std::wstring(); }

private:
  BSTR text_ = nullptr;
};

// A fixture named relative to this test's source folder, whatever the working folder.
std::wstring FileUrl(const char* relative) {
  wchar_t full[MAX_PATH];
  const std::string path = std::string(ZV_TEST_SOURCE_DIR "/") + relative;
  // Widens char by char, which is right for ASCII paths only.
  std::wstring name(path.begin(), path.end());
  // Resolves the ".." steps, so "../../tests/fixtures/people.wsdl" becomes an absolute path
  // without them.
  GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
  return L"file://" + std::wstring(full);
}

// Converts in two passes: the first call only measures, the second fills. Lengths are passed
// explicitly, so no terminator is counted; an empty text measures 0 and gives an empty string.
std::string Utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// text, which then fails the comparison.
std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::wstring ExecutableFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // The trailing backslash is kept, so a file name can be appended directly: C:\bin\test.exe gives
  // C:\bin\.
  return folder.substr(0, folder.rfind(L'\\') + 1);
}

// Every test gets a fresh factory and client through the exported functions, so no document or
// setting carries over in an object. The DLL handle and its entry points are static and shared by
// the whole suite.
class ComServer : public ::testing::Test {
protected:
  // Runs once for this suite and again for LateBound, which inherits it; the second LoadLibraryW
  // then returns the same module.
  static void SetUpTestSuite() {
    // The object counts its references without interlocked operations, so the tests stay on one
    // single-threaded apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    module = LoadLibraryW(L"wsproxyobj.dll");
    ASSERT_NE(module, nullptr);
    // Going through void* avoids compiler warnings about casting between unrelated function types.
    getClassObject = reinterpret_cast<GetClassObjectFunction>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    canUnloadNow = reinterpret_cast<CanUnloadNowFunction>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    ASSERT_NE(getClassObject, nullptr);
    ASSERT_NE(canUnloadNow, nullptr);
  }

  void SetUp() override {
    ASSERT_EQ(getClassObject(CLSID_WMWSDLclientobj, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IWMWSDLclientobj, reinterpret_cast<void**>(&client)), S_OK);
  }

  void TearDown() override {
    // A test may release the client early, but must then set it to null. The factory is released
    // without a check, so a test that gives it up has to fetch a new one.
    if (client)
      client->Release();
    factory->Release();
  }

  bool Parse(const std::wstring& location) {
    // The start value is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a method that forgets
    // to write its result is caught below.
    VARIANT_BOOL result = 0x1234;
    Bstr text(location.c_str());
    EXPECT_EQ(client->ParseFile(text, &result), S_OK);
    EXPECT_TRUE(result == VARIANT_TRUE || result == VARIANT_FALSE);
    return result == VARIANT_TRUE;
  }

  // Loads the common fixture and selects its port. A failing ASSERT in here leaves only this
  // helper; the calling test runs on.
  void LoadPeople() {
    ASSERT_TRUE(Parse(FileUrl("../../tests/fixtures/people.wsdl")));
    VARIANT_BOOL result = VARIANT_FALSE;
    ASSERT_EQ(client->ReadServiceDesc(Bstr(L"People"), Bstr(L"PeopleSoap"), &result), S_OK);
    ASSERT_EQ(result, VARIANT_TRUE);
  }

  std::wstring Services() {
    Bstr list;
    VARIANT_BOOL result = VARIANT_FALSE;
    client->GetServiceList(list.Out(), &result);
    // The marker cannot be mistaken for a list, so a false answer differs from an empty list in
    // the comparison.
    return result == VARIANT_TRUE ? list.Text() : L"(false)";
  }

  static HMODULE module;
  static GetClassObjectFunction getClassObject;
  static CanUnloadNowFunction canUnloadNow;
  IClassFactory* factory = nullptr;
  IWMWSDLclientobj* client = nullptr;
};

HMODULE ComServer::module = nullptr;
GetClassObjectFunction ComServer::getClassObject = nullptr;
CanUnloadNowFunction ComServer::canUnloadNow = nullptr;

TEST_F(ComServer, FreshObjectAnswersItsSettingsAndNothingElse) {
  VARIANT_BOOL result = VARIANT_FALSE;
  Bstr agent, host, uri;
  // A nonzero start shows that the 0 checked below was really written.
  int port = 77;
  EXPECT_EQ(client->GetUserAgent(agent.Out(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(agent.Text(), L"ZV Proxy generator for WSDL");
  // The address answers true even without a document, with empty texts and port 0, unlike the
  // queries further down.
  EXPECT_EQ(client->GetSOAPAddress(host.Out(), uri.Out(), &port, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(host.Text(), L"");
  EXPECT_EQ(uri.Text(), L"");
  EXPECT_EQ(port, 0);
  EXPECT_EQ(client->SetHTTPHeaders(Bstr(L"X-Trace: 1\r\n"), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  // A negative period is accepted too.
  EXPECT_EQ(client->SetHTTPTimeout(-5, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);

  // Without a document the queries answer false and leave their [out] parameters alone.
  BSTR untouched = reinterpret_cast<BSTR>(0x1);
  // The pointer is a marker, not a real BSTR. It sits in a raw variable because a Bstr would try
  // to free it.
  EXPECT_EQ(client->GetServiceList(&untouched, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(client->GetDescription(Bstr(L"n_x"), &untouched, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(client->GetDefinitionsTNS(&untouched, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(0x1));
  VARIANT structures;
  V_VT(&structures) = VT_I4;
  V_I4(&structures) = 42;
  // Without a document the VARIANT keeps both its type and its value. After a fault during
  // generation it comes back empty instead, as the cyclic fixture shows.
  EXPECT_EQ(client->GetStructDefinition(&structures), S_FALSE);
  EXPECT_EQ(V_VT(&structures), VT_I4);
  EXPECT_EQ(V_I4(&structures), 42);
}

TEST_F(ComServer, UserAgentTravelsAsUtf8AndBack) {
  VARIANT_BOOL result = VARIANT_FALSE;
  // The second text needs two, three and four bytes per character in UTF-8, and its last character
  // is a surrogate pair in UTF-16. The empty text shows that the default agent can be replaced by
  // nothing.
  const wchar_t* agents[] = {L"Probe/2.0", L"Z\u00fcrich \u20ac \U0001F600", L""};
  for (const wchar_t* text : agents) {
    EXPECT_EQ(client->SetUserAgent(Bstr(text), &result), S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    Bstr agent;
    EXPECT_EQ(client->GetUserAgent(agent.Out(), &result), S_OK);
    EXPECT_EQ(agent.Text(), text);
  }
}

// Collects answers of several kinds, lets go of the object, and only then reads them, so an answer
// that pointed into the object's memory would show up.
TEST_F(ComServer, AnswersAreTheCallersToFreeAndOutliveTheObject) {
  LoadPeople();
  VARIANT_BOOL result = VARIANT_FALSE;
  Bstr action, type, typeNamespace, source, host, uri;
  int port = 0;
  EXPECT_EQ(client->GetMethodSOAPAction(Bstr(L"add"), action.Out(), &result), S_OK);
  EXPECT_EQ(client->GetInputMsgPartType(Bstr(L"add"), Bstr(L"role"), type.Out(), typeNamespace.Out(), &result), S_OK);
  EXPECT_EQ(client->GetSOAPAddress(host.Out(), uri.Out(), &port, &result), S_OK);
  EXPECT_EQ(client->GetDescription(Bstr(L"n_people"), source.Out(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  VARIANT structures;
  VariantInit(&structures);
  EXPECT_EQ(client->GetStructDefinition(&structures), S_OK);

  // The client is set to null because TearDown releases whatever is still there.
  client->Release();
  client = nullptr;
  factory->Release();
  factory = nullptr;
  EXPECT_EQ(canUnloadNow(), S_OK);  // nothing alive: every answer below is the caller's alone
  // Fetched again before the remaining assertions, since TearDown releases the factory even when
  // one of them ends the test early.
  ASSERT_EQ(getClassObject(CLSID_WMWSDLclientobj, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);

  // The quotes belong to the answer: the action is handed out with them.
  EXPECT_EQ(action.Text(), L"\"urn:people#add\"");
  EXPECT_EQ(type.Text(), L"Role");
  EXPECT_EQ(typeNamespace.Text(), L"urn:people");
  EXPECT_EQ(host.Text(), L"people.example");
  EXPECT_EQ(uri.Text(), L"/svc/people.asmx");
  EXPECT_EQ(port, 8080);

  // The sources as the generator's golden listing keeps them: proxy, LF, then "---" LF and
  // each structure source.
  ASSERT_EQ(V_VT(&structures), VT_ARRAY | VT_BSTR);
  SAFEARRAY* array = V_ARRAY(&structures);
  ASSERT_EQ(SafeArrayGetDim(array), 1u);
  // Both bounds are inclusive, so the loop below runs to upper itself, and an array without
  // elements has upper one less than lower.
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  EXPECT_EQ(lower, 0);
  std::wstring listing = source.Text() + L"\n";
  for (LONG i = lower; i <= upper; ++i) {
    BSTR item = nullptr;
    // SafeArrayGetElement allocates a new BSTR for each item; the array keeps its own until
    // VariantClear.
    ASSERT_EQ(SafeArrayGetElement(array, &i, &item), S_OK);  // a copy, freed here
    listing += L"---\n" + std::wstring(item, SysStringLen(item));
    SysFreeString(item);
  }
  // Compared byte for byte, so a golden file whose line ends were turned into CRLF would fail.
  EXPECT_EQ(Utf8(listing), FileText(ZV_TEST_SOURCE_DIR "/../../tests/golden/people-PeopleSoap.txt"));
  EXPECT_EQ(listing.find(L'\r'), std::wstring::npos);
  // Destroys the array together with the BSTRs in it, although the object that made it is gone.
  EXPECT_EQ(VariantClear(&structures), S_OK);
}

// Walks the input parameters of "add": position -1 leads to 0 (person), 0 to 1 (role), and 1 to a
// false answer that changes neither name nor position.
TEST_F(ComServer, ParameterWalkWritesPositionOnlyOnTrue) {
  LoadPeople();
  VARIANT_BOOL result = VARIANT_FALSE;
  Bstr name;
  // The next parameter is the one after the given position, so -1 starts the walk at the first.
  LONG position = -1;
  EXPECT_EQ(client->GetNextInParamName(Bstr(L"add"), name.Out(), &position, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(name.Text(), L"person");
  EXPECT_EQ(position, 0);
  EXPECT_EQ(client->GetNextInParamName(Bstr(L"add"), name.Out(), &position, &result), S_OK);
  EXPECT_EQ(name.Text(), L"role");
  EXPECT_EQ(position, 1);
  // A marker in a raw variable again: a false answer must not write it, and nothing may free it.
  BSTR kept = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(client->GetNextInParamName(Bstr(L"add"), &kept, &position, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(kept, reinterpret_cast<BSTR>(0x1));
  // GetFirst does not depend on the incoming position: 9 becomes 0.
  position = 9;
  EXPECT_EQ(client->GetFirstOutParamName(Bstr(L"swap"), name.Out(), &position, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(position, 0);

  LONG dims = 0;
  EXPECT_EQ(client->GetArrayDims(Bstr(L"Matrix"), Bstr(L"urn:people"), &dims, &result), S_OK);
  EXPECT_EQ(dims, 2);
  // A value other than the 2 answered before shows that the unknown array leaves dims alone.
  dims = 5;
  EXPECT_EQ(client->GetArrayDims(Bstr(L"Nothing"), Bstr(L"urn:people"), &dims, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(dims, 5);
}

TEST_F(ComServer, ListsAndTextsFollowTheirOwnRules) {
  LoadPeople();
  VARIANT_BOOL result = VARIANT_FALSE;
  Bstr ports, tns, a, b, c, d;
  // An unknown service is not a failure: the answer is true with an empty list.
  EXPECT_EQ(client->GetPortList(Bstr(L"Nobody"), ports.Out(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(ports.Text(), L"");
  EXPECT_EQ(client->GetPortList(nullptr, ports.Out(), &result), S_OK);  // a null BSTR is ""
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(client->GetDefinitionsTNS(tns.Out(), &result), S_OK);
  EXPECT_EQ(tns.Text(), L"urn:people");

  // A text with an embedded NUL counts up to the NUL.
  const wchar_t withNul[] = L"People\0Other";
  // The 12 characters are "People", the NUL and "Other". Only the first six count, so the service
  // is found.
  EXPECT_EQ(client->ReadServiceDesc(Bstr(withNul, 12), Bstr(L"PeopleSoap"), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);

  // A port without an address is not selected, yet its binding answers; a port that does not
  // exist has no binding, and its proxy source is empty.
  Bstr style;
  // False here means that no address was selected. The port's binding is remembered all the same,
  // which the style query relies on.
  EXPECT_EQ(client->ReadServiceDesc(Bstr(L"People"), Bstr(L"Offline"), &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(client->GetOperationBindingStyle(Bstr(L"lookup"), style.Out(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(style.Text(), L"document");
  EXPECT_EQ(client->ReadServiceDesc(Bstr(L"People"), Bstr(L"Nowhere"), &result), S_OK);
  // Starts as a marker so that the check can tell an empty BSTR from none at all.
  BSTR written = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(client->GetDescription(Bstr(L"n_x"), &written, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  // Here a false answer still comes with a BSTR, an empty one, and the caller has to free it.
  ASSERT_NE(written, reinterpret_cast<BSTR>(0x1));
  EXPECT_EQ(SysStringLen(written), 0u);
  SysFreeString(written);

  // The namespace of a fault detail part is not looked at.
  VARIANT_BOOL first = VARIANT_FALSE, second = VARIANT_TRUE;
  client->GetFaultDetailPartType(Bstr(L"add"), Bstr(L"f"), Bstr(L"urn:one"), a.Out(), b.Out(), &first);
  client->GetFaultDetailPartType(Bstr(L"add"), Bstr(L"f"), Bstr(L"urn:two"), c.Out(), d.Out(), &second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(a.Text(), c.Text());
}

// Tries loads that fail at different stages, from the scheme to the schema, on one client. The
// earlier document and its selected port must survive each of them, so the failures may not add up
// either.
TEST_F(ComServer, FailedLoadAnswersFalseAndKeepsTheDocument) {
  LoadPeople();
  const struct {
    const char* what;
    std::wstring location;
  } cases[] = {
      {"unsupported scheme", L"ftp://people.example/people.wsdl"},
      {"empty location", L""},
      {"missing file", FileUrl("fixtures/no-such.wsdl")},
      {"nobody listening", L"http://127.0.0.1:1/people.wsdl"},
      {"XML syntax error", FileUrl("fixtures/syntax-error.wsdl")},
      {"schema fault", FileUrl("fixtures/schema-fault.wsdl")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Parse(c.location)) << c.what;
    // The space after the name belongs to the list's form.
    EXPECT_EQ(Services(), L"People ") << c.what;
    Bstr style;
    VARIANT_BOOL result = VARIANT_FALSE;
    client->GetOperationBindingStyle(Bstr(L"add"), style.Out(), &result);
    EXPECT_EQ(style.Text(), L"rpc") << c.what;  // the selection answers from the kept document
  }
}

// Having no structures is a success with an array of zero elements: bounds 0 and -1 give -1 - 0 +
// 1 = 0. A caller can loop over it without a special case.
TEST_F(ComServer, DocumentWithoutStructuresGivesAnEmptyArray) {
  ASSERT_TRUE(Parse(FileUrl("fixtures/plain.wsdl")));
  VARIANT structures;
  VariantInit(&structures);
  ASSERT_EQ(client->GetStructDefinition(&structures), S_OK);
  ASSERT_EQ(V_VT(&structures), VT_ARRAY | VT_BSTR);
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(V_ARRAY(&structures), 1, &lower);
  SafeArrayGetUBound(V_ARRAY(&structures), 1, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(VariantClear(&structures), S_OK);
}

// This document loads and its port can be selected; the fault appears only when sources are
// generated, so both generating methods are tried.
TEST_F(ComServer, GenerationFaultAnswersFalseAndWritesNothing) {
  ASSERT_TRUE(Parse(FileUrl("fixtures/cyclic.wsdl")));
  VARIANT_BOOL result = VARIANT_FALSE;
  ASSERT_EQ(client->ReadServiceDesc(Bstr(L"S"), Bstr(L"P"), &result), S_OK);
  ASSERT_EQ(result, VARIANT_TRUE);
  BSTR untouched = reinterpret_cast<BSTR>(0x1);
  // Set to true first, so the false below must have been written by the call.
  result = VARIANT_TRUE;
  EXPECT_EQ(client->GetDescription(Bstr(L"n_c"), &untouched, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(0x1));
  VARIANT structures;
  V_VT(&structures) = VT_I4;
  EXPECT_EQ(client->GetStructDefinition(&structures), S_FALSE);
  // The old VT_I4 is gone: the VARIANT was reset although no array was delivered.
  EXPECT_EQ(V_VT(&structures), VT_EMPTY);
}

// A type without a Quillon form leaves out the structure and the operation that use it; the
// sources are still delivered, and say why the operation is missing.
TEST_F(ComServer, AnUnmappableTypeLeavesOutOnlyWhatUsesIt) {
  ASSERT_TRUE(Parse(FileUrl("fixtures/unmappable.wsdl")));
  VARIANT_BOOL result = VARIANT_FALSE;
  ASSERT_EQ(client->ReadServiceDesc(Bstr(L"S"), Bstr(L"P"), &result), S_OK);
  ASSERT_EQ(result, VARIANT_TRUE);
  Bstr source;
  result = VARIANT_FALSE;
  EXPECT_EQ(client->GetDescription(Bstr(L"n_u"), source.Out(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  // The leading line feed in the search text ties the note to the start of a line.
  EXPECT_NE(source.Text().find(L"\n// Operation 'put' left out: "), std::wstring::npos) << Utf8(source.Text());
  VARIANT structures;
  V_VT(&structures) = VT_I4;
  ASSERT_EQ(client->GetStructDefinition(&structures), S_OK);
  ASSERT_EQ(V_VT(&structures), VT_ARRAY | VT_BSTR);
  // Starts at 0, so the -1 must come from the array.
  LONG upper = 0;
  ASSERT_EQ(SafeArrayGetUBound(V_ARRAY(&structures), 1, &upper), S_OK);
  EXPECT_EQ(upper, -1);  // no structure: Bag is the only one, and it cannot be written
  VariantClear(&structures);
}

// Both kinds of missing pointer are refused: the one for an answer and the one for the Boolean
// result. The refusal is an HRESULT, as there may be no place to write false to.
TEST_F(ComServer, MissingOutParameterIsRefused) {
  VARIANT_BOOL result = VARIANT_FALSE;
  EXPECT_EQ(client->GetUserAgent(nullptr, &result), E_POINTER);
  EXPECT_EQ(client->SetHTTPTimeout(1, nullptr), E_POINTER);
  EXPECT_EQ(client->GetStructDefinition(nullptr), E_POINTER);
}

// Changes the setting between calls on one client and sees the source change with it, so the value
// is read anew for each generation. A missing file and 0 leave the line out; 1 and 7 both add it.
TEST_F(ComServer, IniSettingAddsOmitSoapParameterType) {
  LoadPeople();
  // The file is looked for beside the running executable. The path must be complete, because the
  // profile functions take a bare file name to mean the Windows folder.
  const std::wstring ini = ExecutableFolder() + L"zv.ini";
  const struct {
    const wchar_t* value;  // null: no file
    bool expected;
  } cases[] = {{nullptr, false}, {L"0", false}, {L"1", true}, {L"7", true}};
  for (const auto& c : cases) {
    // Each case starts without a file, which also removes one left behind by an interrupted run.
    DeleteFileW(ini.c_str());
    if (c.value) {
      ASSERT_TRUE(WritePrivateProfileStringW(L"Web Service", L"OmitSoapParameterType", c.value, ini.c_str()));
    }
    Bstr source;
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(client->GetDescription(Bstr(L"n_people"), source.Out(), &result), S_OK);
    EXPECT_EQ(source.Text().find(L"   string OmitSoapParameterType = \"YES\"\n") != std::wstring::npos, c.expected)
        << (c.value ? Utf8(c.value) : "no file");
  }
  // A file left here would change the proxy source that other tests generate and compare.
  DeleteFileW(ini.c_str());
}

TEST_F(ComServer, InterfaceMapAndModuleLocks) {
  IUnknown* unknown = nullptr;
  IDispatch* dispatch = nullptr;
  // Starts as a marker, so the null checked below shows that a refused query clears its output.
  void* other = reinterpret_cast<void*>(0x1);
  ASSERT_EQ(client->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  ASSERT_EQ(client->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
  EXPECT_EQ(static_cast<void*>(dispatch), static_cast<void*>(client));  // one table for both
  EXPECT_EQ(client->QueryInterface(IID_ISupportErrorInfo, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(client->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  unknown->Release();
  dispatch->Release();

  IClassFactory* wrong = nullptr;
  // Any identifier other than the component's class will do here; IID_IUnknown is simply at hand.
  EXPECT_EQ(getClassObject(IID_IUnknown, IID_IClassFactory, reinterpret_cast<void**>(&wrong)),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(canUnloadNow(), S_FALSE);  // the fixture's object
  client->Release();
  client = nullptr;
  // The test still holds the factory pointer, yet the module may go: references to the factory do
  // not count, only the client did.
  EXPECT_EQ(canUnloadNow(), S_OK);
  // With no object alive, the lock alone keeps the module loaded, and unlocking releases it again.
  factory->LockServer(TRUE);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

// An outer object that counts the references its inner object passes on to it.
class Outer : public IUnknown {
public:
  // Refuses every interface, so a query that ends in E_NOINTERFACE proves that it was passed on to
  // this object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Only counts and never deletes: the test keeps this object on the stack.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // Starts with the test's own reference, so each one passed on by the inner object shows as an
  // increase.
  ULONG references = 1;
};

// Follows the two separate counts of an aggregate: interface pointers count on the outer object,
// the inner IUnknown on the component itself.
TEST_F(ComServer, CanBeAggregated) {
  Outer outer;
  void* refused = reinterpret_cast<void*>(0x1);
  // Only IUnknown may be asked for when aggregating, and a refusal also sets the output to null.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IWMWSDLclientobj, &refused), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(refused, nullptr);
  IUnknown* inner = nullptr;
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  IWMWSDLclientobj* aggregated = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IWMWSDLclientobj, reinterpret_cast<void**>(&aggregated)), S_OK);
  EXPECT_EQ(outer.references, 2u);  // the interface's reference counts on the outer object
  IUnknown* through = nullptr;
  // The inner object knows IUnknown, so this refusal can only come from the outer one.
  EXPECT_EQ(aggregated->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&through)), E_NOINTERFACE);
  aggregated->Release();
  EXPECT_EQ(outer.references, 1u);
  // The count was 1 all along, as the interface's reference never touched it. Reaching 0 destroys
  // the component.
  EXPECT_EQ(inner->Release(), 0u);
}

// Late-bound calls as a script host makes them: names through the type library, variables
// passed as references to VARIANTs or as typed references.
class LateBound : public ComServer {
protected:
  // A name that is not found is reported but does not stop the test; the caller then gets
  // DISPID_UNKNOWN.
  DISPID Id(const wchar_t* name) {
    IDispatch* dispatch = client;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << Utf8(name);
    return id;
  }

  // Arguments in the order of the parameter list; the result comes back in *result.
  HRESULT Call(const wchar_t* name, std::vector<VARIANT> arguments, VARIANT* result) {
    // DISPPARAMS wants the last argument first. The VARIANTs are copied flat, so the texts and
    // variables they point to still belong to the test.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // VariantInit does not free an earlier value, so the VARIANT passed for the result must not
    // own anything.
    VariantInit(result);
    UINT argumentError = 0;
    return static_cast<IDispatch*>(client)->Invoke(Id(name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                   &params, result, nullptr, &argumentError);
  }

  // Borrows the BSTR without copying it. The Bstr behind it must outlive the call, and this
  // VARIANT must not be cleared, or the text would be freed twice.
  static VARIANT Text(BSTR text) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = text;
    return v;
  }
  // A reference to the caller's whole variable, so the call can change the variable's type as well
  // as its value.
  static VARIANT Ref(VARIANT* target) {
    VARIANT v;
    V_VT(&v) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&v) = target;
    return v;
  }
};

// Early-bound clients may have these numbers compiled in, so changing one breaks them even when
// the name stays.
TEST_F(LateBound, DispatchIdentifiersArePositionsInTheInterface) {
  UINT count = 0;
  EXPECT_EQ(static_cast<IDispatch*>(client)->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  const struct {
    const wchar_t* name;
    DISPID id;
  } cases[] = {{L"ParseFile", 0}, {L"GetSOAPAddress", 4}, {L"SetUserAgent", 23}, {L"GetDescription", 38},
               {L"GetStructDefinition", 41}};
  for (const auto& c : cases) {
    EXPECT_EQ(Id(c.name), c.id) << Utf8(c.name);
  }
}

TEST_F(LateBound, ScriptVariablesReceiveTheAnswers) {
  Bstr location(FileUrl("../../tests/fixtures/people.wsdl").c_str());
  VARIANT result;
  ASSERT_EQ(Call(L"ParseFile", {Text(location)}, &result), S_OK);
  EXPECT_EQ(V_VT(&result), VT_BOOL);
  EXPECT_EQ(V_BOOL(&result), VARIANT_TRUE);
  Bstr service(L"People"), port(L"PeopleSoap"), proxy(L"n_people"), missing(L"nothere");
  ASSERT_EQ(Call(L"ReadServiceDesc", {Text(service), Text(port)}, &result), S_OK);

  // Variables held in VARIANTs, as VBScript passes them: empty, a text, a number.
  VARIANT host, uri, number;
  // Three kinds of variable go in to show that their earlier type does not matter: the VT_I2
  // holding 3 comes back as a VT_I4 holding 8080.
  VariantInit(&host);
  V_VT(&uri) = VT_BSTR;
  V_BSTR(&uri) = SysAllocString(L"before");
  V_VT(&number) = VT_I2;
  V_I2(&number) = 3;
  ASSERT_EQ(Call(L"GetSOAPAddress", {Ref(&host), Ref(&uri), Ref(&number)}, &result), S_OK);
  EXPECT_EQ(V_BOOL(&result), VARIANT_TRUE);
  ASSERT_EQ(V_VT(&host), VT_BSTR);
  EXPECT_STREQ(V_BSTR(&host), L"people.example");
  EXPECT_STREQ(V_BSTR(&uri), L"/svc/people.asmx");
  ASSERT_EQ(V_VT(&number), VT_I4);
  EXPECT_EQ(V_I4(&number), 8080);

  // A false answer leaves the variable as it was.
  ASSERT_EQ(Call(L"GetMethodSOAPAction", {Text(missing), Ref(&uri)}, &result), S_OK);
  EXPECT_EQ(V_BOOL(&result), VARIANT_FALSE);
  EXPECT_STREQ(V_BSTR(&uri), L"/svc/people.asmx");

  // An [in, out] position is read from the variable and written back.
  Bstr operation(L"add");
  VARIANT name, position;
  VariantInit(&name);
  V_VT(&position) = VT_I2;
  // The method works with a LONG: the VT_I2 of -1 is converted on the way in, and the new position
  // 0 comes back as VT_I4.
  V_I2(&position) = -1;
  ASSERT_EQ(Call(L"GetNextInParamName", {Text(operation), Ref(&name), Ref(&position)}, &result), S_OK);
  EXPECT_EQ(V_BOOL(&result), VARIANT_TRUE);
  EXPECT_STREQ(V_BSTR(&name), L"person");
  ASSERT_EQ(V_VT(&position), VT_I4);
  EXPECT_EQ(V_I4(&position), 0);
  VariantClear(&name);

  // A typed reference passes as it is; so does the VARIANT of the structure sources.
  Bstr source;
  VARIANT typed;
  V_VT(&typed) = VT_BYREF | VT_BSTR;
  // The reference points at the slot inside source, which therefore owns and frees the answer.
  V_BSTRREF(&typed) = source.Out();
  ASSERT_EQ(Call(L"GetDescription", {Text(proxy), typed}, &result), S_OK);
  // Searching backwards from position 0 can only match at the start, so this checks a prefix.
  EXPECT_EQ(source.Text().rfind(L"$ZVExportHeader$n_people.srx", 0), 0u);
  VARIANT structures;
  VariantInit(&structures);
  ASSERT_EQ(Call(L"GetStructDefinition", {Ref(&structures)}, &result), S_OK);
  EXPECT_EQ(V_VT(&structures), VT_ARRAY | VT_BSTR);

  // These three own memory; the numbers, positions and Boolean results do not, and typed only
  // refers to source.
  VariantClear(&host);
  VariantClear(&uri);
  VariantClear(&structures);
}

}  // namespace
