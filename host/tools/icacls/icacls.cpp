// Stand-in for icacls where Wine's is a stub: `icacls "<folder>" /grant "<account>:<rights>"
// [/T] [/C]`. The folder must exist; the grant is recorded through the tool kit's run log (the
// access lists themselves are the file system's, which the stand-in leaves alone). Exit codes:
// 0, 2 when the folder does not exist, 87 for another use, or the code asked for (ToolKit.h).
#include <windows.h>

#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  const int fail = zvtool::ToolStart(L"icacls");
  const std::vector<std::wstring> a = zvtool::Arguments();
  if (a.size() < 3 || _wcsicmp(a[1].c_str(), L"/grant") != 0 || a[2].find(L':') == std::wstring::npos) {
    zvtool::PrintLine("Invalid parameter");
    return 87;
  }
  if (GetFileAttributesW(a[0].c_str()) == INVALID_FILE_ATTRIBUTES) {
    zvtool::PrintLine(zvtool::Utf8(a[0]) + ": The system cannot find the file specified.");
    zvtool::PrintLine("Successfully processed 0 files; Failed processing 1 files");
    return 2;
  }
  if (fail) {
    zvtool::PrintLine(zvtool::Utf8(a[0]) + ": Access is denied.");
    zvtool::PrintLine("Successfully processed 0 files; Failed processing 1 files");
    return fail;
  }
  zvtool::PrintLine("processed file: " + zvtool::Utf8(a[0]));
  zvtool::PrintLine("Successfully processed 1 files; Failed processing 0 files");
  return 0;
}
