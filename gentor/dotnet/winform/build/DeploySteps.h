// The file work of a desktop deployment as data: the folders to create, the cmd.exe argument
// texts of the copies, the names checked before a build, and the files removed after a failed
// run. The Windows side carries it out (DeploySteps.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WinFrmProjectSettings;

// The prefixes of a folder path that CreateNestedFolder creates, shortest first. A network path
// starts after its server name; a drive path after "X:\".
std::vector<std::u16string> NestedFolderPrefixes(const std::u16string& path);

// xcopy's parameters "<switches> "<source>" "<destination>"", for xcopy itself: no command
// interpreter reads it, so no character of a path ("%", "^", "&", "!", parentheses) changes the
// command.
std::u16string XcopyArguments(const std::u16string& switches, const std::u16string& source,
                              const std::u16string& destination);

// The part of a path from its last backslash on (the backslash included), or a backslash and
// the whole path when it has none.
std::u16string BackslashFileName(const std::u16string& path);
// A library's ZVD file name: its file name with the last character made "d".
std::u16string ZvdFileName(const std::u16string& libraryPath);

// Whether a name may enter a command line or batch text: no quotation mark or control character
// (a batch doubles "%"; the copies run xcopy without a command interpreter).
bool IsSafeName(const std::u16string& name) noexcept;
// Whether ExeFileName is a bare file name (no folder, no drive).
bool IsBareFileName(const std::u16string& name) noexcept;
// Whether ExeFileName ends in ".exe" (any case) after at least one other character.
bool HasExeExtension(const std::u16string& name) noexcept;
// Whether a relative path stays inside its folder (no "..", no absolute path).
bool StaysInside(const std::u16string& relative) noexcept;

// The files removed from the output path after a failed or cancelled deployment, in order.
std::vector<std::u16string> DeployedFilesToRemove(const WinFrmProjectSettings& settings, bool sameFolder);

// The 24 run-time files a deployment brings into the output path.
extern const char16_t* const kRuntimeFiles[24];
