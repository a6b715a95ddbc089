// A keystroke near the end of a 1,000,000-character SQL line: the line is rescanned from the
// element before the change, against the whole-line rescan the editor did before. A click near
// the end of that line: the column is found from the elements' measured widths, against measuring
// the line from its start. A recolouring pass over 10,000 lines with the element lists from the
// window's pool, against the general heap. A keystroke (a character typed, then taken back) in
// a 1,000,000-character line of the text store, near its end, in its middle and inside a comment
// open to the line's end, plain and with the line rescanned as the window does, against the same
// edit of a plain string. The first
// colouring of a loaded text of 100,000 lines, with the heap blocks it takes per line and the
// memory the coloured text holds more than the loaded one.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ElementGeometry.h"
#include "ElementPool.h"
#include "LineScan.h"
#include "plugin_scanner.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/C_Line.h"

// Every heap block the program takes is counted.
std::atomic<int64_t> heapBlocks{0};

void* operator new(size_t bytes) {
  ++heapBlocks;
  if (void* p = std::malloc(bytes ? bytes : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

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
  line->SetUnchangedBefore(line->Length());
  int32_t at = line->Length() - 100;
  for (auto _ : state) {
    line->Insert(u"q", 1, at);
    zv::ScanLineElements(Sql, line->View(), 0, elements, resume ? line->UnchangedBefore() : 0);
    line->SetUnchangedBefore(line->Length());
    line->Delete(at, 1);
    zv::ScanLineElements(Sql, line->View(), 0, elements, resume ? line->UnchangedBefore() : 0);
    line->SetUnchangedBefore(line->Length());
    benchmark::DoNotOptimize(elements.data());
  }
  state.counters["elements"] = static_cast<double>(elements.size());
}

void BM_KeystrokeResumesNearTheChange(benchmark::State& state) { TypeNearTheEnd(state, true); }
void BM_KeystrokeRescansTheWholeLine(benchmark::State& state) { TypeNearTheEnd(state, false); }

// A fixed-pitch font measured a character at a time, as a text-extent call walks its characters.
int64_t measured = 0;
int32_t Measure(const zv::C_Line& line, int32_t start, int32_t count, int32_t x) {
  measured += count;
  int32_t end = x;
  for (int32_t i = start; i < start + count; ++i)
    end = line.Text()[i] == u'\t' ? (end / 64 + 1) * 64 : end + 8;
  return end - x;
}

int32_t Within(const zv::C_Line& line, int32_t start, int32_t count, int32_t x0, int32_t x) {
  for (int32_t i = start; i < start + count; ++i) {
    int32_t right = x0 + Measure(line, i, 1, x0);
    if (x < (x0 + right) / 2)
      return i;
    x0 = right;
  }
  return start + count;
}

void ClickNearTheEnd(benchmark::State& state, bool byElements) {
  std::unique_ptr<zv::C_Line> line = LongLine();
  zv::ElementList elements;
  zv::ScanLineElements(Sql, line->View(), 0, elements);
  auto measure = [&](int32_t start, int32_t count, int32_t x) { return Measure(*line, start, count, x); };
  auto within = [&](int32_t start, int32_t count, int32_t x0, int32_t x) { return Within(*line, start, count, x0, x); };
  int32_t x = Measure(*line, 0, line->Length() - 100, 0);
  zv::MeasureElementWidths(elements, line->Length(), measure);
  measured = 0;
  for (auto _ : state) {
    int32_t column = byElements ? *zv::ColumnOfXByElements(elements, line->Length(), x, measure, within)
                                : within(0, line->Length(), 0, x);
    benchmark::DoNotOptimize(column);
  }
  state.counters["measured"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kAvgIterations);
}

void BM_ClickFindsTheColumnByElementWidths(benchmark::State& state) { ClickNearTheEnd(state, true); }
void BM_ClickMeasuresTheLineFromItsStart(benchmark::State& state) { ClickNearTheEnd(state, false); }

void RecolourPasses(benchmark::State& state, bool pooled) {
  std::vector<std::unique_ptr<zv::C_Line>> lines;
  for (int i = 0; i < 10'000; ++i)
    lines.push_back(zv::C_Line::Make(u"select column_1, 'text', 42 from table_2 where x = y"));
  zv::ElementPool pool;
  for (auto _ : state) {
    for (auto& line : lines) {
      line->FreeElements();
      line->SetElements(pooled ? pool.MakeList() : zv::MakeElementList());
      zv::ScanLineElements(Sql, line->View(), 0, *line->Elements());
    }
  }
  for (auto& line : lines)
    line->FreeElements();
}

void BM_RecolourPassFromTheWindowsPool(benchmark::State& state) { RecolourPasses(state, true); }
void BM_RecolourPassFromTheHeap(benchmark::State& state) { RecolourPasses(state, false); }

// The window's side of a keystroke: each changed line is rescanned from where its change starts
// to where the scan meets its old elements again (or left alone without colouring).
struct Window : zv::EditOwner {
  bool colour = false;
  zv::ElementPool pool;
  bool WantsUnscannedText() const override { return false; }  // the built-in scanner has no rescan test
  void TextChanged(zv::TextChange& change) override {
    for (zv::TextChange::Line& entry : change.lines) {
      zv::C_Line& line = *entry.line;
      if (!colour)
        continue;
      if (!line.Elements())
        line.SetElements(pool.MakeList());
      zv::ScanLineElements(Sql, line.View(), static_cast<uint32_t>(line.ScanState()), *line.Elements(),
                           line.UnchangedBefore(), line.UnchangedTail());
      line.SetUnchangedBefore(line.Length());
    }
  }
};

std::string LongLineBytes() {
  std::string text;
  while (text.size() < 1'000'000)
    text += "select column_1, 'text', 42 from table_2 where x = y and ";
  return text;
}

// Argument 0: near the end (0), in the middle (1), or in the middle inside a "--" comment that
// runs from 100 characters before it to the line's end (2); argument 1: coloured.
void BM_KeystrokeInALongLine_Buffer(benchmark::State& state) {
  Window window;
  window.colour = state.range(1) != 0;
  zv::Buffer buffer(&window);
  std::string bytes = LongLineBytes();
  if (state.range(0) == 2)
    bytes.insert(bytes.find(' ', bytes.size() / 2 - 100) + 1, "-- ");
  buffer.LoadBytes(bytes);
  zv::C_Line& line = *buffer.LineAt(0);
  if (window.colour) {
    line.SetElements(window.pool.MakeList());
    zv::ScanLineElements(Sql, line.View(), 0, *line.Elements());
    line.SetUnchangedBefore(line.Length());
  }
  int32_t at = state.range(0) ? line.Length() / 2 : line.Length() - 100;
  for (auto _ : state) {
    zv::C_Cursor caret(&buffer, 0, at);
    caret.Insert(u"q", false);
    caret.Delete(1, false, true);
  }
  if (zv::ElementList* elements = buffer.LineAt(0)->Elements())
    state.counters["elements"] = static_cast<double>(elements->size());
}

void BM_KeystrokeInALongLine_String(benchmark::State& state) {
  std::string bytes = LongLineBytes();
  std::u16string line(bytes.begin(), bytes.end());
  size_t at = state.range(0) ? line.size() / 2 : line.size() - 100;
  for (auto _ : state) {
    line.insert(at, 1, u'q');
    line.erase(at, 1);
    benchmark::DoNotOptimize(line.data());
  }
}

// The window's first pass over a loaded text: every line gets its elements from the pool, its
// start state and its scan mark.
void BM_FirstColouringOfALoadedText(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 100'000; ++i)
    text += "select column_1, 'text', 42 from table_2 where x = y\n";
  int64_t blocks = 0;
  double grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<Window>();
    auto buffer = std::make_unique<zv::Buffer>(window.get());
    buffer->LoadBytes(text);
    int64_t before = heapBlocks;
    size_t inUse = mallinfo2().uordblks + mallinfo2().hblkhd;
    state.ResumeTiming();
    uint32_t carried = 0;
    for (int32_t number = 0; number < buffer->LineCount(); ++number) {
      zv::C_Line& line = *buffer->LineAt(number);
      line.SetScanState(static_cast<int32_t>(carried));
      line.SetElements(window->pool.MakeList());
      carried = zv::ScanLineElements(Sql, line.View(), carried, *line.Elements()).endState;
      line.SetUnchangedBefore(line.Length());
    }
    state.PauseTiming();
    blocks += heapBlocks - before;
    grown = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - inUse) / (1 << 20);
    buffer.reset();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["heapBlocksPerLine"] = static_cast<double>(blocks) / static_cast<double>(state.iterations()) / 1e5;
  state.counters["MiBMore"] = grown;
}

}  // namespace

BENCHMARK(BM_ClickFindsTheColumnByElementWidths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickMeasuresTheLineFromItsStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourPassFromTheWindowsPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourPassFromTheHeap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeResumesNearTheChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeRescansTheWholeLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInALongLine_Buffer)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeInALongLine_String)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstColouringOfALoadedText)->Unit(benchmark::kMillisecond)->Iterations(5);
