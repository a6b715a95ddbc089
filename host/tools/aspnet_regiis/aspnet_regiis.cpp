// Stand-in for the ASP.NET registration tool: `aspnet_regiis -s <metabase path>` registers
// ASP.NET for that IIS path. It prints the lines the real tool prints and exits 0; on demand
// (see ToolKit.h) it reports a failure and exits with the requested code. Any other use is
// answered with its usage and 1.
#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  const std::vector<std::wstring> a = zvtool::Arguments();
  const int fail = zvtool::ToolStart(L"aspnet_regiis");
  if (a.size() != 2 || (a[0] != L"-s" && a[0] != L"/s")) {
    zvtool::PrintLine("Usage: aspnet_regiis -s <path>");
    return 1;
  }
  zvtool::PrintLine("Start registering ASP.NET scriptmap (4.0.30319) recursively at " + zvtool::Utf8(a[1]) + ".");
  if (fail) {
    zvtool::PrintLine("An error has occurred: 0x80070005 Access is denied.");
    return fail;
  }
  zvtool::PrintLine("Finished registering ASP.NET scriptmap (4.0.30319) recursively at " + zvtool::Utf8(a[1]) + ".");
  return 0;
}
