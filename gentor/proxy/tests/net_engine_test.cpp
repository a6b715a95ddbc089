// The .NET engine forwarders against the stand-in engine DLLs: the session flag picks the
// alternative build, a real library lacking one entry point is not bound, and the engine answers
// from the document it is given.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "GeneratorModule.h"
#include "NetEngine.h"
#include "hostsysControl.h"
#include "zv/utf8.h"
#include "zv/wtext.h"

namespace {

// Reads a text in two calls: a null buffer asks for the length, then a buffer of that size is
// filled. A negative length counts as 0, so an error comes back as an empty text, though the
// getter is still called a second time.
template <typename Getter>
std::u16string protocolText(Getter getter) {
  const std::int32_t length = getter(nullptr);
  // One unit more than the length leaves room for a terminator. A length of 8 gives 9 units, and
  // the resize below cuts them back to 8.
  std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
  getter(text.data());
  text.resize(text.size() - 1);
  return text;
}

// A loader over LoadLibrary from one folder beside the test program.
class FolderLoader final : public NetLibraryLoader {
public:
  explicit FolderLoader(std::wstring folder) : folder_(std::move(folder)) {}
  void* Load(const char16_t* fileName) override {
    // The folder is put directly before the file name, so it must be empty or end with a
    // backslash. A failed load gives null, which the binding takes as not present.
    return LoadLibraryW(zvide::BesideProgram(folder_ + zv::wide(fileName)).c_str());
  }
  void* Resolve(void* library, const char* name) override {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
  }
  void Free(void* library) override { FreeLibrary(static_cast<HMODULE>(library)); }

private:
  std::wstring folder_;
};

TEST(NetEngine, AlternativeBuildBySessionFlag) {
  // The flag has to be set before wsnet_init, since the library name is chosen from the flags at
  // binding time and a bound table is kept.
  ZVStubSession()->Flags |= 0x8;
  EXPECT_EQ(wsnet_init(u"C:\\work"), 0);
  EXPECT_NE(GetModuleHandleW(zvide::BesideProgram(L"wsdlnetenginealt.dll").c_str()), nullptr);
  // GetModuleHandleW finds only modules already loaded in the process and takes no reference, so
  // null shows that the plain build was not loaded next to the alternative one.
  EXPECT_EQ(GetModuleHandleW(zvide::BesideProgram(L"wsdlnetengine.dll").c_str()), nullptr);
  EXPECT_EQ(wsnet_GetProxyCount(), 0);
  EXPECT_EQ(wsnet_GenerateCSCode(u"calc.dll", 1), -3) << "no document set";
  EXPECT_EQ(protocolText(wsnet_getLastError), u"No WSDL location.");
}

TEST(NetEngine, LibraryWithoutOneEntryPointIsNotBound) {
  FolderLoader partial(L"netengine-partial\\");
  NetEngineBinding binding(partial);
  EXPECT_FALSE(binding.Bind(0));
  // The handle is null only once the module's reference count has dropped to zero, so a load
  // without its matching free would show here.
  EXPECT_EQ(GetModuleHandleW(zvide::BesideProgram(L"netengine-partial\\wsdlnetengine.dll").c_str()), nullptr)
      << "the library is freed again";
  // An empty folder means the directory of the test program itself, where the complete engine
  // lies.
  FolderLoader complete(L"");
  NetEngineBinding whole(complete);
  EXPECT_TRUE(whole.Bind(0));
}

// Every list getter's texts after its count call.
template <typename Getter>
std::vector<std::u16string> listed(std::int32_t count, Getter getter) {
  std::vector<std::u16string> out;
  // A count of zero or a negative error code never enters the loop and gives an empty list.
  for (std::int32_t i = 0; i < count; ++i)
    out.push_back(protocolText([&](NetBuffer b) { return getter(i, b); }));
  return out;
}

using Texts = std::vector<std::u16string>;

TEST(NetEngine, AnswersFromTheDocumentWithTheAssemblyNamed) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  // GetTempPathW returns a path ending in a backslash, so the folder name follows without a
  // separator.
  const std::u16string folder = zv::u16string(temp) + u"netengine";
  // The result is ignored because the folder may remain from an earlier run.
  CreateDirectoryW(zv::wide(folder.c_str()), nullptr);
  const std::u16string assembly = folder + u"\\CalcProxy.dll";
  // Removes the assembly of an earlier run. Otherwise the file check after the generation could
  // pass without this run having written anything.
  DeleteFileW(zv::wide(assembly.c_str()));
  ASSERT_EQ(wsnet_init(folder.c_str()), 0);
  ASSERT_EQ(wsnet_setWSDLLocation(u"file://" ZV_TEST_SOURCE_DIR_U16 u"/fixtures/calc.wsdl"), 0);
  // The assembly is named without folder or extension. The engine adds the folder given to
  // wsnet_init and ".dll", which the next check compares.
  ASSERT_EQ(wsnet_GenerateCSCode(u"CalcProxy", 1), 0) << zv::Utf8FromWide(protocolText(wsnet_getLastError));
  EXPECT_EQ(protocolText(wsnet_getDllName), assembly);
  EXPECT_NE(GetFileAttributesW(zv::wide(assembly.c_str())), INVALID_FILE_ATTRIBUTES);
  // The suggestion follows the document's service, not the name passed to the generation, so it
  // stays Calc.dll although CalcProxy.dll was written.
  EXPECT_EQ(protocolText(wsnet_getSuggestedDllName), u"Calc.dll");

