// The log parsers on arbitrary tool output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LogRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two bytes make one character and an odd last byte is dropped: 5 bytes give 2 characters.
  std::u16string text(size / 2, u'\0');
  // Low byte first: the bytes 0x41 0x00 become u'A'.
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  // Declared outside the loop so that one object takes the lines in order, as parts of the same
  // log.
  DeployLogSummaries summaries;
  for (const std::u16string& line : TextFileLines(text)) {
    ToolLogRecord tool;
    if (ParseToolLogRecord(FirstLinePart(line), tool)) {
      FormatToolLogMessage(tool, u"%s", u"%s %s %s");
      BuildToolLogLink(tool);
    }
    if (summaries.Take(line) != DeployLogSummaries::None) {
      DeployLogRecord record = ParseDeployLogRecord(line);
      FormatDeployLogMessage(record);
      BuildDeployLogLink(record);
    }
    ClassifyCompilerLine(line);
  }
  return 0;
}
