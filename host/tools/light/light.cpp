// Stand-in for WiX light: each named ".wixobj" must exist; the package named by -out is
// written (a stand-in image holding the objects' names). Exit codes: 0, 1 when an object is
// missing or no -out is given (also on demand, see ToolKit.h).
#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  if (const int fail = zvtool::ToolStart(L"light"))
    return fail;
  const std::vector<std::wstring> a = zvtool::Arguments();
  std::wstring out;
  std::string package = "stand-in MSI package\r\n";
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == L"-out" && i + 1 < a.size()) {
      out = a[++i];
    } else if (a[i].size() > 7 && a[i].compare(a[i].size() - 7, 7, L".wixobj") == 0) {
      std::string text;
      if (!zvtool::ReadFileBytes(a[i], text)) {
        zvtool::PrintLine("light.exe : error LGHT0103 : The system cannot find the file '" + zvtool::Utf8(a[i]) + "'.");
        return 1;
      }
      package += zvtool::Utf8(a[i]) + "\r\n";
    } else if ((a[i] == L"-ext" || a[i] == L"-loc") && i + 1 < a.size()) {
      ++i;
    }
  }
  if (out.empty()) {
    zvtool::PrintLine("light.exe : error LGHT0001 : no output named");
    return 1;
  }
  return zvtool::WriteFileBytes(out, package) ? 0 : 1;
}
