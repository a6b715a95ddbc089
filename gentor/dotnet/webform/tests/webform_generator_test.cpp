// aspxtarget.dll as the IDE sees it: loaded by file name, its factory export, the generator's
// interfaces, references and identity. Every test ends with the host heap as it found it.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorRunProject.h"

namespace {

// Used only where a query must be refused, so it must stay different from every identifier the
// generator answers.
const ZVGUID kUnknownIid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
// A marker the out pointer holds before a failing call.
int marker = 0;

// The module is loaded once and shared by all the tests, while each test makes its own factory or
// generator. SetUp counts the live blocks of the host heap and TearDown compares the count again,
// so a test must give back every string and reference it takes or it fails at its end, even when
// its own checks passed.
class WebformTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    zvide::PrepareSession();
    module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"aspxtarget.dll"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test calls into a module that did
    // not load.
    ASSERT_TRUE(module_->Loaded());
    live_ = zvide::LiveHostBlocks();
  }
  void TearDown() override {
    // Failing is switched off first, because a test that left early through an ASSERT may still
    // have it on, and the setting would carry over into the next test.
    zvide::FailHostAllocationsAfter(-1);
    EXPECT_EQ(live_, zvide::LiveHostBlocks()) << "blocks of the host heap left behind";
  }

  // The caller owns the one reference. ASSERT_NE cannot be used in a function that returns a
  // value, so a null pointer is only recorded here and each caller must assert on it before use.
  ZVIGenerator* newGenerator() {
    ZVIGenerator* generator = module_->CreateGenerator();
    EXPECT_NE(nullptr, generator);
    return generator;
  }

  // The result carries a reference that the caller must release. The cast from void* adjusts
  // nothing, so T has to fit the interface that iid names; a mismatch compiles and then calls
  // through the wrong table. If the query fails and leaves out alone, the result is null.
  template <typename T>
  static T* query(ZVIUnknown* object, const ZVGUID& iid) {
    void* out = nullptr;
    EXPECT_EQ(ZV_OK, object->QueryInterface(&iid, &out));
    return static_cast<T*>(out);
  }

  static zvide::GeneratorModule* module_;
  std::int32_t live_ = 0;
};

zvide::GeneratorModule* WebformTest::module_ = nullptr;

TEST_F(WebformTest, FactoryAnswersItsTwoInterfacesAndDiesAtTheLastRelease) {
  ZVIGeneratorFactory* factory = nullptr;
  ASSERT_EQ(ZV_OK, module_->CreateFactory(&factory));
  ASSERT_NE(nullptr, factory);
  EXPECT_EQ(2u, factory->AddRef()) << "the export hands the factory out with one reference";
  factory->Release();

  // Neither answer is released here, so the count goes from 1 to 3, which the three releases at
  // the end of the test rely on.
  for (const ZVGUID* iid : {&zvguid::IID_ZVIUnknown, &zvguid::IID_ZVIGeneratorFactory}) {
    void* out = nullptr;
    ASSERT_EQ(ZV_OK, factory->QueryInterface(iid, &out));
    EXPECT_EQ(static_cast<void*>(factory), out);
  }
  void* untouched = &marker;
  EXPECT_EQ(ZV_FAIL, factory->QueryInterface(&zvguid::IID_ZVIGenerator, &untouched));
  EXPECT_EQ(&marker, untouched) << "an unknown identifier leaves the out pointer as it was";
  // A null out pointer fails even for an interface the factory does answer.
  EXPECT_EQ(ZV_FAIL, factory->QueryInterface(&zvguid::IID_ZVIUnknown, nullptr));

  EXPECT_EQ(ZV_OK, factory->LockServer(0)) << "unlocking an unlocked module";
  EXPECT_EQ(ZV_OK, factory->LockServer(1));
  EXPECT_EQ(ZV_OK, factory->LockServer(0));
  EXPECT_EQ(ZV_FAIL, factory->CreateGenerator(0, nullptr));

  EXPECT_EQ(2u, factory->Release());
  EXPECT_EQ(1u, factory->Release());
  EXPECT_EQ(0u, factory->Release());
}

