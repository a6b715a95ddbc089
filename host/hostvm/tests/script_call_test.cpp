// Integer and Boolean arguments of a script call as an export reads them.
#include <gtest/gtest.h>

#include "host/hostvm.h"
#include "hostvmControl.h"

namespace {

TEST(ScriptCallArguments, IntegersAndBooleansWithTheirFlagWords) {
  ZVVMCall* call = ZVStubNewCall();
  ZVStubCallAddInteger(call, -7, ZVVMIntegerValue);
  ZVStubCallAddInteger(call, 2, ZVVMIntegerValue);
  ZVStubCallAddInteger(call, 0, ZVVMIntegerValue);
  ZVStubCallAddInteger(call, 5, ZVVMIntegerValue | ZVVMNullFlag);
  std::uint16_t flags = 0xFFFF;
  EXPECT_EQ(ZVVMArgInt(call, 0, &flags), -7);
  EXPECT_EQ(flags, static_cast<std::uint16_t>(ZVVMIntegerValue));
  EXPECT_EQ(ZVVMArgBool(call, 1, &flags), 1);
  EXPECT_EQ(ZVVMArgBool(call, 2, nullptr), 0);
  // A null argument reads as 0 and says so in its flag word.
  EXPECT_EQ(ZVVMArgInt(call, 3, &flags), 0);
  EXPECT_EQ(flags & ZVVMNullFlag, ZVVMNullFlag);
  EXPECT_EQ(ZVVMArgBool(call, 3, &flags), 0);
  // A missing argument is a null one.
  flags = 0;
  EXPECT_EQ(ZVVMArgInt(call, 4, &flags), 0);
  EXPECT_EQ(flags & ZVVMNullFlag, ZVVMNullFlag);
  EXPECT_EQ(ZVVMArgBool(nullptr, 0, &flags), 0);
  ZVStubEndCall(call);
}

}  // namespace