  EXPECT_EQ(listed(wsnet_GetProxyCount(), wsnet_GetProxyName), (Texts{u"Calc", u"tns__Point"}));
  EXPECT_EQ(wsnet_IsProxyOrStruct(u"Calc"), 1);
  EXPECT_EQ(wsnet_IsProxyOrStruct(u"tns__Point"), 0);
  // Three answers are told apart: 1 for a proxy, 0 for a structure and -1 for a name that is
  // neither, here a type the document's lists do not show.
  EXPECT_EQ(wsnet_IsProxyOrStruct(u"Sum"), -1);
  // Set after the generation and still effective for definitions asked for later. It changes the
  // proxy's name to px_Calc but leaves the structure's name alone.
  ASSERT_EQ(wsnet_setPrefix(u"px_"), 0);
  const auto definition = [](const char16_t* name) {
    return protocolText([&](NetBuffer b) { return wsnet_GetProxyDefinition(name, b); });
  };
  // A reverse search limited to position 0 can match only at the start, so this tests how the text
  // begins.
  EXPECT_EQ(definition(u"Calc").rfind(u"$ZVExportHeader$px_Calc.srx", 0), 0u);
  EXPECT_EQ(definition(u"tns__Point").rfind(u"$ZVExportHeader$tns__Point.srs", 0), 0u);
  EXPECT_EQ(definition(u"Sum"), u"");

  // The count call names the proxy and the getter takes only an index, so the names belong to the
  // list chosen by the count call just before. The count is an argument of listed and is therefore
  // evaluated first.
  EXPECT_EQ(listed(wsnet_GetMethodCount(u"Calc"), wsnet_GetMethodName), Texts{u"Add"});
  EXPECT_EQ(listed(wsnet_GetParameterCount(u"Calc", u"Add"), wsnet_GetParameterName), (Texts{u"a", u"b"}));
  const Texts prototypes = listed(wsnet_GetMethodDefinitionCount(u"Calc", u"Add"), wsnet_GetMethodDefinition);
  ASSERT_EQ(prototypes.size(), 1u);
  EXPECT_NE(prototypes[0].find(u"alias for \"Add("), std::u16string::npos);
  // The structure definition brought by the method must be the same text that asking for the
  // structure by name gives.
  EXPECT_EQ(listed(wsnet_GetMethodStructureDefinitionCount(u"Calc", u"Add"), wsnet_GetMethodStructureDefinition),
            Texts{definition(u"tns__Point")});
  EXPECT_EQ(listed(wsnet_GetFieldCount(u"tns__Point"), wsnet_GetFieldName), (Texts{u"x", u"y"}));
  EXPECT_EQ(wsnet_GetMethodCount(u"Sum"), -1);
  // Calc exists but is a proxy, so asking for its fields is an error and gives -1, not an empty
  // list of 0.
  EXPECT_EQ(wsnet_GetFieldCount(u"Calc"), -1);
}

}  // namespace
