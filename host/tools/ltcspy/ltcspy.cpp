// Stand-in for the data-control checker: `ltcspy "<build folder>\" "<output file>" "<library>" ...`,
// each argument in double quotes and followed by a blank. The first argument ends with a
// backslash right before its closing quote, which the C runtime's splitting would read as an
// escaped quote, so the command line is split here at each `" "`. It writes one finding per
// line to <build folder><output file> and exits 0 when there is none. On demand (see
// ToolKit.h) it reports one finding per library and exits with the requested code.
#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

// The quoted arguments of the raw command line.
std::vector<std::wstring> quotedArguments(const std::wstring& line) {
  std::vector<std::wstring> arguments;
  size_t at = line.find(L'"');
  while (at != std::wstring::npos) {
    const size_t end = line.find(L'"', at + 1);
    if (end == std::wstring::npos)
      break;
    arguments.push_back(line.substr(at + 1, end - at - 1));
    at = line.find(L'"', end + 1);
  }
  return arguments;
}

}  // namespace

int wmain() {
  const int fail = zvtool::ToolStart(L"ltcspy");
  const std::vector<std::wstring> arguments = quotedArguments(zvtool::RawArguments());
  if (arguments.size() < 2) {
    zvtool::PrintLine("usage: ltcspy \"<folder>\\\" \"<output file>\" \"<library>\"...");
    return 2;
  }
  std::string findings;
  if (fail)
    for (size_t i = 2; i < arguments.size(); ++i)
      findings += zvtool::Utf8(arguments[i]) + ": d_orders column \"class\" is a JavaScript keyword\r\n";
  if (!zvtool::WriteFileBytes(arguments[0] + arguments[1], findings))
    return 3;
  return fail;
}
