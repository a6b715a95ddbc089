// The proxy exports read integer and Boolean arguments as the virtual machine passes them: a
// 16-bit value with its flag word.
#include <gtest/gtest.h>

#include "VmScriptCall.h"
#include "hostvmControl.h"

namespace {

TEST(VmScriptCall, IntegerAndBooleanArgumentsAsTheMachinePassesThem) {
  ZVVMCall* call = ZVStubNewCall();
  ZVStubCallAddInteger(call, -7, ZVVMIntegerValue);
  ZVStubCallAddInteger(call, 300, ZVVMIntegerValue);
  ZVStubCallAddInteger(call, 0, kBooleanResult);
  ZVStubCallAddInteger(call, -1, kBooleanResult);
  ZVStubCallAddInteger(call, 5, ZVVMIntegerValue | ZVVMNullFlag);
  VmScriptCall script(call);
  EXPECT_EQ(-7, script.ArgInteger(0));
  EXPECT_EQ(300, script.ArgInteger(1));
  EXPECT_FALSE(script.ArgBool(2));
  EXPECT_TRUE(script.ArgBool(3));
  EXPECT_EQ(0, script.ArgInteger(4)) << "a null integer reads as 0";
  EXPECT_EQ(0, script.ArgInteger(5)) << "a missing argument reads as 0";
  ZVStubEndCall(call);
}

}  // namespace
