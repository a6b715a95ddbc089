#include "WinFrmVersion.h"

#include <tuple>

#include "zv/format.h"

bool IsVersionGreater(const WinFrmVersion& a, const WinFrmVersion& b) noexcept {
  return std::tie(a.Major, a.Minor, a.Build, a.Revision) > std::tie(b.Major, b.Minor, b.Build, b.Revision);
}

std::u16string FormatVersion(const WinFrmVersion& v) {
  return zv::format(u"%u.%u.%u.%u", v.Major, v.Minor, v.Build, v.Revision);
}
