// The modal Web Forms sheet as a user goes through it: every page shown in turn, then OK; and
// again, then Cancel. The sheet changes page and closes whichever pages were shown.
#include <gtest/gtest.h>
#include <windows.h>

#include "IdeSession.h"
#include "SheetWalk.h"
#include "WebFormModule.h"

namespace {

using WebformSheetWalkTest = WebFormModuleTest;

TEST_F(WebformSheetWalkTest, EveryPageInTurnThenOkOrCancelClosesTheSheet) {
  zvide::PrepareSession();
  ASSERT_TRUE(module_->Loaded());
  struct Case {
    int Button;
    const char* Name;
  };
  for (const Case& c : {Case{PSBTN_OK, "OK"}, Case{PSBTN_CANCEL, "Cancel"}}) {
    SCOPED_TRACE(c.Name);
    ZVIGenerator* generator = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator);
    ZVSTATUS status = -1;
    const SheetWalk walk =
        WalkModalSheet(L".NET Web Forms Application", c.Button, [&] { status = generator->EditProperties(); });
    EXPECT_EQ(11, walk.Pages);
    ExpectWholeWalk(walk);
    EXPECT_EQ(ZV_OK, status);
    EXPECT_EQ(0u, generator->Release());
  }
}

}  // namespace
