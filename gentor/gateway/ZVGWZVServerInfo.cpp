/*
 * Turns UTF-16 text into counted host strings and keeps one per setting. Init fills every slot
 * first; SetValue and Keep then swap single slots. Values and ObjectNames copy the texts out for
 * code that works without host strings.
 */
#include "ZVGWZVServerInfo.h"

#include "host/hostvm.h"

ZVSTATUS NewHostString(const std::u16string& text, HostReference<ZVIString>& out) {
  ZVIString* string = nullptr;
  ZVSTATUS status = CreateZVIString(text.c_str(), &string);
  // Success without a string counts as failure, so `out` changes only when there is a string to
  // hold.
  if (status >= 0 && !string)
    status = ZV_FAIL;
  if (status >= 0)
    out = HostReference<ZVIString>(string);
  return status;
}

ZVSTATUS ZVGWZVServerInfo::Init() {
  for (auto& text : texts_) {
    ZVSTATUS status = NewHostString(u"", text);
    if (status < 0)
      return status;
  }
  return ZV_OK;
}

ZVSTATUS ZVGWZVServerInfo::SetValue(GatewaySetting setting, const std::u16string& text) {
  HostReference<ZVIString> string;
  ZVSTATUS status = NewHostString(text, string);
  if (status >= 0)
    texts_[index(setting)] = std::move(string);
  return status;
}

void ZVGWZVServerInfo::Keep(GatewaySetting setting, ZVIString* string) {
  if (!string)
    return;
  // HostReference takes over this reference. Adding it first keeps a string alive that this slot
  // already holds.
  string->AddRef();
  texts_[index(setting)] = HostReference<ZVIString>(string);
}

GatewayTexts ZVGWZVServerInfo::Values() const {
  GatewayTexts values;
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i)
    values[i] = HostText(texts_[i].get());
  return values;
}

std::vector<std::u16string> ZVGWZVServerInfo::ObjectNames() const {
  std::vector<std::u16string> names;
  for (const auto& object : Objects)
    names.push_back(HostText(object.get()));
  return names;
}
