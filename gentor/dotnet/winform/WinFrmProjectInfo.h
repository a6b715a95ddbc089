// The two files a desktop build writes for the translator before the build script runs:
// AssemblyInfo.cs (the assembly's attributes) and projectinfo.txt (one "Key=Value" line each).
#pragma once

#include <string>

struct WinFrmProjectSettings;

struct WinFrmProjectInfo {
  std::u16string ApplicationName;  // the target's name: the translator names the program after it
  std::u16string BuildFolder;
  bool DashesInIdentifiers = false;
  bool FullBuild = false;
};

std::u16string AssemblyInfoText(const WinFrmProjectSettings& settings);
std::u16string ProjectInfoText(const WinFrmProjectSettings& settings, const WinFrmProjectInfo& info);
