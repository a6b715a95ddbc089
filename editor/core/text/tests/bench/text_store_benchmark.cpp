// The text store against a plain std::vector<std::u16string> doing the same work on a text of a
// million lines of 60 characters: loading, single-character edits at random places, look-ups by
// line number, and undoing typing steps. Edits near a wandering caret (line breaks, selection
// deletes, their undo), the edit-control offsets and the memory of a loaded text are measured
// too, and compared where fair with a gap buffer with a stepped line partition (GapText.h).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "GapText.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/Region.h"
#include "text/UndoHistory.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWidth = 60;

const std::string& FileBytes() {
  static const std::string bytes = [] {
    std::string text;
    text.reserve(static_cast<size_t>(kLines) * (kWidth + 1));
    for (int i = 0; i < kLines; ++i) {
      for (int j = 0; j < kWidth; ++j)
        text += static_cast<char>('a' + (i + j) % 26);
      text += '\n';
    }
    return text;
  }();
  return bytes;
}

std::vector<std::u16string> SplitIntoVector(const std::string& bytes) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', start)) {
    lines.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(lf));
    start = lf + 1;
  }
  lines.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return lines;
}

struct Editor : zv::EditOwner {
  zv::Buffer buffer{this};
  zv::UndoHistory history{this};
  zv::UndoHistory* History() override { return &history; }
  Editor() { buffer.LoadBytes(FileBytes()); }
};

Editor& SharedEditor() {
  static Editor editor;
  return editor;
}

std::vector<std::u16string>& SharedVector() {
  static std::vector<std::u16string> lines = SplitIntoVector(FileBytes());
  return lines;
}

// Loads time the text store (or the peer) only: the file's bytes are made before the clock runs.
void Load_Buffer(benchmark::State& state) {
  FileBytes();
  for (auto _ : state) {
    zv::Buffer buffer;
    buffer.LoadBytes(FileBytes());
    benchmark::DoNotOptimize(buffer.LineCount());
  }
}
BENCHMARK(Load_Buffer)->Unit(benchmark::kMillisecond)->Iterations(2);

void Load_Vector(benchmark::State& state) {
  FileBytes();
  for (auto _ : state) {
    std::vector<std::u16string> lines = SplitIntoVector(FileBytes());
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(Load_Vector)->Unit(benchmark::kMillisecond)->Iterations(2);

void Load_Gap(benchmark::State& state) {
  FileBytes();
  for (auto _ : state) {
    zv::bench::GapText text;
    text.Load(FileBytes());
    benchmark::DoNotOptimize(text.Lines());
  }
}
BENCHMARK(Load_Gap)->Unit(benchmark::kMillisecond)->Iterations(2);

// 100,000 single characters, inserted and deleted again at random places.
void InsertDelete_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  std::mt19937 random(1);
  for (auto _ : state) {
    for (int i = 0; i < 50000; ++i) {
      zv::C_Cursor at(&buffer, static_cast<int32_t>(random() % kLines), static_cast<int32_t>(random() % kWidth));
      at.Insert(u"x", false);
      at.Delete(1, false, true);
    }
  }
}
BENCHMARK(InsertDelete_Buffer)->Unit(benchmark::kMillisecond);

void InsertDelete_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  std::mt19937 random(1);
  for (auto _ : state) {
    for (int i = 0; i < 50000; ++i) {
      std::u16string& line = lines[random() % kLines];
      size_t column = random() % kWidth;
      line.insert(column, 1, u'x');
      line.erase(column, 1);
    }
  }
}
BENCHMARK(InsertDelete_Vector)->Unit(benchmark::kMillisecond);

// 1,000 line breaks typed at random places and joined again: blocks move a short list, the
// vector moves every line behind the break.
void LineBreaks_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  std::mt19937 random(4);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      zv::C_Cursor at(&buffer, static_cast<int32_t>(random() % kLines), static_cast<int32_t>(random() % kWidth));
      at.SplitLine(true, false);
      at.JoinNext();
    }
  }
}
BENCHMARK(LineBreaks_Buffer)->Unit(benchmark::kMillisecond);

