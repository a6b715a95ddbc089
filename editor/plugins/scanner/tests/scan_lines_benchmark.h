// Scanning throughput of a plug-in's scanner, in lines per second, over a large generated file;
// each plug-in's benchmark registers it for its own scanner.
#pragma once

#include "plugin_scanner.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace wedit {

// Times a scanner over a made-up file. The file is put together once, before the timed loop, by
// picking from a few sample lines; each timed pass then starts at state 0 and hands the state word
// from line to line, so a block comment left open in one line affects how the next one is scanned.
inline std::vector<std::u16string> generatedFile(size_t lines) {
  const char16_t* samples[] = {
      u"\tif li_count > 0 then // count the rows",
      u"\t\tls_name = \"Customer ~\"Smith~\"\" + string(ll_row)",
      u"  select name, address, total from customers where total >= 12.5e3 and since = 1999-12-31",
      u"/* a block comment /* nested */ that goes",
      u"   on over a second line */ end if",
      u"\tfor ll_i = 1 to upperbound(la_values[]) step 2",
      u"\t\tla_values[ll_i] = la_values[ll_i] * 2 + 12:30:00 - Left!",
      u"-- a line comment with 'quotes' and symbols (){}[];",
      u"next",
      u"",
      u"label_1: update orders set shipped = 'yes' where id = @order_id;",
  };
  // The fixed seed makes repeated runs of one build scan the same lines. Another standard library
  // may pick other lines, since the distribution's algorithm is left to the implementation.
  std::mt19937 random(42);
  std::uniform_int_distribution<size_t> pick(0, std::size(samples) - 1);
  std::vector<std::u16string> out(lines);
  for (auto& line : out)
    line = samples[pick(random)];
  return out;
}

inline void ScanLines(benchmark::State& bench) {
  const wedit::Scanner& scanner = wedit::pluginScanner();
  const std::vector<std::u16string> file = generatedFile(100000);
  for (auto _ : bench) {
    uint32_t state = 0;
    for (const std::u16string& line : file) {
      const int32_t length = static_cast<int32_t>(line.size());
      int32_t position = 0, flag = 0;
      // The loop below makes no call for an empty line, so the line gets its single call here and
      // the state still passes through the scanner.
      if (length == 0)
        scanner.scanElement(&state, line.data(), 0, &position, &flag);
      // The scanner moves position to the last character of the element, and the increment then
      // steps to the start of the next one.
      for (; position < length; ++position)
        benchmark::DoNotOptimize(scanner.scanElement(&state, line.data(), length, &position, &flag));
    }
    benchmark::DoNotOptimize(state);
  }
  // The counter holds the lines of all passes, and kIsRate divides it by the measured time: 50
  // passes over 100000 lines count as 5000000 lines.
  bench.counters["lines/s"] = benchmark::Counter(static_cast<double>(file.size()) * static_cast<double>(bench.iterations()),
                                                benchmark::Counter::kIsRate);
}

}  // namespace wedit
