// Load and save throughput of text files in each encoding, in bytes of file per second, on a
// file of about 100 MB (two million lines of 48 characters).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "text/Buffer.h"
#include "text/C_Cursor.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 2000000;

zv::Buffer& SharedText() {
  static zv::Buffer buffer;
  static bool built = [] {
    std::string text;
    for (int i = 0; i < kLines; ++i) {
      for (int j = 0; j < 47; ++j)
        text += static_cast<char>('a' + (i + j) % 26);
      text += i % 7 ? " \n" : "\xE9\n";  // one character outside ASCII now and then
    }
    return buffer.LoadBytes(text) == 1;
  }();
  (void)built;
  return buffer;
}

fs::path FileFor(int32_t encoding) {
  return fs::temp_directory_path() / ("zv-files-bench-" + std::to_string(encoding) + ".txt");
}

void Save(benchmark::State& state) {
  auto encoding = static_cast<int32_t>(state.range(0));
  zv::Buffer& buffer = SharedText();
  fs::path path = FileFor(encoding);
  for (auto _ : state) {
    if (buffer.SaveEncoded(path.u16string(), encoding) != 1)
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

void Load(benchmark::State& state) {
  auto encoding = static_cast<int32_t>(state.range(0));
  fs::path path = FileFor(encoding);
  if (!fs::exists(path))
    SharedText().SaveEncoded(path.u16string(), encoding);
  for (auto _ : state) {
    zv::Buffer buffer;
    if (buffer.Load(path.u16string()) != 1)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(buffer.LineCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
  fs::remove(path);
}

// 2 ANSI, 4 UTF-8, 8 UTF-16 LE, 9 UTF-16 BE.
BENCHMARK(Save)->Arg(2)->Arg(4)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Load)->Arg(2)->Arg(4)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
