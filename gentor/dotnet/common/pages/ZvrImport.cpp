/*
 * Turns the text of a resource list into paths and sorts them into those new to an existing list
 * and those it already holds. The folder from ZvrBaseFolder completes relative lines, and
 * MergeIntoList reports the outcome without changing either input.
 */
#include "ZvrImport.h"

#include "PageText.h"
#include "TextCompare.h"

#include <unordered_map>

namespace {
constexpr size_t PathLimit = 259;
}

bool HasZvrExtension(std::u16string_view name) noexcept { return EndsWithIgnoringCase(name, u".zvr"); }

std::u16string ZvrBaseFolder(std::u16string_view targetPath) {
  const size_t slash = targetPath.rfind(u'\\');
  // The backslash stays, so a relative line can be appended directly: "c:\work\app.exe" gives
  // "c:\work\".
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
    // Steps over one character only; the LF of a CR LF pair then ends an empty line, which the
    // blank test drops.
    start = end + 1;
    if (IsBlankText(line) || line.find(u".zvl(") != std::u16string_view::npos)
      continue;
    std::u16string path = line.find(u':') != std::u16string_view::npos ? std::u16string(line)
                                                                        : std::u16string(baseFolder) + std::u16string(line);
    // Cut before merging, so long paths alike in their first 259 characters count as duplicates
    // there.
    if (path.size() > PathLimit)
      path.resize(PathLimit);
    paths.push_back(std::move(path));
  }
  return paths;
}

// One pass over the list and one over the batch, each text looked up by its key: a large .zvr
// no longer searches the whole list for each of its lines.
ZvrListMerge MergeIntoList(const std::vector<std::u16string>& listed, const std::vector<std::u16string>& paths) {
  std::unordered_map<std::u16string, size_t> positions;  // first entry of each key
  positions.reserve(listed.size() + paths.size());
  for (size_t i = 0; i < listed.size(); ++i)
    positions.emplace(LowerAscii(listed[i]), i);
  // Marks keys first met in the batch: they have no list position, so a repeat is neither added
  // again nor selected.
  constexpr size_t kAdded = static_cast<size_t>(-1);
  std::vector<bool> selected(listed.size(), false);
  ZvrListMerge merge;
  for (const std::u16string& path : paths) {
    const auto [at, fresh] = positions.emplace(LowerAscii(path), kAdded);
    if (fresh)
      merge.Added.push_back(path);
    else if (at->second != kAdded)
      selected[at->second] = true;
  }
  for (size_t i = 0; i < selected.size(); ++i)
    if (selected[i])
      merge.Selected.push_back(i);
  return merge;
}
