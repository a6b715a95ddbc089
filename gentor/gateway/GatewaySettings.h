// The ten text settings of a gateway page project, in the order the project stream writes them,
// with the key each is stored under.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class GatewaySetting : std::size_t {
  FunctionName,
  FileName,
  PageTitle,
  PageStyle,
  FormMethod,
  LinkText,
  Interface,
  UrlPath,
  IniFile,
  Section,
};
constexpr std::size_t kGatewaySettingCount = 10;

// The settings' texts, indexed by GatewaySetting.
using GatewayTexts = std::array<std::u16string, kGatewaySettingCount>;

constexpr std::size_t index(GatewaySetting setting) noexcept { return static_cast<std::size_t>(setting); }

// The stream key of a setting ("FUNC:", "FILENAME:", ...).
std::u16string_view StreamKey(GatewaySetting setting) noexcept;
