// The checks of the configuration value dialog and the lookups the Configuration page makes in
// the project's (key, value) list. Keys compare ignoring case; the first match counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ConfigPair {
  std::u16string Key;
  std::u16string Value;
};

// The string id of the refusal for a confirmed key, or 0: 208 for an empty key, 205 for a key
// that differs from `recordKey` (ignoring case) and is held already. Only user-defined or new
// settings are checked; `typedKey` is already trimmed.
int ConfigKeyRefusal(std::u16string_view typedKey, std::u16string_view recordKey, bool userDefinedOrAdding,
                     const std::vector<ConfigPair>& settings) noexcept;

// Index of the first pair with the key, or -1.
int FindConfigPair(const std::vector<ConfigPair>& settings, std::u16string_view key) noexcept;

// The pairs a list shows: system-defined or user-defined ones, never ZVCurrentDir.
std::vector<ConfigPair> ShownConfigPairs(const std::vector<ConfigPair>& settings, bool systemDefined);

// The values a system key offers (the first is the default); empty for a user-defined key.
std::vector<std::u16string> ConfigAllowedValues(std::u16string_view key);
