// aspxtarget.dll when the host heap runs out: every allocation of the deliverable (its standard
// containers too) comes from the host heap, which fails after the first N allocations here. For
// every N up to the point where the call no longer runs out, the IDE's call answers a status,
// never an exception, and the generator's release gives back every block it took.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeStream.h"
#include "MessageBoxAnswers.h"
#include "WholeCreation.h"

namespace {

class AllocationFailureTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    zvide::PrepareSession();
    module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"aspxtarget.dll"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void TearDown() override { zvide::FailHostAllocationsAfter(-1); }

  // A saved project's stream bytes, made with the heap intact.
  static std::string savedProject() {
    ZVIGenerator* generator = module_->CreateGenerator();
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(ZV_OK, generator->SaveProperties(stream));
    std::string bytes = stream->Bytes();
    stream->Release();
    generator->Release();
    return bytes;
  }

  // Runs the call on a fresh generator with the heap failing after N allocations, for N from 0
  // (growing in steps, denser at the start) until the call no longer runs out.
  // `check` looks at the generator with the heap intact again, before it is released.
  void everyFailurePoint(const char* what, const std::function<ZVSTATUS(ZVIGenerator*)>& call,
                         const std::function<void(ZVIGenerator*, ZVSTATUS, std::int32_t)>& check = nullptr) {
    int runs = 0;
    int ranOutRuns = 0;
    for (std::int32_t n = 0;; n += 1 + n / 16, ++runs) {
      std::int32_t live = zvide::LiveHostBlocks();
      ZVIGenerator* generator = module_->CreateGenerator();
      ASSERT_NE(nullptr, generator);
      zvide::FailHostAllocationsAfter(n);
      ZVSTATUS status = call(generator);
      bool ranOut = zvide::HostAllocationsLeft() == 0;
      zvide::FailHostAllocationsAfter(-1);
      EXPECT_TRUE(status == ZV_OK || status == ZV_FAIL) << what << " after " << n << " allocations: " << status;
      if (check)
        check(generator, status, n);
      EXPECT_EQ(0u, generator->Release());
      EXPECT_EQ(live, zvide::LiveHostBlocks()) << what << " after " << n << " allocations left blocks behind";
      if (!ranOut)
        break;
      ++ranOutRuns;
      ASSERT_LT(runs, 2000) << what << " never ran to its end";
    }
    EXPECT_GT(ranOutRuns, 0) << what << " never ran out: nothing was tested";
  }

  static zvide::GeneratorModule* module_;
};

zvide::GeneratorModule* AllocationFailureTest::module_ = nullptr;

TEST_F(AllocationFailureTest, LoadingAProject) {
  const std::string bytes = savedProject();
  everyFailurePoint("LoadProperties", [&](ZVIGenerator* generator) {
    auto* stream = new zvide::IdeStream(u"shop", bytes);
    ZVSTATUS status = generator->LoadProperties(stream);
    stream->Release();
    return status;
  });
}

// A load fills every setting or fails and leaves the settings as they were: a project whose
// settings differ from a new generator's comes back whole or not at all.
TEST_F(AllocationFailureTest, LoadingAProjectIsWholeOrNothing) {
  ZVIGenerator* fresh = module_->CreateGenerator();
  const std::u16string defaults = wholecreation::SavedText(fresh);
  std::u16string project = defaults;
  const std::pair<std::u16string, std::u16string> changes[] = {
      {u"ServerName:localhost", u"ServerName:web01"},
      {u"ProductName:", u"ProductName:Shop"},
      {u"KeyContainerName:", u"KeyContainerName:box"},
      {u"PostBuildCmdLines:0", u"PostBuildCmdLines:1\r\necho built"},
      {u"CustomSecurityCount:0", u"CustomSecurityCount:1\r\nCustomSecurityName:Mine\r\nCustomSecurityDetail:<x/>\r\n"
                                 u"CustomSecurityIsDefault:0"}};
  for (const auto& [from, to] : changes) {
    const size_t at = project.find(from);
    ASSERT_NE(std::u16string::npos, at) << std::string(from.begin(), from.end());
    project.replace(at, from.size(), to);
  }
  auto* stream = new zvide::IdeStream(u"shop", std::string(reinterpret_cast<const char*>(project.data()), project.size() * 2));
  ASSERT_EQ(ZV_OK, fresh->LoadProperties(stream));
  stream->Release();
  const std::u16string loaded = wholecreation::SavedText(fresh);
  fresh->Release();
  ASSERT_NE(defaults, loaded);
  const std::string bytes(reinterpret_cast<const char*>(loaded.data()), loaded.size() * 2);
  everyFailurePoint(
      "LoadProperties",
      [&](ZVIGenerator* generator) {
        auto* in = new zvide::IdeStream(u"shop", bytes);
        ZVSTATUS status = generator->LoadProperties(in);
        in->Release();
        return status;
      },
      [&](ZVIGenerator* generator, ZVSTATUS status, std::int32_t n) {
        const std::u16string now = wholecreation::SavedText(generator);
        EXPECT_EQ(status == ZV_OK ? loaded : defaults, now)
            << (status == ZV_OK ? "a load that succeeded" : "a load that failed") << " after " << n << " allocations";
      });
}

TEST_F(AllocationFailureTest, SavingAProject) {
  everyFailurePoint("SaveProperties", [](ZVIGenerator* generator) {
    auto* stream = new zvide::IdeStream(u"shop");
    ZVSTATUS status = generator->SaveProperties(stream);
    stream->Release();
    return status;
  });
}

TEST_F(AllocationFailureTest, StartingADeployment) {
  // Without a site the generator shows its errors in message boxes, which are answered here.
  const zvide::MessageBoxAnswers answers;
  everyFailurePoint("Deploy", [](ZVIGenerator* generator) { return generator->Deploy(); });
}

TEST_F(AllocationFailureTest, CreatingAGeneratorIsWholeOrFails) { wholecreation::ExpectWholeOrFailedCreation(*module_); }

}  // namespace