void LineBreaks_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  std::mt19937 random(4);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      size_t line = random() % kLines, column = random() % kWidth;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line) + 1, lines[line].substr(column));
      lines[line].resize(column);
      lines[line] += lines[line + 1];
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line) + 1);
    }
  }
}
BENCHMARK(LineBreaks_Vector)->Unit(benchmark::kMillisecond);

// 100,000 lengths of random lines of the text, each read as the function reads it.
template <typename Read>
void TimeLookups(benchmark::State& state, zv::Buffer& buffer, int64_t lines, Read&& read) {
  std::mt19937 random(2);
  for (auto _ : state) {
    int64_t total = 0;
    for (int i = 0; i < 100000; ++i)
      total += read(buffer, static_cast<int32_t>(random() % lines));
    benchmark::DoNotOptimize(total);
  }
}

int32_t ReachLine(const zv::Buffer& buffer, int32_t number) { return buffer.LineAt(number)->Length(); }
// Answered from the lengths each block keeps side by side (EM_LINELENGTH).
int32_t LengthOnly(const zv::Buffer& buffer, int32_t number) { return buffer.LengthOfLine(number); }

void LineLookup_Buffer(benchmark::State& state) { TimeLookups(state, SharedEditor().buffer, kLines, ReachLine); }
BENCHMARK(LineLookup_Buffer)->Unit(benchmark::kMillisecond);

void LineLength_Buffer(benchmark::State& state) { TimeLookups(state, SharedEditor().buffer, kLines, LengthOnly); }
BENCHMARK(LineLength_Buffer)->Unit(benchmark::kMillisecond);

// The standard edit-control offsets (EM_LINEINDEX, EM_LINEFROMCHAR) at random lines of the text.
void OffsetOfLine_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  std::mt19937 random(3);
  for (auto _ : state)
    benchmark::DoNotOptimize(buffer.OffsetOfLine(static_cast<int32_t>(random() % kLines)));
}
BENCHMARK(OffsetOfLine_Buffer)->Unit(benchmark::kMicrosecond);

void LineFromOffset_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  std::mt19937 random(4);
  const auto total = static_cast<uint32_t>(kLines) * (kWidth + 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(buffer.LineFromOffset(static_cast<int32_t>(random() % total)));
}
BENCHMARK(LineFromOffset_Buffer)->Unit(benchmark::kMicrosecond);

void LineLookup_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  std::mt19937 random(2);
  for (auto _ : state) {
    int64_t total = 0;
    for (int i = 0; i < 100000; ++i)
      total += static_cast<int64_t>(lines[random() % kLines].size());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineLookup_Vector)->Unit(benchmark::kMillisecond);

