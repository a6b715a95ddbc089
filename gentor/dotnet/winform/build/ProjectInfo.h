// What a desktop build hands genshared for the translator's two input files, AssemblyInfo.cs
// (the assembly's attributes) and projectinfo.txt; genshared writes both (TranslatorInputWriter.h).
#pragma once

#include <string>

#include "TranslatorInput.h"

struct WinFrmProjectSettings;

struct WinFrmProjectInfo {
  std::u16string ApplicationName;  // the target's name: the translator names the program after it
  std::u16string BuildFolder;
  bool DashesInIdentifiers = false;
  bool FullBuild = false;
};

AssemblyInfoArguments WinFrmAssemblyInfo(const WinFrmProjectSettings& settings);
BuildFileSetValues WinFrmBuildFileSet(const WinFrmProjectSettings& settings, const WinFrmProjectInfo& info);
