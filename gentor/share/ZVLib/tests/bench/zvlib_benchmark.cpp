// Lookups and name lists in a large library: the header brings the root node along and one more
// node stays cached, so lookups that end in the same node read the file once.
#include "ZVLib.h"

#include "ImageFile.h"
#include "LibraryImage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path LargeLibrary(std::vector<std::u16string>& names) {
  std::vector<zvlstore::LibraryEntry> entries;
  for (int i = 0; i < 3000; ++i) {
    std::u16string object = u"w_object_";
    for (char c : std::to_string(i)) object += static_cast<char16_t>(c);
    entries.push_back({object + u".srw", i});
    entries.push_back({object + u".win", i});
    names.push_back(object + u".srw");
  }
  std::filesystem::path path = std::filesystem::temp_directory_path() / "zvlib-benchmark.zvl";
  zvlstore::SaveImage(path, zvlstore::WriteLibrary(entries).bytes);
  return path;
}

void LookupEveryName(benchmark::State& state) {
  std::vector<std::u16string> names;
  std::filesystem::path path = LargeLibrary(names);
  ZVLib library(path.u16string());
  for (auto _ : state)
    for (const std::u16string& name : names) benchmark::DoNotOptimize(library.GetEntryTime(name));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(LookupEveryName);

void OpenAndAskOnce(benchmark::State& state) {
  std::vector<std::u16string> names;
  std::filesystem::path path = LargeLibrary(names);
  for (auto _ : state) benchmark::DoNotOptimize(ZVLib(path.u16string()).ListEntries(0, false));
}
BENCHMARK(OpenAndAskOnce);

// One entry a node: every name of the walk sits in a node of its own, so asking each name's time
// again from the root would read node after node from the file; the walk brings the times along.
void ListEntriesOverSmallNodes(benchmark::State& state) {
  std::vector<zvlstore::LibraryEntry> entries;
  for (int i = 0; i < 1000; ++i) {
    std::u16string object = u"w_";
    for (char c : std::to_string(100000 + i)) object += static_cast<char16_t>(c);
    entries.push_back({object + u".srw", i});
    entries.push_back({object + u".win", i});
  }
  zvlstore::LibraryOptions options;
  options.entriesPerNode = 1;
  std::filesystem::path path = std::filesystem::temp_directory_path() / "zvlib-small-nodes.zvl";
  zvlstore::SaveImage(path, zvlstore::WriteLibrary(entries, options).bytes);
  for (auto _ : state) benchmark::DoNotOptimize(ZVLib(path.u16string()).ListEntries(1 << 30, true));
}
BENCHMARK(ListEntriesOverSmallNodes);

}  // namespace
