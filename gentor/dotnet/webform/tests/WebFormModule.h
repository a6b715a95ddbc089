// aspxtarget.dll loaded once per test suite as the IDE loads it, and the generator's stored
// settings saved to and loaded from text as the IDE's stream holds them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GeneratorModule.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "IdeTarget.h"
#include "host/ZVIGenerator.h"

class WebFormModuleTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module_ = new zvide::GeneratorModule(zvide::BesideProgram(L"aspxtarget.dll")); }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }

  static std::u16string saveSettings(ZVIGenerator* generator) {
    auto* stream = new zvide::IdeStream(u"shop");
    EXPECT_EQ(ZV_OK, generator->SaveProperties(stream));
    std::u16string text(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
    stream->Release();
    return text;
  }
  static void loadSettings(ZVIGenerator* generator, const std::u16string& text) {
    auto* stream = new zvide::IdeStream(u"shop", std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    EXPECT_EQ(ZV_OK, generator->LoadProperties(stream));
    stream->Release();
  }

  // A new generator on a site that answers the target "shop.zvt" of `folder`; its stored
  // settings as it starts are in stream_.
  void attachGenerator(const std::u16string& folder, const std::u16string& libraryList,
                       const std::u16string& targetName = u"shop.zvt") {
    generator_ = module_->CreateGenerator();
    ASSERT_NE(nullptr, generator_);
    target_ = new zvide::IdeTarget(targetName, folder, libraryList);
    site_ = new zvide::IdeSite(target_);
    ASSERT_EQ(ZV_OK, generator_->SetSite(site_));
    stream_ = saveSettings(generator_);
  }

  static inline zvide::GeneratorModule* module_ = nullptr;
  ZVIGenerator* generator_ = nullptr;
  zvide::IdeTarget* target_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
  std::u16string stream_;
};
