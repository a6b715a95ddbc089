// The system configuration settings of a Web Forms application and the code-access permissions
// the Security page offers: the target's two fixed tables.
#pragma once

#include <cstdint>
#include <string_view>

struct SystemConfigSetting {
  const char16_t* Key;
  // The admitted texts, each ended by a zero character, the whole ended by an empty text; the
  // first is the default (an empty list: the empty default).
  const char16_t* Values;
  int Visible;          // 0: never in a project's settings, never taken from a stored project
  int DescriptionId;    // string resource of the deliverable
};

constexpr int SystemConfigSettingCount = 57;
extern const SystemConfigSetting SystemConfigSettings[SystemConfigSettingCount];

// True when the key is one of the system settings' keys, ignoring case (the hidden one too).
bool IsSystemConfigKey(std::u16string_view key) noexcept;
// True when two keys are equal ignoring the case of ASCII letters.
bool SameConfigKey(std::u16string_view a, std::u16string_view b) noexcept;

struct WebPermission {
  const char16_t* Name;
  const char16_t* PermissionXml;  // holds $AppDir$ and $OriginHost$, passed on unchanged
  int OnByDefault;
};

constexpr int WebPermissionCount = 15;
extern const WebPermission WebPermissionTable[WebPermissionCount];
