// Stand-in for WiX candle: each named ".wxs" source must be readable and start like an XML
// document; it is "compiled" to "<name>.wixobj" beside the current folder (a copy of the
// source). Exit codes: 0, 1 when a source is missing or no XML (also on demand, see ToolKit.h).
#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  if (const int fail = zvtool::ToolStart(L"candle"))
    return fail;
  int sources = 0;
  for (const std::wstring& argument : zvtool::Arguments()) {
    if (argument.size() < 4 || argument.compare(argument.size() - 4, 4, L".wxs") != 0)
      continue;
    ++sources;
    std::string text;
    if (!zvtool::ReadFileBytes(argument, text) || text.find('<') == std::string::npos) {
      zvtool::PrintLine("candle.exe : error CNDL0103 : The system cannot find the file '" + zvtool::Utf8(argument) + "'.");
      return 1;
    }
    const std::wstring object = argument.substr(0, argument.size() - 4) + L".wixobj";
    if (!zvtool::WriteFileBytes(object, text))
      return 1;
    zvtool::PrintLine(zvtool::Utf8(argument));
  }
  return sources > 0 ? 0 : 1;
}
