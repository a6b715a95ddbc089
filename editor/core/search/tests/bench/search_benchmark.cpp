// Search of a 10 MB text, line by line, for plain and regular-expression patterns, each
// beside std::regex (ECMAScript) and PCRE2's interpreter (no JIT, where the library is present)
// doing the same search in the same run; and the same text in the editor's store searched by
// TextSearch for its one match, on the last lines. Replace-all with its undo and redo, beside the
// same work in a gap buffer (GapText.h).
#include <benchmark/benchmark.h>

#ifdef ZV_HAVE_PCRE2
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#endif

#include <cwchar>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "GapText.h"
#include "PlainMatcher.h"
#include "Regex.h"
#include "SearchHost.h"
#include "TextSearch.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/EditOwner.h"
#include "text/UndoHistory.h"

namespace {

const std::vector<std::u16string>& Lines() {
  static const std::vector<std::u16string> lines = [] {
    const char* words[] = {"select", "from", "where", "integer", "string", "return", "if", "end", "for",
                           "next",   "loop", "x",     "total",   "count",  "name",   "=",  "+", "(",
                           ")",      "0",    "42",    "1999",    "Value",  "THEN"};
    std::mt19937 random(7);
    std::vector<std::u16string> out;
    size_t units = 0;
    while (units < 10u * 1024 * 1024 / 2) {
      std::u16string line;
      while (line.size() < 60) {
        for (const char* c = words[random() % std::size(words)]; *c; ++c) line += static_cast<char16_t>(*c);
        line += u' ';
      }
      units += line.size();
      out.push_back(std::move(line));
    }
    // The only match of every pattern below is on one of the last two lines (checked by
    // Ours and WholeText), so every search runs over the whole text.
    out.back() += u"select needle_in_haystack 12345x";
    out.push_back(u"return  xyzzy totally  countdown");
    return out;
  }();
  return lines;
}

// The same text as one subject, the lines joined by spaces: the scan over a long subject
// without the cost of a call per line. Every pattern but the anchored one matches once.
const std::u16string& OneSubject() {
  static const std::u16string subject = [] {
    std::u16string out;
    for (const auto& line : Lines()) out += line + u' ';
    return out;
  }();
  return subject;
}

const std::vector<std::wstring>& WideLines() {
  static const std::vector<std::wstring> lines = [] {
    std::vector<std::wstring> out;
    for (const auto& line : Lines()) out.emplace_back(line.begin(), line.end());
    return out;
  }();
  return lines;
}

struct Pattern {
  const char16_t* ours;
  const wchar_t* ecmascript;  // also PCRE2's pattern
  bool plain;
  bool ignoreCase;
};

const Pattern kPatterns[] = {
    {u"needle", L"needle", true, false},
    {u"needle", L"needle", true, true},
    {u"needle", L"needle", false, false},
    {u"[0-9]+x", L"[0-9]+x", false, false},
    {u"tot(al|ally) +countdown", L"tot(al|ally) +countdown", false, false},
    {u"sel.*hay", L"sel.*hay", false, false},
    {u"~NEEDLE_IN", L"needle_in", false, true},
    {u"(ab|cd|needle)_", L"(ab|cd|needle)_", false, false},
    {u"^return +xyzzy", L"^return +xyzzy", false, false},
};

// Every pattern matches on exactly one line, one of the last two.
void CheckFound(benchmark::State& state, size_t found) {
  if (found != 1) state.SkipWithError("the pattern does not match exactly one line");
}

void Ours(benchmark::State& state) {
  const Pattern& pattern = kPatterns[state.range(0)];
  auto program = zv::RegexCompile(pattern.ours);
  std::u16string plain = pattern.ours;
  const auto& lines = Lines();  // made before timing starts
  for (auto _ : state) {
    size_t found = 0;
    zv::RegexBudget budget;
    for (const auto& line : lines) {
      if (pattern.plain)
        found += zv::FindPlainForward(line, plain, 0, pattern.ignoreCase) >= 0;
      else
        found += zv::RegexRun(*program, line, true, pattern.ignoreCase, budget) == zv::RegexResult::Match;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
    CheckFound(state, found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1024 * 1024);
  state.SetLabel(std::string(pattern.plain ? "plain " : "regex ") + (pattern.ignoreCase ? "nocase" : "case"));
}

void OursOneSubject(benchmark::State& state) {
  const Pattern& pattern = kPatterns[state.range(0)];
  auto program = zv::RegexCompile(pattern.ours);
  std::u16string plain = pattern.ours;
  const auto& subject = OneSubject();
  for (auto _ : state) {
    zv::RegexBudget budget;
    bool found = pattern.plain ? zv::FindPlainForward(subject, plain, 0, pattern.ignoreCase) >= 0
                               : zv::RegexRun(*program, subject, true, pattern.ignoreCase, budget) == zv::RegexResult::Match;
    benchmark::DoNotOptimize(found);
    state.counters["found"] = found;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1024 * 1024);
}

void StdRegex(benchmark::State& state) {
  const Pattern& pattern = kPatterns[state.range(0)];
  auto flags = std::regex::ECMAScript | (pattern.ignoreCase ? std::regex::icase : std::regex::ECMAScript);
  std::wregex regex(pattern.ecmascript, flags);
  const auto& lines = WideLines();
  for (auto _ : state) {
    size_t found = 0;
    for (const auto& line : lines) found += std::regex_search(line, regex);
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1024 * 1024);
}

#ifdef ZV_HAVE_PCRE2
// PCRE2's interpreter with its own start-up shortcuts (first unit, start set, required unit).
class Pcre2Pattern {
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;

public:
  explicit Pcre2Pattern(const Pattern& pattern) {
    std::u16string source(pattern.ecmascript, pattern.ecmascript + std::wcslen(pattern.ecmascript));
    uint32_t options = (pattern.plain ? PCRE2_LITERAL : 0) | (pattern.ignoreCase ? PCRE2_CASELESS : 0);
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), options, &error, &offset,
                          nullptr);
    data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  }
  ~Pcre2Pattern() {
    pcre2_match_data_free(data_);
    pcre2_code_free(code_);
  }
  Pcre2Pattern(const Pcre2Pattern&) = delete;
  Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;
  bool Match(std::u16string_view subject) {
    return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data_, nullptr) >= 0;
  }
};

