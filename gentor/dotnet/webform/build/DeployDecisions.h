// The decisions a Web Forms deployment takes before it builds: whether the output folder of an
// earlier build may be reused (the release that made it, the signing settings), and whether a
// post-build command may take a macro's value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The release label of this deliverable, written to the version file of each configuration
// after a successful deployment.
constexpr const char* kReleaseLabel = "Zolvar 17.0 Web Forms target Build 1001";

// True when the version file's first line names the same release as `label`: both are compared
// up to their first "Build", so builds of one release accept each other's output.
bool SameRelease(std::string_view versionLine, std::string_view label);

// The signing settings of a build.
struct SigningSettings {
  std::int32_t SignAssembly = 0;
  std::u16string StrongnameKeyfile;
  std::int32_t DelaySignOnly = 0;
  std::u16string KeyContainerName;
};

// True when an assembly built with `recorded` cannot be reused for `current`: signing switched,
// another key container, another key file (when the record used none), delay signing switched.
bool SigningChanged(const SigningSettings& current, const SigningSettings& recorded);

// The value of a macro that stands outside double quotes in the command line and holds a
// character the command interpreter acts on (& | < > ^ %); empty when every use is safe.
std::u16string UnsafeMacroUse(std::u16string_view commandLine, std::u16string_view name, std::u16string_view value);

// True when an incremental debug build, not already made a full one, follows a recorded
// deployment whose debug-symbol setting differs: the user is asked whether to build in full.
bool AsksDebugSymbolQuestion(bool debugBuild, bool fullBuild, bool forced, bool recorded, std::int32_t enableDebugSymbol,
                             std::int32_t recordedEnableDebugSymbol) noexcept;

// True when there is no recorded deployment or it was made with another DebugBuild value: the
// deployed assemblies are then replaced whole.
bool ConfigurationChanged(bool recorded, std::int32_t debugBuild, std::int32_t recordedDebugBuild) noexcept;
