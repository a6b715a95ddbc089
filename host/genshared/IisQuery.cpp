// The IIS queries of a server deployment. IIS, its metabase and WMI are not on this machine:
// the stand-in answers for one IIS that the environment describes, the same for every server:
//   ZV_IIS_VERSION  its major version (unset: no IIS); "unreachable": IIS cannot be asked;
//   ZV_IIS_TOOLS    appcmd's folder (unset: %windir%\system32\inetsrv);
//   ZV_IIS_SITES    "<site>|<port>|<root folder>" entries separated by ";" (unset: IIS's
//                   information cannot be read).
#include <windows.h>

#include <string>

#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

std::u16string environment(const wchar_t* name, bool& set) {
  wchar_t value[4096] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 4096);
  set = n > 0 && n < 4096;
  return set ? zv::u16string(value) : std::u16string();
}

void give(const std::u16string& text, ZVIString** out) {
  if (!out)
    return;
  *out = nullptr;
  if (ZVCreateString(text.c_str(), out) < 0)
    *out = nullptr;
}

std::int32_t querySite(const char16_t* port, ZVIString** site, ZVIString** rootFolder) {
  bool set = false;
  const std::u16string sites = environment(L"ZV_IIS_SITES", set);
  if (!set)
    return 1;
  const std::u16string wanted = port && port[0] ? port : u"80";
  size_t start = 0;
  while (start <= sites.size()) {
    size_t end = sites.find(u';', start);
    if (end == std::u16string::npos)
      end = sites.size();
    const std::u16string entry = sites.substr(start, end - start);
    const size_t first = entry.find(u'|');
    const size_t second = first == std::u16string::npos ? first : entry.find(u'|', first + 1);
    if (second != std::u16string::npos && entry.substr(first + 1, second - first - 1) == wanted) {
      give(entry.substr(0, first), site);
      give(entry.substr(second + 1), rootFolder);
      return 0;
    }
    start = end + 1;
  }
  return 2;
}

}  // namespace

std::int32_t ZVGenDeployRemoteA(const char16_t*, const char16_t*, std::int32_t* reserved, std::int32_t* majorVersion,
                                ZVIString** information, ZVIString** toolFolder) {
  bool set = false;
  const std::u16string version = environment(L"ZV_IIS_VERSION", set);
  if (version == u"unreachable")
    return -1;
  if (reserved)
    *reserved = 0;
  if (majorVersion)
    *majorVersion = set ? static_cast<std::int32_t>(wcstol(zv::wide(version.c_str()), nullptr, 10)) : 0;
  std::u16string tools = environment(L"ZV_IIS_TOOLS", set);
  if (!set) {
    wchar_t windows[MAX_PATH] = {};
    GetEnvironmentVariableW(L"windir", windows, MAX_PATH);
    tools = zv::u16string(windows) + u"\\system32\\inetsrv";
  }
  give(u"iis", information);
  give(tools, toolFolder);
  return 0;
}

std::int32_t ZVGenDeployRemoteB(const char16_t*, const char16_t*, std::int32_t, const char16_t*, const char16_t*,
                                const char16_t* port, ZVIString** site, ZVIString** rootFolder) {
  return querySite(port, site, rootFolder);
}

std::int32_t ZVGenDeployRemoteC(const char16_t*, const char16_t*, std::int32_t, const char16_t*, const char16_t* port,
                                ZVIString** site, ZVIString** rootFolder) {
  return querySite(port, site, rootFolder);
}