void Pcre2(benchmark::State& state) {
  Pcre2Pattern pattern(kPatterns[state.range(0)]);
  const auto& lines = Lines();
  for (auto _ : state) {
    size_t found = 0;
    for (const auto& line : lines) found += pattern.Match(line);
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
    CheckFound(state, found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1024 * 1024);
}

void Pcre2OneSubject(benchmark::State& state) {
  Pcre2Pattern pattern(kPatterns[state.range(0)]);
  for (auto _ : state) {
    bool found = pattern.Match(OneSubject());
    benchmark::DoNotOptimize(found);
    state.counters["found"] = found;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1024 * 1024);
}
BENCHMARK(Pcre2)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pcre2OneSubject)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
#endif

// The same text in the editor's store, searched by TextSearch for the match on its last line.
class Window : public zv::EditOwner, public zv::SearchHost {
public:
  zv::Buffer buffer{this};
  zv::C_Cursor caret;
  zv::TextSearch search{buffer, *this};

  Window() {
    std::u16string text;
    for (const auto& line : Lines()) text += line + u'\n';
    zv::C_Cursor start(&buffer, 0, 0);
    buffer.InsertString(text, start, nullptr);
  }
  zv::C_Cursor* Caret() override { return &caret; }
  void Select(const zv::C_Cursor&, const zv::C_Cursor&, const zv::C_Cursor& at) override { caret.CopyFrom(at); }
};

void WholeText(benchmark::State& state) {
  const Pattern& pattern = kPatterns[state.range(0)];
  static Window window;
  int32_t options = (pattern.plain ? 0 : zv::kSearchRegex) | (pattern.ignoreCase ? zv::kSearchIgnoreCase : 0);
  const auto lastLines = static_cast<int32_t>(Lines().size()) - 2;
  for (auto _ : state) {
    window.caret = zv::C_Cursor(&window.buffer, 0, 0);
    window.search.Begin(0);
    window.search.SetOptions(options);
    benchmark::DoNotOptimize(window.search.Find(pattern.ours));
    if (window.caret.LineNumber() < lastLines) state.SkipWithError("the search stopped before the last lines");
  }
}

// The text of a replace-all: lines with one match each, or (for one line) a single line of
// 1,000,000 characters with the same pieces side by side.
std::u16string ReplaceText(int32_t lines) {
  std::u16string text;
  for (int32_t i = 0; lines == 1 ? text.size() < 1'000'000 : i < lines; ++i)
    text += u"alpha beta gamma " + std::u16string(static_cast<size_t>(i % 40), u'x') + (lines == 1 ? u" delta " : u" delta\n");
  return text;
}

// Replace-all over 100,000 lines with one match each (or one long line with many), and the one
// undo step that takes it back.
class ReplaceWindow : public zv::EditOwner, public zv::SearchHost {
public:
  zv::Buffer buffer{this};
  zv::UndoHistory history{this};
  zv::C_Cursor caret, anchor, selectionEnd;
  bool selected = false;
  zv::TextSearch search{buffer, *this};

