// The tools' log files as the framework reads them, from arbitrary bytes: the translator log as
// UTF-16 after its byte-order mark, the deploy log and the compiler output as 8-bit text (each
// byte one character here, as a single-byte code page reads it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LogRecords.h"

namespace {

void toolLog(std::string_view bytes) {
  for (const std::u16string& line : TextFileLines(ToolLogText(bytes))) {
    ToolLogRecord tool;
    if (ParseToolLogRecord(FirstLinePart(line), tool)) {
      FormatToolLogMessage(tool, u"%s", u"%s %s %s");
      BuildToolLogLink(tool);
    }
  }
}

void eightBitLogs(std::string_view bytes) {
  std::u16string text(bytes.begin(), bytes.end());
  for (char16_t& c : text)
    c &= 0xFF;
  DeployLogSummaries summaries;
  for (const std::u16string& line : TextFileLines(text)) {
    if (summaries.Take(line) != DeployLogSummaries::None) {
      DeployLogRecord record = ParseDeployLogRecord(line);
      FormatDeployLogMessage(record);
      BuildDeployLogLink(record);
    }
    ClassifyCompilerLine(line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size < kLogFileBytes ? size : kLogFileBytes);
  toolLog(bytes);
  eightBitLogs(bytes);
  return 0;
}
