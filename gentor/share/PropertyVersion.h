// The version block of a generator's property stream: six texts and three sets of four numbers
// under eighteen keys in a fixed order.
#pragma once

#include <cstdint>
#include <string>

#include "host/ZVIGeneratorStream.h"

class PropertyReader;

struct VersionProperties {
  // ProductName, CompanyName, Description, Copyright, ProductVersionString, FileVersionString.
  std::u16string Texts[6];
  std::int32_t AssemblyVersion[4] = {};
  std::int32_t ProductVersion[4] = {};
  std::int32_t FileVersion[4] = {};
};

// ZV_OK, or ZV_FAIL at the first failing write (what was written stays written).
ZVSTATUS WriteVersionProperties(ZVIGeneratorStream* stream, const VersionProperties& version);
// ZV_OK with every key read, or ZV_FAIL at the first key that does not match; the values read
// before it are kept in `version` and the reader stays after them.
ZVSTATUS ReadVersionProperties(PropertyReader& reader, VersionProperties& version);