// Look-ups that go on to read the line, as painting, searching and copying do: the length and
// the first character.
void LineRead_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  std::mt19937 random(2);
  for (auto _ : state) {
    int64_t total = 0;
    for (int i = 0; i < 100000; ++i) {
      const zv::C_Line* line = buffer.LineAt(static_cast<int32_t>(random() % kLines));
      total += line->Length() + line->Text()[0];
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineRead_Buffer)->Unit(benchmark::kMillisecond);

void LineRead_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  std::mt19937 random(2);
  for (auto _ : state) {
    int64_t total = 0;
    for (int i = 0; i < 100000; ++i) {
      const std::u16string& line = lines[random() % kLines];
      total += static_cast<int64_t>(line.size()) + line[0];
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineRead_Vector)->Unit(benchmark::kMillisecond);

// The same random look-ups on texts of 10,000, 100,000 and 1,000,000 lines: finding the block
// mostly takes one guess from the average block size, so what grows with the length is the
// memory the look-ups touch (the block with its lines, against one string header in the vector,
// whose array of headers stays in the cache far longer).
zv::Buffer& SizedText(int64_t lines) {
  static std::map<int64_t, std::unique_ptr<zv::Buffer>> texts;
  std::unique_ptr<zv::Buffer>& text = texts[lines];
  if (!text) {
    text = std::make_unique<zv::Buffer>();
    text->LoadBytes(std::string_view(FileBytes()).substr(0, static_cast<size_t>(lines) * (kWidth + 1)));
  }
  return *text;
}

void LineLookupSized_Buffer(benchmark::State& state) {
  TimeLookups(state, SizedText(state.range(0)), state.range(0), ReachLine);
}
BENCHMARK(LineLookupSized_Buffer)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void LineLengthSized_Buffer(benchmark::State& state) {
  TimeLookups(state, SizedText(state.range(0)), state.range(0), LengthOnly);
}
BENCHMARK(LineLengthSized_Buffer)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void LineLookupSized_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  auto count = static_cast<size_t>(state.range(0));
  std::mt19937 random(2);
  for (auto _ : state) {
    int64_t total = 0;
    for (int i = 0; i < 100000; ++i)
      total += static_cast<int64_t>(lines[random() % count].size());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineLookupSized_Vector)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every line in order, as painting and saving read them (the length and the text): each look-up
// near the last one.
void LineScan_Buffer(benchmark::State& state) {
  zv::Buffer& buffer = SharedEditor().buffer;
  for (auto _ : state) {
    int64_t total = 0;
    for (int32_t i = 0; i < kLines; ++i) {
      const zv::C_Line* line = buffer.LineAt(i);
      total += line->Length() + line->Text()[0];
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineScan_Buffer)->Unit(benchmark::kMillisecond);

void LineScan_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  for (auto _ : state) {
    int64_t total = 0;
    for (size_t i = 0; i < kLines; ++i)
      total += static_cast<int64_t>(lines[i].size()) + lines[i][0];
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(LineScan_Vector)->Unit(benchmark::kMillisecond);

// 10,000 typing steps at random places, then undone one by one; only the undo is timed.
void UndoTyping_Buffer(benchmark::State& state) {
  Editor& editor = SharedEditor();
  std::mt19937 random(3);
  for (auto _ : state) {
    state.PauseTiming();
    editor.history.ClearAll();
    for (int i = 0; i < 10000; ++i) {
      zv::C_Cursor at(&editor.buffer, static_cast<int32_t>(random() % kLines), static_cast<int32_t>(random() % kWidth));
      editor.history.BreakMerge();
      at.Insert(u"y", true);
    }
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i)
      editor.history.Undo(1);
  }
}
BENCHMARK(UndoTyping_Buffer)->Unit(benchmark::kMillisecond);

// Tab over a selection of 100,000 lines: their indentation shifted by one unit, then undone (the
// undo is timed too).
void ShiftLines_Buffer(benchmark::State& state) {
  Editor& editor = SharedEditor();
  constexpr int32_t kShifted = 100000;
  for (auto _ : state) {
    state.PauseTiming();
    editor.history.ClearAll();
    state.ResumeTiming();
    zv::Region(zv::C_Cursor(&editor.buffer, 0, 0), zv::C_Cursor(&editor.buffer, kShifted, 0)).Shift(1);
    editor.history.Undo(1);
  }
  editor.history.ClearAll();
}
BENCHMARK(ShiftLines_Buffer)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same work: each undone step leaves a redo step that keeps the removed character.
void UndoTyping_Vector(benchmark::State& state) {
  auto& lines = SharedVector();
  std::mt19937 random(3);
  struct Step {
    size_t line, column;
    std::u16string text;
  };
  std::vector<Step> steps, redo;
  for (auto _ : state) {
    state.PauseTiming();
    steps.clear();
    redo.clear();
    for (int i = 0; i < 10000; ++i) {
      Step step{random() % kLines, random() % kWidth, {}};
      lines[step.line].insert(step.column, 1, u'y');
      steps.push_back(step);
    }
    state.ResumeTiming();
    for (; !steps.empty(); steps.pop_back()) {
      Step& step = steps.back();
      std::u16string& line = lines[step.line];
      redo.push_back({step.line, step.column, line.substr(step.column, 1)});
      line.erase(step.column, 1);
    }
  }
}
BENCHMARK(UndoTyping_Vector)->Unit(benchmark::kMillisecond);

// Edits near a caret that wanders a few lines at a time around the middle of the text.
struct Wander {
  std::mt19937 random{5};
  int32_t line = kLines / 2;
  int32_t Next() {
    line += static_cast<int32_t>(random() % 7) - 3;
    return line;
  }
  int32_t Column() { return static_cast<int32_t>(random() % (kWidth - 12)); }
};

constexpr int kSteps = 1000;  // per iteration: milliseconds per iteration are microseconds per step

// Enter at the caret: the line break with its undo record, as the window types it.
void EnterSteps(Editor& editor, Wander& wander) {
  for (int i = 0; i < kSteps; ++i) {
    zv::C_Cursor caret(&editor.buffer, wander.Next(), wander.Column());
    caret.SplitLine(false, true);
  }
}

// A selection deleted at the caret: within one line (across 0) or into the next line.
void DeleteSteps(Editor& editor, Wander& wander, int32_t across) {
  for (int i = 0; i < kSteps; ++i) {
    int32_t line = wander.Next(), column = wander.Column();
    zv::C_Cursor from(&editor.buffer, line, column);
    zv::C_Cursor to(&editor.buffer, line + across, column + 10);
    zv::Region(from, to).Delete();
  }
}

void UndoSteps(Editor& editor) {
  for (int i = 0; i < kSteps; ++i)
    editor.history.Undo(1);
  editor.history.ClearAll();
}

// Times the steps (undoing them untimed), or the undo of the steps.
template <typename Steps>
void TimeStepsOrUndo(benchmark::State& state, bool undo, Steps&& steps) {
  Editor& editor = SharedEditor();
  editor.history.ClearAll();
  for (auto _ : state) {
    if (undo)
      state.PauseTiming();
    steps(editor);
    if (undo)
      state.ResumeTiming();
    else
      state.PauseTiming();
    UndoSteps(editor);
    if (!undo)
      state.ResumeTiming();
  }
}

void EnterNearCaret_Buffer(benchmark::State& state) {
  Wander wander;
  TimeStepsOrUndo(state, false, [&](Editor& editor) { EnterSteps(editor, wander); });
}
BENCHMARK(EnterNearCaret_Buffer)->Unit(benchmark::kMillisecond);

void UndoEnter_Buffer(benchmark::State& state) {
  Wander wander;
  TimeStepsOrUndo(state, true, [&](Editor& editor) { EnterSteps(editor, wander); });
}
BENCHMARK(UndoEnter_Buffer)->Unit(benchmark::kMillisecond);

// Enter steps with a history of the argument's number of records behind them (typing at random
// places): a step costs the same however long the history is.
void EnterAfterHistory_Buffer(benchmark::State& state) {
  Editor& editor = SharedEditor();
  editor.history.ClearAll();
  std::mt19937 random(7);
  const auto records = static_cast<int32_t>(state.range(0));
  for (int32_t i = 0; i < records; ++i) {
    zv::C_Cursor at(&editor.buffer, static_cast<int32_t>(random() % kLines), static_cast<int32_t>(random() % kWidth));
    editor.history.BreakMerge();
    at.Insert(u"y", true);
  }
  Wander wander;
  for (auto _ : state) {
    EnterSteps(editor, wander);
    state.PauseTiming();
    editor.history.Undo(kSteps);
    state.ResumeTiming();
  }
  editor.history.Undo(editor.history.UndoCount());
  editor.history.ClearAll();
}
BENCHMARK(EnterAfterHistory_Buffer)->Arg(0)->Arg(200000)->Unit(benchmark::kMillisecond);

void DeleteSelectionNearCaret_Buffer(benchmark::State& state) {
  Wander wander;
  auto across = static_cast<int32_t>(state.range(0));
  TimeStepsOrUndo(state, false, [&](Editor& editor) { DeleteSteps(editor, wander, across); });
}
BENCHMARK(DeleteSelectionNearCaret_Buffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void UndoDeleteSelection_Buffer(benchmark::State& state) {
  Wander wander;
  auto across = static_cast<int32_t>(state.range(0));
  TimeStepsOrUndo(state, true, [&](Editor& editor) { DeleteSteps(editor, wander, across); });
}
BENCHMARK(UndoDeleteSelection_Buffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

zv::bench::GapText& SharedGap() {
  static zv::bench::GapText text = [] {
    zv::bench::GapText gap;
    gap.Load(FileBytes());
    return gap;
  }();
  return text;
}

// The peer keeps its line starts in the same stepped partition with a gap as the store's blocks,
// so a line break it deletes moves only the starts between two edits.
void DeleteSelectionNearCaret_Gap(benchmark::State& state) {
  zv::bench::GapText& text = SharedGap();
  Wander wander;
  int32_t across = static_cast<int32_t>(state.range(0));
  std::vector<std::pair<int64_t, std::u16string>> removed;
  for (auto _ : state) {
    removed.clear();
    for (int i = 0; i < kSteps; ++i) {
      int32_t line = wander.Next(), column = wander.Column();
      int64_t from = text.LineStart(line) + column, to = text.LineStart(line + across) + column + 10;
      removed.emplace_back(from, text.Delete(from, to));
    }
    state.PauseTiming();
    for (auto step = removed.rbegin(); step != removed.rend(); ++step)
      text.Insert(step->first, step->second);
    state.ResumeTiming();
  }
}
BENCHMARK(DeleteSelectionNearCaret_Gap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Offsets after an edit near the caret, as EM_GETSEL and WM_GETTEXTLENGTH read them while typing.
void CaretOffsetAfterTyping_Buffer(benchmark::State& state) {
  Editor& editor = SharedEditor();
  Wander wander;
  for (auto _ : state) {
    zv::C_Cursor caret(&editor.buffer, wander.Next(), wander.Column());
    caret.Insert(u"x", false);
    benchmark::DoNotOptimize(caret.Offset());
    benchmark::DoNotOptimize(zv::C_Cursor(&editor.buffer, -1, -1).Offset());
    caret.Delete(1, false, true);
  }
}
BENCHMARK(CaretOffsetAfterTyping_Buffer)->Unit(benchmark::kMicrosecond);

void SetOffset_Buffer(benchmark::State& state) {
  Editor& editor = SharedEditor();
  zv::C_Cursor caret(&editor.buffer, 0, 0);
  std::mt19937 random(6);
  const auto total = static_cast<uint32_t>(kLines) * (kWidth + 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(caret.SetOffset(static_cast<int32_t>(random() % total)));
}
BENCHMARK(SetOffset_Buffer)->Unit(benchmark::kMicrosecond);

void LineFromOffset_Gap(benchmark::State& state) {
  zv::bench::GapText& text = SharedGap();
  std::mt19937 random(4);
  const auto total = static_cast<uint32_t>(kLines) * (kWidth + 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(text.LineOf(random() % total));
}
BENCHMARK(LineFromOffset_Gap)->Unit(benchmark::kMicrosecond);

size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The heap a loaded text holds (glibc's count of bytes in use), in MiB.
void MemoryAfterLoad_Buffer(benchmark::State& state) {
  FileBytes();
  for (auto _ : state) {
    size_t before = HeapInUse();
    auto buffer = std::make_unique<zv::Buffer>();
    buffer->LoadBytes(FileBytes());
    state.counters["MiB"] = static_cast<double>(HeapInUse() - before) / (1 << 20);
  }
}
BENCHMARK(MemoryAfterLoad_Buffer)->Unit(benchmark::kMillisecond)->Iterations(1);

void MemoryAfterLoad_Gap(benchmark::State& state) {
  FileBytes();
  for (auto _ : state) {
    size_t before = HeapInUse();
    auto text = std::make_unique<zv::bench::GapText>();
    text->Load(FileBytes());
    state.counters["MiB"] = static_cast<double>(HeapInUse() - before) / (1 << 20);
  }
}
BENCHMARK(MemoryAfterLoad_Gap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
