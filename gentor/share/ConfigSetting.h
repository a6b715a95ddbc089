// One configuration setting of a .NET target's project: a key and its value.
#pragma once

#include <vector>

#include "CZV_String.h"

struct ConfigSetting {
  CZV_String Key;
  CZV_String Value;
};

using ConfigSettingList = std::vector<ConfigSetting>;
