/*
 * Turns the lines of a resource text into paths, with the folder from ZvrBaseFolder put before the
 * relative ones.
 */
#include "ZvrImport.h"

#include "PageText.h"

namespace {
constexpr size_t PathLimit = 259;
}

bool HasZvrExtension(std::u16string_view name) noexcept { return EndsWithIgnoringCase(name, u".zvr"); }

// The last backslash stays so that a line can follow directly: "C:\zv\a.zvr" gives "C:\zv\".
std::u16string ZvrBaseFolder(std::u16string_view targetPath) {
  const size_t slash = targetPath.rfind(u'\\');
  return slash == std::u16string_view::npos ? std::u16string() : std::u16string(targetPath.substr(0, slash + 1));
}

std::vector<std::u16string> ZvrResourcePaths(std::u16string_view text, std::u16string_view baseFolder) {
  std::vector<std::u16string> paths;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos)
      end = text.size();
    const std::u16string_view line = text.substr(start, end - start);
    start = end + 1;
    // A CR LF pair yields an empty line between its two characters, dropped here.
    if (line.empty() || line.find(u".zvl(") != std::u16string_view::npos)
      continue;
    // A colon marks a full path; "img\x.png" becomes "C:\zv\img\x.png". Paths over the limit are
    // cut, not dropped.
    std::u16string path = line.find(u':') != std::u16string_view::npos ? std::u16string(line)
                                                                        : std::u16string(baseFolder) + std::u16string(line);
    if (path.size() > PathLimit)
      path.resize(PathLimit);
    paths.push_back(std::move(path));
  }
  return paths;
}
