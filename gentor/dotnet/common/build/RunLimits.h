// What a deployment of either .NET target checks before anything runs, and how it judges a tool
// that died: the batches, cmd, xcopy and the tools they start take paths of at most MAX_PATH less
// its terminating null, and a folder made by "mkdir" or CreateDirectory leaves room for an 8.3 file
// name in it. A path past that makes cmd print "File name is too long." and go on, or a tool make
// a folder of another name; so the run's longest paths are worked out first and a folder they
// cannot fit in refuses the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kLongestToolPath = 259;    // MAX_PATH without its null
inline constexpr std::size_t kLongestToolFolder = 247;  // MAX_PATH - 12 without its null

// A path the run makes: `Inside` below `Folder` (relative, without a leading backslash; a final
// backslash marks a folder).
struct PlannedPath {
  std::u16string Folder;
  std::u16string Inside;
};

// The first planned path that the tools cannot take, whole; empty when every one fits.
std::u16string FirstPathTooLong(const std::vector<PlannedPath>& planned);

// The folder of that path (the one the user can move), for the refusal.
std::u16string FolderOfPathTooLong(const std::vector<PlannedPath>& planned);

// The refusal of a run whose paths in `folder` would pass the limit; `path` is the longest.
std::u16string PathTooLongText(std::u16string_view folder, std::u16string_view path);

// Whether a process's exit code says it died (an NTSTATUS error code, 0xC0000000 to 0xCFFFFFFF:
// an access violation, a stack overflow) rather than ended with a code of its own (-1 is one).
constexpr bool IsCrashExitCode(std::uint32_t code) noexcept { return code >= 0xC0000000u && code <= 0xCFFFFFFFu; }

// The error of a run ended by `program` dying with `code`.
std::u16string CrashExitText(std::u16string_view program, std::uint32_t code);

// The error of a batch that stopped because a program it ran died (its level was negative).
std::u16string ScriptToolDiedText(std::u16string_view batch, std::u16string_view log);
