// Whether a desktop build is full or incremental. A run is full when FullBuild is set or the
// decision forces it: a new configuration folder, a missing program, a changed debug-symbol
// setting (when the user agrees), changed sign settings, or missing kept sources of a debug build.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct WinFrmProjectSettings;
struct WinFrmDeployedInfo;

struct WinFrmBuildFacts {
  bool ConfigurationFolderNew = false;  // created by this run
  bool ProgramExists = true;            // the configuration folder holds the target's program
  bool KeptSourcesExist = true;         // the kept-sources folder of debug builds
  const WinFrmDeployedInfo* Recorded = nullptr;  // the last deployment, when one was read
  // Asked when the debug-symbol setting changed: true for a full build.
  std::function<bool()> AskFullBuildForDebugSymbols;
};

struct WinFrmBuildDecision {
  bool ForceFull = false;
  bool SignChanged = false;        // announce that the sign settings force a full build
  bool RestoreKeptSources = false; // copy the kept sources back before the build
  bool Full(const WinFrmProjectSettings& settings) const;
};

WinFrmBuildDecision DecideBuild(const WinFrmProjectSettings& settings, const WinFrmBuildFacts& facts);

// Whether a successful build readies the output folder for a full build: when the decision
// forced a full build, or the last recorded deployment was of the other configuration (debug or
// release). A full build chosen through FullBuild alone does not.
bool ReadiesOutputFolder(const WinFrmProjectSettings& settings, const WinFrmBuildDecision& decision,
                         const WinFrmDeployedInfo* recorded);
