#include "ZvrRows.h"

#include "TextCompare.h"
#include "common/pages/ZvrImport.h"

namespace {

// The import cuts a full path at this length: such a path may name another file, so it is refused.
constexpr std::size_t kCutLength = 259;

}  // namespace

WinFrmZvrRows ZvrRowsInTarget(std::u16string_view text, std::u16string_view targetPath) {
  WinFrmZvrRows result;
  const std::u16string folder = ZvrBaseFolder(targetPath);
  for (const std::u16string& path : ZvrResourcePaths(text, folder)) {
    const bool inside = !folder.empty() && path.size() >= folder.size() &&
                        EqualIgnoringCase(std::u16string_view(path).substr(0, folder.size()), folder);
    if (path.find(u"..") != std::u16string::npos || !inside || path.size() >= kCutLength) {
      ++result.Refused;
      continue;
    }
    if (path.size() == folder.size())
      continue;
    result.Rows.push_back(path.substr(folder.size()));
  }
  return result;
}