  explicit ReplaceWindow(int32_t lines) {
    zv::C_Cursor start(&buffer, 0, 0);
    buffer.InsertString(ReplaceText(lines), start, nullptr);
    caret = zv::C_Cursor(&buffer, 0, 0);
  }
  zv::C_Cursor* Caret() override { return &caret; }
  zv::UndoHistory* History() override { return &history; }
  bool WantsUnscannedText() const override { return false; }  // as a window whose scanner has no rescan test
  bool Selection(zv::PositionTriple& start, zv::PositionTriple& end) const override {
    if (!selected) return false;
    start = anchor.Triple();
    end = selectionEnd.Triple();
    return true;
  }
  void Select(const zv::C_Cursor& from, const zv::C_Cursor& to, const zv::C_Cursor& at) override {
    anchor.CopyFrom(from);
    selectionEnd.CopyFrom(to);
    caret.CopyFrom(at);
    selected = true;
  }
  int32_t ReplaceAll() {
    caret = zv::C_Cursor(&buffer, 0, 0);
    selected = false;
    search.Begin(0);
    search.SetOptions(0);
    int32_t count = 0;
    search.ReplaceAll(u"beta", u"BETA!", count);
    return count;
  }
};

// Times one step on a fresh window of the benchmark's number of lines, after untimed preparation.
template <class Prepare, class Step>
void TimeOnFreshWindow(benchmark::State& state, Prepare&& prepare, Step&& step) {
  const auto lines = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<ReplaceWindow>(lines);
    prepare(*window);
    state.ResumeTiming();
    benchmark::DoNotOptimize(step(*window));
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

void ReplaceAll(benchmark::State& state) {
  TimeOnFreshWindow(state, [](ReplaceWindow&) {}, [](ReplaceWindow& window) { return window.ReplaceAll(); });
}

void UndoReplaceAll(benchmark::State& state) {
  TimeOnFreshWindow(state, [](ReplaceWindow& window) { window.ReplaceAll(); },
                    [](ReplaceWindow& window) { return window.history.Undo(1); });
}

// The redo of the same step after its undo.
void RedoReplaceAll(benchmark::State& state) {
  TimeOnFreshWindow(
      state,
      [](ReplaceWindow& window) {
        window.ReplaceAll();
        window.history.Undo(1);
      },
      [](ReplaceWindow& window) { return window.history.Redo(1); });
}

// The same replace-all in the gap buffer the text store is compared with: each match deleted and
// the replacement inserted, with a record of what was removed to undo and redo it.
struct GapReplace {
  struct Step {
    int64_t at;
    std::u16string removed;
  };
  zv::bench::GapText text;
  std::vector<Step> steps;
  static constexpr std::u16string_view kFind = u"beta", kPut = u"BETA!";

  explicit GapReplace(int32_t lines) {
    std::u16string units = ReplaceText(lines);
    text.Load(std::string(units.begin(), units.end()));
  }
  size_t ReplaceAll() {
    for (int64_t at = 0; at + static_cast<int64_t>(kFind.size()) <= text.Length(); ++at) {
      size_t n = 0;
      while (n < kFind.size() && text.At(at + static_cast<int64_t>(n)) == kFind[n]) ++n;
      if (n < kFind.size()) continue;
      steps.push_back({at, text.Delete(at, at + static_cast<int64_t>(kFind.size()))});
      text.Insert(at, kPut);
      at += static_cast<int64_t>(kPut.size()) - 1;
    }
    return steps.size();
  }
  size_t Undo() {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      text.Delete(step->at, step->at + static_cast<int64_t>(kPut.size()));
      text.Insert(step->at, step->removed);
    }
    return steps.size();
  }
  size_t Redo() {
    for (const Step& step : steps) {
      text.Delete(step.at, step.at + static_cast<int64_t>(kFind.size()));
      text.Insert(step.at, kPut);
    }
    return steps.size();
  }
};

template <class Prepare, class Step>
void TimeOnFreshGap(benchmark::State& state, Prepare&& prepare, Step&& step) {
  for (auto _ : state) {
    state.PauseTiming();
    auto gap = std::make_unique<GapReplace>(static_cast<int32_t>(state.range(0)));
    prepare(*gap);
    state.ResumeTiming();
    benchmark::DoNotOptimize(step(*gap));
    state.PauseTiming();
    gap.reset();
    state.ResumeTiming();
  }
}

void ReplaceAll_Gap(benchmark::State& state) {
  TimeOnFreshGap(state, [](GapReplace&) {}, [](GapReplace& gap) { return gap.ReplaceAll(); });
}

void UndoReplaceAll_Gap(benchmark::State& state) {
  TimeOnFreshGap(state, [](GapReplace& gap) { gap.ReplaceAll(); }, [](GapReplace& gap) { return gap.Undo(); });
}

void RedoReplaceAll_Gap(benchmark::State& state) {
  TimeOnFreshGap(
      state,
      [](GapReplace& gap) {
        gap.ReplaceAll();
        gap.Undo();
      },
      [](GapReplace& gap) { return gap.Redo(); });
}

}  // namespace

// The argument is the number of lines; 1 stands for one line of 1,000,000 characters.
BENCHMARK(ReplaceAll)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UndoReplaceAll)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RedoReplaceAll)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ReplaceAll_Gap)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UndoReplaceAll_Gap)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RedoReplaceAll_Gap)->Arg(20000)->Arg(100000)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(WholeText)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(OursOneSubject)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(StdRegex)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);
