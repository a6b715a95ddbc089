// Whether a library's ZVD file must be built again.
#include "ZVLib.h"

#include "LibraryFiles.h"

#include <filesystem>

namespace {

constexpr std::size_t kLongestFileName = 259;

// "c:\app\lib.zvl" -> "lib.zvd": the file name with its last character replaced by 'd'.
std::u16string ZvdFileName(std::u16string_view zvlPath) {
  std::size_t slash = zvlPath.find_last_of(u"\\/");
  std::u16string name(slash == std::u16string_view::npos ? zvlPath : zvlPath.substr(slash + 1));
  if (!name.empty()) name.back() = u'd';
  return name;
}

}  // namespace

bool ZVLib::CheckChanged(std::u16string_view zvlPath, std::optional<std::u16string_view> zvdFolder) {
  // Every doubt means building again: that costs time, a stale ZVD file costs a wrong program.
  if (!zvdFolder || zvdFolder->empty()) return true;
  std::optional<FileTime> zvlWritten = zvlib::LastWriteTime(zvlPath);
  if (!zvlWritten) return true;

  std::u16string zvdName = ZvdFileName(zvlPath);
  if (zvdName.empty() || zvdName.size() > kLongestFileName) return true;
  std::u16string zvdPath(*zvdFolder);
  zvdPath += static_cast<char16_t>(std::filesystem::path::preferred_separator);
  zvdPath += zvdName;
  std::optional<FileTime> zvdWritten = zvlib::LastWriteTime(zvdPath);
  if (!zvdWritten) return true;

  // Only data objects, pipelines and queries go into a ZVD file: other changes keep it.
  if (*zvlWritten > *zvdWritten) return ZVLib(zvlPath).IsChangedSince(*zvdWritten);
  return false;
}
