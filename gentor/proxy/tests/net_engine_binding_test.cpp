// The .NET engine binding over a loader that stands in for LoadLibrary and GetProcAddress: the
// library name by session flag, all-or-none resolution, retries while unbound.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NetEngineBinding.h"

namespace {

// A loader whose library exports every entry point but the ones named missing.
class FakeLoader : public NetLibraryLoader {
public:
  // Names for which Resolve answers null. While the set is empty, the library looks complete.
  std::set<std::string> Missing;
  // False makes Load fail after it has noted the request, so failed attempts still show up in
  // Loaded.
  bool Present = true;
  std::vector<std::u16string> Loaded;
  // Successful loads minus frees: 1 means the binding holds the library, 0 that it gave it back or
  // never got it.
  int Live = 0;

  void* Load(const char16_t* fileName) override {
    Loaded.push_back(fileName);
    if (!Present)
      return nullptr;
    ++Live;
    return &library_;
  }
  // The address of library_ serves as a non-null dummy for each entry point. It may be compared
  // with null but must not be called.
  void* Resolve(void*, const char* name) override { return Missing.count(name) ? nullptr : &library_; }
  void Free(void*) override { --Live; }

private:
  int library_ = 0;
};

// The third case sets every bit except 0x8 and still expects the plain name, so that single bit
// decides and the others have no say.
TEST(NetEngineBinding, LibraryNameFollowsTheSessionFlag) {
  struct Case {
    std::uint32_t flags;
    std::u16string name;
  } cases[] = {{0, u"wsdlnetengine.dll"}, {0x8, u"wsdlnetenginealt.dll"}, {0xFFFFFFF7u, u"wsdlnetengine.dll"}};
  for (const Case& c : cases) {
    FakeLoader loader;
    // The loader is declared before the binding, so it is destroyed after it and stays valid while
    // the binding can still use it.
    NetEngineBinding binding(loader);
    EXPECT_TRUE(binding.Bind(c.flags));
    ASSERT_EQ(loader.Loaded.size(), 1u);
    EXPECT_EQ(loader.Loaded[0], c.name) << c.flags;
  }
}

TEST(NetEngineBinding, AllOrNone) {
  struct Case {
    const char* name;
    std::set<std::string> missing;
    bool usable;
  } cases[] = {
      {"complete", {}, true},
      {"one never called missing", {"wsnet_NewAppDomain"}, false},
      {"first missing", {"wsnet_init"}, false},
  };
  for (const Case& c : cases) {
    FakeLoader loader;
    loader.Missing = c.missing;
    NetEngineBinding binding(loader);
    EXPECT_EQ(binding.Bind(0), c.usable) << c.name;
    EXPECT_EQ(binding.Usable(), c.usable) << c.name;
    EXPECT_EQ(loader.Live, c.usable ? 1 : 0) << c.name << ": no reference kept for a partial table";
    EXPECT_EQ(binding.Entry(NetGetProxyCount) != nullptr, c.usable) << c.name;
  }
}

TEST(NetEngineBinding, RetriesWhileUnboundAndStaysBound) {
  FakeLoader loader;
  loader.Present = false;
  NetEngineBinding binding(loader);
  // Three failed binds must leave three names in Loaded, because a failure is not remembered and
  // each call asks the loader again.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(binding.Bind(0));
  EXPECT_EQ(loader.Loaded.size(), 3u);
  loader.Present = true;  // installed while the IDE runs
  EXPECT_TRUE(binding.Bind(0));
  EXPECT_TRUE(binding.Bind(0));
  // Three failures and one success make four loads. The second successful Bind answers from the
  // table it already has, without touching the loader.
  EXPECT_EQ(loader.Loaded.size(), 4u);
  EXPECT_EQ(loader.Live, 1);
}

TEST(NetEngineBinding, MissingTextProtocol) {
  EXPECT_EQ(CopyProtocolText(kNetMissingText, nullptr), 41);
  // 41 characters and a terminator. Zero filling ends the text even if the copy writes no
  // terminator itself.
  char16_t buffer[42] = {};
  EXPECT_EQ(CopyProtocolText(kNetMissingText, buffer), 41);
  EXPECT_EQ(std::u16string(buffer), u".Net framework is not installed properly.");
  EXPECT_EQ(kNetEntryNames.size(), 30u);
  // A set drops duplicates, so a size of 30 here as well proves that no entry name is listed
  // twice.
  EXPECT_EQ(std::set<std::string>(kNetEntryNames.begin(), kNetEntryNames.end()).size(), 30u);
}

}  // namespace
