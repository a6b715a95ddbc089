// The settings of a gateway page project, kept by its generator: ten texts (host strings, never
// none), the argument names the last form page used, and the chosen objects by class name.
// Argument names and objects are kept in growable lists: no count of them overruns anything.
#pragma once

#include <array>
#include <vector>

#include "GatewaySettings.h"
#include "HostStringText.h"

class ZVGWZVServerInfo {
public:
  ZVGWZVServerInfo() = default;
  virtual ~ZVGWZVServerInfo() = default;

  // Makes every text empty; the status of the host call that failed, else 0.
  ZVSTATUS Init();

  ZVIString* Text(GatewaySetting setting) const noexcept { return texts_[index(setting)].get(); }
  std::u16string Value(GatewaySetting setting) const { return HostText(Text(setting)); }
  // Replaces a text with a new host string; the old one stays when none can be made.
  ZVSTATUS SetValue(GatewaySetting setting, const std::u16string& text);
  // Keeps `string` (a reference is added) in place of the text.
  void Keep(GatewaySetting setting, ZVIString* string);
  GatewayTexts Values() const;

  std::vector<HostReference<ZVIString>> Arguments;  // argument names of the last form page
  std::vector<HostReference<ZVIString>> Objects;    // class names of the chosen objects, the IDE's order

  // The first object's class name: the project's user object; empty without objects.
  std::u16string UserObject() const { return Objects.empty() ? std::u16string() : HostText(Objects.front().get()); }
  std::vector<std::u16string> ObjectNames() const;

private:
  std::array<HostReference<ZVIString>, kGatewaySettingCount> texts_;
};

// A new host string of the interface kind with one reference, or the failing status.
ZVSTATUS NewHostString(const std::u16string& text, HostReference<ZVIString>& out);
