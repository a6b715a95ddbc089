// The .NET engine forwarders against the stand-in engine DLLs: the session flag picks the
// alternative build, and a real library lacking one entry point is not bound.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GeneratorModule.h"
#include "NetEngine.h"
#include "hostsysControl.h"
#include "zv/wtext.h"

namespace {

std::u16string protocolText(std::int32_t (*getter)(NetBuffer)) {
  const std::int32_t length = getter(nullptr);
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
  ZVStubSession()->Flags |= 0x8;
  EXPECT_EQ(protocolText(wsnet_getDllName), u"wsdlnetenginealt.dll");
  EXPECT_EQ(wsnet_init(u"C:\\work"), 0);
  EXPECT_EQ(wsnet_GetProxyCount(), 0);
  EXPECT_EQ(wsnet_GenerateCSCode(u"calc.dll", 1), -3) << "no document set";
  EXPECT_EQ(protocolText(wsnet_getLastError), u"No WSDL location.");
}

TEST(NetEngine, LibraryWithoutOneEntryPointIsNotBound) {
  FolderLoader partial(L"netengine-partial\\");
  NetEngineBinding binding(partial);
  EXPECT_FALSE(binding.Bind(0));
  EXPECT_EQ(GetModuleHandleW(zvide::BesideProgram(L"netengine-partial\\wsdlnetengine.dll").c_str()), nullptr)
      << "the library is freed again";
  FolderLoader complete(L"");
  NetEngineBinding whole(complete);
  EXPECT_TRUE(whole.Bind(0));
}

}  // namespace
