// desktoptarget.dll loaded once for a suite, from beside the test program, as the IDE loads it.
#pragma once

#include <gtest/gtest.h>

#include "GeneratorModule.h"

class DesktopModuleSuite : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"desktoptarget.dll")); }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static inline zvide::GeneratorModule* module_ = nullptr;
};
