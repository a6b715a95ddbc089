// Where the manifest tool is looked for: the folder set, else the IDE's registry setting, else
// the tool folder, where the stand-in mt.exe is built; always ending in a backslash.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "gensharedControl.h"
#include "host/genshared.h"

namespace {

// Lies under HKEY_CURRENT_USER, so writing it needs no elevated rights.
constexpr wchar_t kToolsKey[] = L"Software\\Quentor\\Zolvar\\17.0\\Tools";

std::u16string sdkFolder() {
  char16_t folder[ZV_PATH_CHARS] = {};
  ZVGenGetSdkFolder(folder);
  return folder;
}

// Null removes the value, so that a lookup finds no registry setting at all instead of an empty
// one.
void setRegistry(const wchar_t* folder) {
  if (!folder) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kToolsKey, L"SdkFolder");
    return;
  }
  // The size is in bytes and counts the terminator: D:\other has 8 characters, which gives 18
  // bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, kToolsKey, L"SdkFolder", REG_SZ, folder,
                  static_cast<DWORD>((wcslen(folder) + 1) * sizeof(wchar_t)));
}

TEST(SdkFolder, SettingThenRegistryThenToolFolder) {
  char16_t tools[512] = {};
  ZVGenGetToolFolder(tools);
  // The first case sets both sources, so the setting must win over the registry; the second and
  // third lack the closing backslash and must gain it; the last leaves just the tool folder.
  struct Case {
    const char16_t* Set;
    const wchar_t* Registry;
    std::u16string Expected;
  } cases[] = {
      {u"C:\\sdk\\bin\\", L"D:\\other", u"C:\\sdk\\bin\\"},
      {u"C:\\sdk\\bin", nullptr, u"C:\\sdk\\bin\\"},
      {nullptr, L"D:\\kits (x86)\\bin", u"D:\\kits (x86)\\bin\\"},
      {nullptr, nullptr, tools},
  };
  // Both sources are written in each round, null included, so no case inherits a folder from the
  // one before.
  for (const Case& c : cases) {
    ZVStubSetSdkFolder(c.Set);
    setRegistry(c.Registry);
    EXPECT_EQ(c.Expected, sdkFolder());
  }
  ZVStubSetSdkFolder(nullptr);
  setRegistry(nullptr);
}

TEST(SdkFolder, TheManifestToolStandsInTheToolFolder) {
  const std::u16string mt = sdkFolder() + u"mt.exe";
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(reinterpret_cast<const wchar_t*>(mt.c_str())));
}

// ZV_PATH_CHARS letters leave no room for a terminator in a buffer of that size; the answer must
// be empty, not a shortened path.
TEST(SdkFolder, AFolderTooLongToHoldIsNone) {
  const std::u16string longFolder(ZV_PATH_CHARS, u'a');
  ZVStubSetSdkFolder(longFolder.c_str());
  EXPECT_EQ(u"", sdkFolder());
  ZVStubSetSdkFolder(nullptr);
}

}  // namespace