TEST_F(WebformTest, AllocationFailuresAnswerNone) {
  // With 0 the very next host allocation fails. The pointer value 1 is never dereferenced; it only
  // shows that the export writes null on failure, where QueryInterface leaves its out pointer
  // alone.
  zvide::FailHostAllocationsAfter(0);
  ZVIGeneratorFactory* factory = reinterpret_cast<ZVIGeneratorFactory*>(1);
  EXPECT_EQ(ZV_FAIL, module_->CreateFactory(&factory));
  EXPECT_EQ(nullptr, factory);
  EXPECT_EQ(ZV_FAIL, module_->CreateFactory(nullptr));

  // Making the factory takes host memory too, so failing is lifted for that call and set again to
  // hit CreateGenerator alone.
  zvide::FailHostAllocationsAfter(-1);
  ASSERT_EQ(ZV_OK, module_->CreateFactory(&factory));
  zvide::FailHostAllocationsAfter(0);
  ZVIGenerator* generator = reinterpret_cast<ZVIGenerator*>(1);
  EXPECT_EQ(ZV_FAIL, factory->CreateGenerator(0, &generator));
  EXPECT_EQ(nullptr, generator);
  zvide::FailHostAllocationsAfter(-1);
  factory->Release();
}

// The Configuration page's descriptions and the framework's own texts share one string table
// without colliding.
TEST_F(WebformTest, StringTableHoldsTheSettingDescriptions) {
  // This handle adds no reference to the module, so it is not freed; the fixture keeps the module
  // loaded.
  HMODULE module = GetModuleHandleW(L"aspxtarget.dll");
  ASSERT_NE(nullptr, module);
  // LoadStringW returns 0 for an identifier that is not in the table, which gives an empty string
  // here. The buffer takes 699 characters and the terminator, and longer texts are cut.
  auto text = [module](UINT id) {
    wchar_t buffer[700] = {};
    int length = LoadStringW(module, id, buffer, 700);
    return std::wstring(buffer, static_cast<size_t>(length > 0 ? length : 0));
  };
  const struct {
    UINT id;
    const wchar_t* begins;
  } cases[] = {{227, L"Share mode maintains files"},
               {288, L"A comma-delimited string of URL names."},
               {228, L""},  // ZVCurrentDir has no description
               {240, L"The event ID if exceptions are logged to the EventLog."},
               {3001, L"Libraries not found"}};
  for (const auto& c : cases) {
    std::wstring found = text(c.id);
    // Only the beginning is compared: find gives 0 when the text starts with the expected words
    // and npos when they are absent.
    EXPECT_EQ(0u, found.find(c.begins)) << c.id << ": " << std::string(found.begin(), found.end());
  }
}

TEST_F(WebformTest, QueryInterfaceIdentityAndReferences) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  // Holds the references expected on the generator. It is 3 after the two queries below, and each
  // of the four rounds adds one for the sub-object and one for the way back, so it ends at 11.
  std::uint32_t count = 1;
  EXPECT_EQ(generator, query<ZVIGenerator>(generator, zvguid::IID_ZVIUnknown));
  EXPECT_EQ(generator, query<ZVIGenerator>(generator, zvguid::IID_ZVIGenerator));
  count += 2;

  // Seeded with the generator, so a sub-object at the generator's own address fails as well as two
  // that share one.
  std::set<void*> distinct{generator};
  for (const ZVGUID* iid : {&zvguid::IID_ZVIGeneratorDef, &zvguid::IID_ZVIGeneratorRunProject,
                            &zvguid::IID_ZVIGeneratorUI, &zvguid::IID_ZVIGeneratorMessage}) {
    auto* sub = query<ZVIUnknown>(generator, *iid);
    ASSERT_NE(nullptr, sub);
    EXPECT_TRUE(distinct.insert(sub).second) << "each interface has its own sub-object";
    ++count;
    EXPECT_EQ(count + 1, sub->AddRef()) << "a sub-object counts on the generator";
    sub->Release();
    EXPECT_EQ(generator, query<ZVIGenerator>(sub, zvguid::IID_ZVIGenerator)) << "and answers it back";
    ++count;
  }

  void* untouched = &marker;
  EXPECT_EQ(ZV_FAIL, generator->QueryInterface(&kUnknownIid, &untouched));
  EXPECT_EQ(&marker, untouched);
  EXPECT_EQ(ZV_FAIL, generator->QueryInterface(&zvguid::IID_ZVIGeneratorDef, nullptr));

  // All references are dropped through the generator, including those taken through sub-objects.
  // The expected answers run from 10 down to 1, so a refused query that had added a reference
  // would show here.
  while (count > 1)
    EXPECT_EQ(--count, generator->Release());
  EXPECT_EQ(0u, generator->Release());
}

