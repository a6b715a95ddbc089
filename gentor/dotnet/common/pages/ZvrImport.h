// The resource paths a ZVR file lists, one per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when a chosen file may be read as a ZVR file: its name ends with ".zvr" in any case.
bool HasZvrExtension(std::u16string_view name) noexcept;

// The folder relative lines are taken in: `targetPath` cut after its last backslash (empty when
// it has none).
std::u16string ZvrBaseFolder(std::u16string_view targetPath);

// Splits the text at CR and LF (empty lines and lines of only blanks and tabs vanish); skips
// lines naming library objects (".zvl("); a line holding ":" is a full path, any other is
// appended to `baseFolder`. Paths longer than 259 characters are cut, as the list holds no more.
std::vector<std::u16string> ZvrResourcePaths(std::u16string_view text, std::u16string_view baseFolder);

// What a batch of paths does to a list that holds `listed`, texts compared ignoring the case of
// ASCII letters: the paths to append, each once and in batch order, and the positions of the
// entries the list held already that the batch names (each once, ascending), so that every
// path of the batch ends up selected.
struct ZvrListMerge {
  std::vector<std::u16string> Added;
  std::vector<size_t> Selected;
};
ZvrListMerge MergeIntoList(const std::vector<std::u16string>& listed, const std::vector<std::u16string>& paths);
