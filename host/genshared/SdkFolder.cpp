// Where the Windows SDK's tools are (the manifest tool among them): the folder a test or the
// IDE's set-up has set, else the IDE's registry setting, else the tool folder, where the build
// puts the stand-in tools.
#include <windows.h>

#include <mutex>
#include <optional>
#include <string>

#include "gensharedControl.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

constexpr wchar_t kToolsKey[] = L"Software\\Quentor\\Zolvar\\17.0\\Tools";
constexpr wchar_t kSdkValue[] = L"SdkFolder";

std::mutex lock;
std::optional<std::u16string>& setFolder() {
  static std::optional<std::u16string> folder;
  return folder;
}

std::u16string registryFolder() {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    wchar_t text[ZV_PATH_CHARS] = {};
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(root, kToolsKey, kSdkValue, RRF_RT_REG_SZ, nullptr, text, &bytes) == ERROR_SUCCESS && text[0])
      return reinterpret_cast<const char16_t*>(text);
  }
  return {};
}

}  // namespace

void ZVStubSetSdkFolder(const char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  setFolder() = folder ? std::optional<std::u16string>(folder) : std::nullopt;
}

void ZVGenGetSdkFolder(char16_t* folder) {
  if (!folder)
    return;
  std::u16string found;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (setFolder())
      found = *setFolder();
  }
  if (found.empty())
    found = registryFolder();
  if (found.empty()) {
    char16_t tools[512] = {};
    ZVGenGetToolFolder(tools);
    found = tools;
  }
  // The build script appends the tool's name directly.
  if (!found.empty() && found.back() != u'\\')
    found += u'\\';
  if (found.size() >= static_cast<size_t>(ZV_PATH_CHARS))
    found.clear();
  folder[found.copy(folder, ZV_PATH_CHARS - 1)] = 0;
}
