/*
 * Converts the deployment record between XML text and UTF-8 bytes on disk. Writing ends in
 * ReplaceFileContents and reading starts with HostEnvironment, while WriteDeployedInfoXml and
 * ReadDeployedInfoXml build and parse the XML itself.
 */
#include "DeployedInfoFile.h"

#include <windows.h>

#include <cstring>

#include "build/HostEnvironment.h"
#include "ReplaceFile.h"
#include "zv/wtext.h"

bool WriteDeployedInfoFile(const std::u16string& path, const WinFrmProjectSettings& settings,
                           const std::u16string& libraryList) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  ZVSystemTime time{};
  // The bytes are copied as they lie, so ZVSystemTime must keep the field layout of SYSTEMTIME and
  // be no larger.
  std::memcpy(&time, &now, sizeof(time));
  std::wstring text = zv::wstring(WriteDeployedInfoXml(settings, libraryList, time, HostEnvironment()));
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return ReplaceFileContents(zv::wstring(path), bytes);
}

bool ReadDeployedInfoFile(const std::u16string& path, WinFrmDeployedInfo& info) {
  std::optional<std::string> bytes = HostEnvironment().ReadBytes(path);
  if (!bytes)
    return false;
  std::string_view data = *bytes;
  // A UTF-8 byte order mark is dropped here, or it would reach the XML reader as a leading U+FEFF
  // character.
  if (data.substr(0, 3) == "\xEF\xBB\xBF")
    data.remove_prefix(3);
  int n = MultiByteToWideChar(CP_UTF8, 0, data.data(), static_cast<int>(data.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, data.data(), static_cast<int>(data.size()), text.data(), n);
  return ReadDeployedInfoXml(zv::u16string(text), info, HostEnvironment());
}
