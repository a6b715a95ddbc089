/*
 * Searches and filters the configuration pairs by key with linear scans, and decides whether a key
 * typed in the value dialog may be accepted.
 */
#include "ConfigKeyCheck.h"

#include "TextCompare.h"
#include "settings/Tables.h"

int ConfigKeyRefusal(std::u16string_view typedKey, std::u16string_view recordKey, bool userDefinedOrAdding,
                     const std::vector<ConfigPair>& settings) noexcept {
  if (!userDefinedOrAdding)
    return 0;
  if (typedKey.empty())
    return 208;
  // Changing only the case of the record's own key passes. A new setting has an empty record key,
  // so a typed key that is already held gives 205.
  if (!EqualIgnoringCase(typedKey, recordKey) && FindConfigPair(settings, typedKey) >= 0)
    return 205;
  return 0;
}

int FindConfigPair(const std::vector<ConfigPair>& settings, std::u16string_view key) noexcept {
  for (size_t i = 0; i < settings.size(); ++i)
    if (EqualIgnoringCase(settings[i].Key, key))
      return static_cast<int>(i);
  return -1;
}

std::vector<ConfigPair> ShownConfigPairs(const std::vector<ConfigPair>& settings, bool systemDefined) {
  std::vector<ConfigPair> shown;
  for (const ConfigPair& pair : settings)
    if (IsSystemConfigKey(pair.Key) == systemDefined && !EqualIgnoringCase(pair.Key, u"ZVCurrentDir"))
      shown.push_back(pair);
  return shown;
}

std::vector<std::u16string> ConfigAllowedValues(std::u16string_view key) {
  std::vector<std::u16string> values;
  for (const SystemConfigSetting& row : SystemConfigSettings) {
    if (!EqualIgnoringCase(row.Key, key))
      continue;
    // Values is a run of null-terminated texts closed by an empty one: "a\0b\0\0" yields "a" and
    // "b".
    for (const char16_t* p = row.Values; *p; p += std::char_traits<char16_t>::length(p) + 1)
      values.emplace_back(p);
    break;
  }
  return values;
}
