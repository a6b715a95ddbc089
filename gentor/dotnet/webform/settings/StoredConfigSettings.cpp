/*
 * Turns the stored lines into key and value pairs and merges them straight into the caller's list,
 * after skipped() has turned away the keys a stored project may not set. A key stored twice ends
 * up with the value of its later line.
 */
#include "StoredConfigSettings.h"

#include "Tables.h"

namespace {

bool skipped(const std::u16string& key) {
  if (SameConfigKey(key, u"ZVCurrentDir") || SameConfigKey(key, u"ZVWebControlSource"))
    return true;
  for (const SystemConfigSetting& row : SystemConfigSettings)
    if (!row.Visible && key == row.Key)
      return true;
  return false;
}

}  // namespace

bool ReadStoredConfigSettings(PropertyReader& reader, std::vector<WebConfigSetting>& settings) {
  std::int32_t count = 0;
  if (!reader.Int(u"WebConfigSettings", count))
    return false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::u16string line;
    if (!reader.Line(line))
      return false;
    // The first colon splits the line, so "ZVTempDir:c:\temp" gives "ZVTempDir" and "c:\temp".
    const size_t colon = line.find(u':');
    if (colon == std::u16string::npos)
      return false;
    std::u16string key = line.substr(0, colon);
    if (skipped(key))
      continue;
    std::u16string value = line.substr(colon + 1);
    WebConfigSetting* pair = nullptr;
    for (WebConfigSetting& existing : settings)
      if (!pair && SameConfigKey(existing.first, key))
        pair = &existing;
    if (pair)
      pair->second = std::move(value);
    else
      settings.emplace_back(std::move(key), std::move(value));
  }
  return true;
}
