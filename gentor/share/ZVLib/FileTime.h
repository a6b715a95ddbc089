// Times as the library reader compares them: the value of a Windows FILETIME as one number.
#pragma once

#include <cstdint>

namespace zvlib {

// 100-nanosecond intervals since 1601-01-01 00:00 UTC ((dwHighDateTime << 32) | dwLowDateTime).
using FileTime = std::uint64_t;

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;

// A save time of a library entry (signed seconds since 1970) as a FileTime.
constexpr FileTime FileTimeFromUnixSeconds(std::int32_t seconds) noexcept {
  return static_cast<FileTime>((seconds + kSecondsFrom1601To1970) * kFileTimeUnitsPerSecond);
}

}  // namespace zvlib
