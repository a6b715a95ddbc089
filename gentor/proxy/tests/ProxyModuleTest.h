// proxywizard.dll loaded once per suite, and a new generator of it for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GeneratorModule.h"

// Gives each test a generator whose last reference must be the test's own. SetUp ends the test
// early if the module or generator is not there, and TearDown expects Release to answer 0, so a
// leaked reference fails that test.
inline std::string utf16Bytes(std::u16string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

class ProxyModuleTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"proxywizard.dll")); }
  static void TearDownTestSuite() { delete module_; }
  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    generator_ = module_->CreateGenerator();
    ASSERT_NE(generator_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when the generator can still be null.
    if (generator_) {
      EXPECT_EQ(generator_->Release(), 0u);
    }
  }
  static inline zvide::GeneratorModule* module_ = nullptr;
  ZVIGenerator* generator_ = nullptr;
};
