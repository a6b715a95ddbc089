// A four-part version of the desktop target (product, assembly, file, publish, update minimum).
#pragma once

#include <cstdint>
#include <string>

struct WinFrmVersion {
  std::uint32_t Major = 1;
  std::uint32_t Minor = 0;
  std::uint32_t Build = 0;
  std::uint32_t Revision = 1;

  bool operator==(const WinFrmVersion& o) const noexcept {
    return Major == o.Major && Minor == o.Minor && Build == o.Build && Revision == o.Revision;
  }
  bool operator!=(const WinFrmVersion& o) const noexcept { return !(*this == o); }
};

// True when a is greater than b, comparing the four numbers in order as unsigned numbers.
bool IsVersionGreater(const WinFrmVersion& a, const WinFrmVersion& b) noexcept;
// "Major.Minor.Build.Revision", each number unsigned decimal.
std::u16string FormatVersion(const WinFrmVersion& v);
