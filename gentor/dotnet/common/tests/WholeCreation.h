// Creation of a .NET target's generator while the host heap runs out, for both targets' tests:
// at every point where the heap fails, creation either fails and leaves no block behind, or
// answers a generator that, with the heap intact again, loads and saves a project exactly as one
// made normally does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeStream.h"
#include "host/ZVIGenerator.h"

namespace wholecreation {

// The first line where two saved texts differ, as "<line number>: <text>" (ASCII shown, the rest
// as '?'), so a failure names the setting that came out wrong.
inline std::string FirstDifference(const std::u16string& got, const std::u16string& expected) {
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at])
    ++at;
  const size_t newline = at == 0 ? std::u16string::npos : got.rfind(u'\n', at - 1);
  const size_t start = newline == std::u16string::npos ? 0 : newline + 1;
  const size_t end = got.find(u'\r', start);
  std::string line =
      std::to_string(std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(start), u'\n') + 1) + ": ";
  for (char16_t c : got.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start))
    line += c < 0x80 ? static_cast<char>(c) : '?';
  return line;
}

inline std::u16string SavedText(ZVIGenerator* generator) {
  auto* stream = new zvide::IdeStream(u"shop");
  EXPECT_EQ(ZV_OK, generator->SaveProperties(stream));
  std::u16string text(reinterpret_cast<const char16_t*>(stream->Bytes().data()), stream->Bytes().size() / 2);
  stream->Release();
  return text;
}

// Loads `project` (stream bytes) into the generator and answers what it saves then.
inline std::u16string LoadedAndSaved(ZVIGenerator* generator, const std::string& project) {
  auto* in = new zvide::IdeStream(u"shop", project);
  EXPECT_EQ(ZV_OK, generator->LoadProperties(in));
  in->Release();
  return SavedText(generator);
}

// Every failure point of the factory's CreateGenerator in turn, from the first allocation until
// creation no longer runs out.
inline void ExpectWholeOrFailedCreation(const zvide::GeneratorModule& module) {
  ZVIGeneratorFactory* factory = nullptr;
  ASSERT_EQ(ZV_OK, module.CreateFactory(&factory));
  ZVIGenerator* normal = nullptr;
  ASSERT_EQ(ZV_OK, factory->CreateGenerator(0, &normal));
  const std::string project = [&] {
    const std::u16string text = SavedText(normal);
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  }();
  const std::u16string expected = LoadedAndSaved(normal, project);
  normal->Release();
  int ranOutRuns = 0;
  for (std::int32_t n = 0;; ++n) {
    ASSERT_LT(n, 20000) << "creation never ran to its end";
    const std::int32_t live = zvide::LiveHostBlocks();
    zvide::FailHostAllocationsAfter(n);
    ZVIGenerator* generator = nullptr;
    const ZVSTATUS status = factory->CreateGenerator(0, &generator);
    const bool ranOut = zvide::HostAllocationsLeft() == 0;
    zvide::FailHostAllocationsAfter(-1);
    EXPECT_EQ(status == ZV_OK, generator != nullptr) << n;
    if (generator) {
      const std::u16string saved = LoadedAndSaved(generator, project);
      EXPECT_TRUE(saved == expected) << "a generator created after " << n << " allocations saves line "
                                     << FirstDifference(saved, expected);
      EXPECT_EQ(0u, generator->Release());
    }
    EXPECT_EQ(live, zvide::LiveHostBlocks()) << "after " << n << " allocations";
    if (!ranOut)
      break;
    ++ranOutRuns;
  }
  EXPECT_GT(ranOutRuns, 0) << "creation never ran out: nothing was tested";
  factory->Release();
}

}  // namespace wholecreation
