#include "HostIniSettings.h"

#include <windows.h>

#include <string>

namespace wsproxy {

bool ReadOmitSoapParameterType() {
  wchar_t executable[1024];
  const DWORD length = GetModuleFileNameW(nullptr, executable, 1024);
  // A path cut at the buffer's end would name the wrong folder.
  if (length == 0 || length >= 1024)
    return false;
  std::wstring ini(executable, length);
  const size_t slash = ini.rfind(L'\\');
  ini = (slash == std::wstring::npos ? std::wstring() : ini.substr(0, slash + 1)) + L"zv.ini";
  return GetPrivateProfileIntW(L"Web Service", L"OmitSoapParameterType", 0, ini.c_str()) != 0;
}

}  // namespace wsproxy