TEST_F(WebformTest, TwoAddRefsThenThreeReleasesDestroyOnTheThird) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  EXPECT_EQ(2u, generator->AddRef());
  EXPECT_EQ(3u, generator->AddRef());
  EXPECT_EQ(2u, generator->Release());
  EXPECT_EQ(1u, generator->Release());
  // The 0 is only what the call reports; the heap comparison in TearDown shows that the memory
  // went back.
  EXPECT_EQ(0u, generator->Release());
}

TEST_F(WebformTest, Identity) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  auto* def = query<ZVIGeneratorDef>(generator, zvguid::IID_ZVIGeneratorDef);
  ZVIString* text = nullptr;
  // Each call hands out a string the test must release, and before text is reused, or the pointer
  // to the first one is lost.
  ASSERT_EQ(ZV_OK, def->GetName(&text));
  EXPECT_EQ(u".Net Web Form Application", zvide::TextOf(text));
  text->Release();
  ASSERT_EQ(ZV_OK, def->GetDescription(&text));
  EXPECT_EQ(u".Net Web Form Application Project Generator", zvide::TextOf(text));
  text->Release();
  ZVGUID clsid{};
  ASSERT_EQ(ZV_OK, def->GetClassId(&clsid));
  const ZVGUID expected = {0xB2862E0E, 0x86F1, 0x493E, {0x85, 0xA0, 0x17, 0x3B, 0x0D, 0xE2, 0x2A, 0x37}};
  EXPECT_TRUE(ZVSameGUID(expected, clsid));

  // These point at a handle inside the generator, so they are read while it lives and nothing is
  // released for them.
  ZVHICON* first = nullptr;
  ZVHICON* second = nullptr;
  ASSERT_EQ(ZV_OK, def->GetIcon(&first));
  ASSERT_EQ(ZV_OK, def->GetIcon(&second));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, second) << "both calls answer the same handle field";
  EXPECT_NE(nullptr, *first) << "icon resource 101 loaded";

  zvide::FailHostAllocationsAfter(0);
  text = reinterpret_cast<ZVIString*>(1);
  EXPECT_EQ(ZV_FAIL, def->GetName(&text));
  EXPECT_EQ(nullptr, text);
  zvide::FailHostAllocationsAfter(-1);

  // def counts on the generator, so it has to go first for the last Release to answer 0.
  def->Release();
  EXPECT_EQ(0u, generator->Release());
}

