#include "WebRecord.h"

#include <algorithm>
#include <cstring>

namespace zvide {

std::vector<unsigned char> MakeWebRecord(const std::u16string& path, std::uint16_t kind) {
  std::vector<unsigned char> record(1052, 0);
  const std::size_t units = std::min<std::size_t>(path.size(), 259);
  std::memcpy(record.data() + 520, path.data(), units * sizeof(char16_t));
  record[1046] = static_cast<unsigned char>(kind & 0xFF);
  record[1047] = static_cast<unsigned char>(kind >> 8);
  return record;
}

}  // namespace zvide
