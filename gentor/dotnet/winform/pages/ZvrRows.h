// The rows a resource list file (.zvr) adds to the Resource Files page: the listed paths that lie
// inside the target folder, relative to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct WinFrmZvrRows {
  std::vector<std::u16string> Rows;  // relative to the target folder; a folder ends with "\"
  int Refused = 0;                   // lines outside the folder, with "..", or too long
};

// `targetPath` is the path of the target's file; its folder is the part up to its last backslash.
WinFrmZvrRows ZvrRowsInTarget(std::u16string_view text, std::u16string_view targetPath);
