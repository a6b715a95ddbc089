// The IDE's 1052-byte open record for a web document: the path at byte 520 (260 UTF-16 units,
// cut to 259 and terminated), the kind at byte 1046.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvide {

std::vector<unsigned char> MakeWebRecord(const std::u16string& path, std::uint16_t kind);

}  // namespace zvide
