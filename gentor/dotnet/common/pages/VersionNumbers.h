// The Version page's check of its twelve number boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A version part: one or more decimal digits, nothing else, at most 2147483647.
bool IsVersionPart(std::u16string_view text) noexcept;

// The texts of the four parts of the product, file and assembly versions, in that order.
using VersionTexts = std::array<std::array<std::u16string_view, 4>, 3>;

// The string id of the message for the first group holding a bad part (215 product, 217 file,
// 218 assembly), or 0 when all twelve pass.
int VersionRefusalMessage(const VersionTexts& texts) noexcept;

// The value of a part that passed the check.
std::int32_t VersionPartValue(std::u16string_view text) noexcept;
