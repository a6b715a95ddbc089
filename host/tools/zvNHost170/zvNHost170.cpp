// Stand-in for the .NET run-time host stub, copied beside a deployed program as
// <program>.DotNETHost.exe. It reads its configuration (<its own path>.config), checks that the
// document is well formed as far as a stand-in can tell (one configuration element, the
// GuestName setting present, the permission set closed) and prints "guest <GuestName>
// <arguments>". Exit codes: 0 started, 2 no or unusable configuration; on demand (ToolKit.h)
// the requested code.
#include <windows.h>

#include <string>

#include "ToolKit.h"

namespace {

// The value of the first `key="..."` after `from`.
std::string valueAfter(const std::string& text, const std::string& from) {
  size_t at = text.find(from);
  if (at == std::string::npos)
    return {};
  size_t open = text.find("value=\"", at);
  if (open == std::string::npos)
    return {};
  open += 7;
  size_t close = text.find('"', open);
  return close == std::string::npos ? std::string() : text.substr(open, close - open);
}

}  // namespace

int wmain() {
  const int fail = zvtool::ToolStart(L"zvNHost170");
  if (fail)
    return fail;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::string config;
  if (!zvtool::ReadFileBytes(std::wstring(self) + L".config", config))
    return 2;
  const size_t sets = config.find("<PermissionSet");
  const size_t setEnd = config.find("</PermissionSet>");
  if (config.find("<configuration>") == std::string::npos || config.find("</configuration>") == std::string::npos ||
      sets == std::string::npos || setEnd == std::string::npos || setEnd < sets ||
      config.find("</PermissionSet>", setEnd + 1) != std::string::npos)
    return 2;
  const std::string guest = valueAfter(config, "key=\"GuestName\"");
  if (guest.empty())
    return 2;
  zvtool::PrintLine("guest " + guest + " " + zvtool::Utf8(zvtool::RawArguments()));
  return 0;
}
