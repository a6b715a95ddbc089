// EditProperties: the settings go into the page's record, the user object's eligible functions
// into its list; a confirmed sheet gives the record's texts back to the settings.
#include <memory>

#include "ClassScripts.h"
#include "ZVGWZVProperties.h"
#include "ZVIWZVGeneratorImpl.h"

ZVSTATUS ZVIWZVGeneratorImpl::editProperties() {
  if (!settings_)
    return ZV_FAIL;
  auto sheet = std::make_unique<ZVGWZVProperties>();
  ZVGWZVGeneralInfo& info = sheet->Page.Info;
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i) {
    HostReference<ZVIString> text;
    if (NewHostString(settings_->Value(static_cast<GatewaySetting>(i)), text) < 0)
      return ZV_FAIL;
    info.Texts[i] = std::move(text);
  }
  ZVSTATUS status = ZV_OK;
  HostReference<ZVIClassDef> cls = userObjectClass(status);
  std::vector<std::u16string> names;
  if (cls)
    EligibleFunctionNames(cls.get(), names);
  for (const std::u16string& name : names) {
    HostReference<ZVIString> text;
    if (NewHostString(name, text) >= 0)
      info.FunctionNames.push_back(std::move(text));
  }

  if (sheet->Run() <= 0)
    return ZV_OK;
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i)
    settings_->Keep(static_cast<GatewaySetting>(i), info.Texts[i].get());
  modified_ = 1;
  return ZV_OK;
}