TEST_F(WebformTest, FreshGeneratorAnswers) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  // Starts at 7 so that the 0 checked below must have been written by the call.
  std::int32_t value = 7;
  EXPECT_EQ(ZV_OK, generator->GetIsModified(&value));
  EXPECT_EQ(0, value);
  // Success with a null string means there is no message, so nothing is to be released.
  ZVIString* message = reinterpret_cast<ZVIString*>(1);
  EXPECT_EQ(ZV_OK, generator->GetStatusMessage(&message));
  EXPECT_EQ(nullptr, message);
  EXPECT_EQ(ZV_FAIL, generator->GetStatusMessage(nullptr));

  // The table's answers that do not depend on a project.
  const struct {
    const char* name;
    ZVSTATUS (ZV_STDCALL ZVIGenerator::*op)(std::int32_t*);
    ZVSTATUS result;
  } flags[] = {{"GetFlag13", &ZVIGenerator::GetFlag13, ZV_OK}, {"GetFlag16", &ZVIGenerator::GetFlag16, ZV_OK},
               {"GetFlag18", &ZVIGenerator::GetFlag18, ZV_OK}, {"GetFlag22", &ZVIGenerator::GetFlag22, ZV_OK},
               {"Operation15", &ZVIGenerator::Operation15, ZV_FAIL}};
  for (const auto& f : flags) {
    value = 7;
    EXPECT_EQ(f.result, (generator->*f.op)(&value)) << f.name;
    // For an operation that fails only the status is checked, not what it left in value.
    if (f.result == ZV_OK) {
      EXPECT_EQ(0, value) << f.name;
    }
  }
  EXPECT_EQ(ZV_FAIL, generator->Operation12(0));
  EXPECT_EQ(ZV_OK, generator->Operation20(0));
  EXPECT_EQ(ZV_OK, generator->InitNew());

  auto* run = query<ZVIGeneratorRunProject>(generator, zvguid::IID_ZVIGeneratorRunProject);
  std::uint8_t canPublish = 1;
  // The status is compared with the plain number 1, and canPublish starts at 1 so that the 0 has
  // to be written.
  EXPECT_EQ(1, run->GetCanPublish(&canPublish));
  EXPECT_EQ(0, canPublish);
  EXPECT_EQ(1, run->Publish());
  run->Release();
  EXPECT_EQ(0u, generator->Release());
}

TEST_F(WebformTest, SiteIsHeldOnceAndGivenBack) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  // The test's own reference keeps the site alive throughout, so its count can still be read after
  // the generator is gone: 1, then 2 when set, 1 after null, 2 when set again and 1 at the end.
  auto* site = new zvide::IdeSite();
  EXPECT_EQ(ZV_OK, generator->SetSite(site));
  EXPECT_EQ(ZV_OK, generator->SetSite(site));
  EXPECT_EQ(2u, site->References()) << "setting the site already held keeps one reference";
  EXPECT_EQ(ZV_OK, generator->SetSite(nullptr));
  EXPECT_EQ(1u, site->References());
  generator->SetSite(site);
  EXPECT_EQ(0u, generator->Release());
  EXPECT_EQ(1u, site->References()) << "the generator's end gives the site back";
  site->Release();
}

// Loading the properties reads the target through the site, once per generator.
TEST_F(WebformTest, TargetIsReadOnce) {
  ZVIGenerator* generator = newGenerator();
  ASSERT_NE(nullptr, generator);
  auto* target = new zvide::IdeTarget(u"shop.zvt", u"C:\\zvprojects\\shop", u"C:\\zvprojects\\shop\\shop.zvl");
  auto* site = new zvide::IdeSite(target);
  // The site must be set before the first load, since the target is reached through it.
  generator->SetSite(site);
  // The second load gets a fresh stream but must not ask for the target again, so both call
  // counters stay at 1.
  for (int load = 0; load < 2; ++load) {
    auto* stream = new zvide::IdeStream(u"shop");
    generator->LoadProperties(stream);
    stream->Release();
  }
  EXPECT_EQ(1, site->TargetCalls());
  EXPECT_EQ(1, target->LibraryListCalls());
  // Checked while the generator still lives, so it lets go of the target after loading and not
  // just at its end. The two left are the test's and the site's.
  EXPECT_EQ(2u, target->References()) << "the generator released the target";
  EXPECT_EQ(0u, generator->Release());
  site->Release();
  target->Release();
}

}  // namespace
