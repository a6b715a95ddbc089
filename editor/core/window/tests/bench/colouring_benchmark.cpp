// A keystroke near the end of a 1,000,000-character SQL line: the line is rescanned from the
// element before the change, against the whole-line rescan the editor did before.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LineScan.h"
#include "plugin_scanner.h"
#include "text/C_Line.h"

namespace {

int32_t WEDIT_STDCALL Sql(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  return wedit::pluginScanner().scanElement(state, text, length, position, flag);
}

std::unique_ptr<zv::C_Line> LongLine() {
  std::u16string text;
  while (text.size() < 1'000'000)
    text += u"select column_1, 'text', 42 from table_2 where x = y and ";
  return zv::C_Line::Make(text);
}

// Types a character 100 columns before the end and takes it back, rescanning after each edit;
// `resume` says whether the rescan keeps the elements before the change.
void TypeNearTheEnd(benchmark::State& state, bool resume) {
  std::unique_ptr<zv::C_Line> line = LongLine();
  zv::ElementList elements;
  zv::ScanLineElements(Sql, line->View(), 0, elements);
  line->unchangedBefore = line->Length();
  int32_t at = line->Length() - 100;
  for (auto _ : state) {
    line->Insert(u"q", 1, at);
    zv::ScanLineElements(Sql, line->View(), 0, elements, resume ? line->unchangedBefore : 0);
    line->unchangedBefore = line->Length();
    line->Delete(at, 1);
    zv::ScanLineElements(Sql, line->View(), 0, elements, resume ? line->unchangedBefore : 0);
    line->unchangedBefore = line->Length();
    benchmark::DoNotOptimize(elements.data());
  }
  state.counters["elements"] = static_cast<double>(elements.size());
}

void BM_KeystrokeResumesNearTheChange(benchmark::State& state) { TypeNearTheEnd(state, true); }
void BM_KeystrokeRescansTheWholeLine(benchmark::State& state) { TypeNearTheEnd(state, false); }

}  // namespace

BENCHMARK(BM_KeystrokeResumesNearTheChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeRescansTheWholeLine)->Unit(benchmark::kMillisecond);
