// The painter's map from the view's host command identifiers (32-bit, any sign) to its own
// 16-bit command identifiers: 17 buckets chosen by the key as an unsigned number, a chain per
// bucket; setting a key again replaces its value.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CommandIdMap {
public:
  static constexpr std::uint32_t kBuckets = 17;

  void Set(std::int32_t hostId, std::uint16_t painterId);
  std::optional<std::uint16_t> Find(std::int32_t hostId) const;
  void Clear() noexcept { buckets_.clear(); }

private:
  static std::size_t bucket(std::int32_t hostId) noexcept {
    return static_cast<std::uint32_t>(hostId) % kBuckets;
  }

  std::vector<std::vector<std::pair<std::int32_t, std::uint16_t>>> buckets_;  // made on first use
};
