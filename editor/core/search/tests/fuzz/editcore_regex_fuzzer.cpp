// Compiles the first part of the input as a pattern and runs it on the rest, in both case
// modes, then expands a replacement; checks that group spans stay inside the subject, and that
// the same program without its shortcuts (first literal, required literal, first units, anchor)
// finds the same match and groups.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Regex.h"

namespace {

bool Run(zv::RegexProgram& program, std::u16string_view subject, bool ignoreCase) {
  zv::RegexBudget budget;
  budget.extraSteps = 1 << 16;
  budget.maxBacktrack = 1 << 14;
  return zv::RegexRun(program, subject, true, ignoreCase, budget) == zv::RegexResult::Match;
}

std::u16string Units(const uint8_t* data, size_t size) {
  std::u16string out;
  for (size_t i = 0; i + 1 < size; i += 2) out += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Layout: one byte giving the pattern's length in units, the pattern, then the subject.
  if (size < 1) return 0;
  size_t patternBytes = std::min<size_t>(size - 1, static_cast<size_t>(data[0]) * 2);
  std::u16string pattern = Units(data + 1, patternBytes);
  std::u16string subject = Units(data + 1 + patternBytes, size - 1 - patternBytes);
  auto program = zv::RegexCompile(pattern);
  if (!program) return 0;
  zv::RegexProgram plain = *program;
  plain.lead = zv::RegexLiteral{};
  plain.must = zv::RegexLiteral{};
  plain.leadRun = -1;
  plain.startKnown = false;
  plain.anchored = false;
  for (bool ignoreCase : {false, true}) {
    bool matched = Run(*program, subject, ignoreCase);
    if (Run(plain, subject, ignoreCase) != matched) abort();
    if (!matched) continue;
    if (plain.matchStart != program->matchStart || plain.matchText != program->matchText) abort();
    for (int group = 0; group < zv::RegexProgram::kGroups; ++group)
      if (plain.start[group] != program->start[group] || plain.end[group] != program->end[group]) abort();
    for (int group = 0; group < zv::RegexProgram::kGroups; ++group) {
      if (program->start[group] < 0) continue;
      if (program->start[group] > program->end[group] ||
          program->end[group] > static_cast<int32_t>(program->matchText.size()))
        abort();
    }
    if (program->matchStart < 0 || program->matchStart + program->matchText.size() > subject.size()) abort();
    std::u16string out;
    zv::RegexExpand(*program, pattern, out);
  }
  return 0;
}
