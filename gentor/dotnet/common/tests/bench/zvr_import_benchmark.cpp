// Importing a large .zvr into the Resource Files list: reading its lines and merging them into a
// list that already holds some of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/pages/ZvrImport.h"

namespace {

std::u16string number(int i) {
  std::u16string text;
  for (char c : std::to_string(i))
    text += static_cast<char16_t>(c);
  return text;
}

// `lines` lines: relative files, a folder every tenth line, a library object line every
// hundredth, and every fiftieth line repeating an earlier one in capitals.
std::u16string zvrText(int lines) {
  std::u16string text;
  for (int i = 0; i < lines; ++i) {
    if (i % 100 == 99)
      text += u"app.zvl(w_main" + number(i) + u")\r\n";
    else if (i % 50 == 49)
      text += u"IMAGES\\PICTURE" + number(i - 7) + u".GIF\r\n";
    else if (i % 10 == 9)
      text += u"styles\\set" + number(i) + u"\\\r\n";
    else
      text += u"images\\picture" + number(i) + u".gif\r\n";
  }
  return text;
}

void ImportLargeZvr(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::u16string text = zvrText(lines);
  const std::u16string base = u"c:\\work\\shop\\";
  // The list already holds every hundredth file of the batch.
  std::vector<std::u16string> listed;
  for (int i = 0; i < lines; i += 100)
    listed.push_back(base + u"images\\picture" + number(i) + u".gif");
  for (auto _ : state) {
    const std::vector<std::u16string> paths = ZvrResourcePaths(text, base);
    ZvrListMerge merge = MergeIntoList(listed, paths);
    benchmark::DoNotOptimize(merge);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ImportLargeZvr)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
