/*
 * Keeps one entry per key by searching the key's chain before adding to it, so Find can stop at
 * the first match.
 */
#include "CommandIdMap.h"

void CommandIdMap::Set(std::int32_t hostId, std::uint16_t painterId) {
  // Clear removes the buckets too, so they may have to be made again.
  if (buckets_.empty())
    buckets_.resize(kBuckets);
  auto& chain = buckets_[bucket(hostId)];
  for (auto& node : chain) {
    if (node.first == hostId) {
      node.second = painterId;
      return;
    }
  }
  chain.emplace_back(hostId, painterId);
}

std::optional<std::uint16_t> CommandIdMap::Find(std::int32_t hostId) const {
  if (buckets_.empty())
    return std::nullopt;
  for (const auto& node : buckets_[bucket(hostId)])
    if (node.first == hostId)
      return node.second;
  return std::nullopt;
}
