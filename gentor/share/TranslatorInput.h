// What a .NET target hands genshared for the translator's two input files: the assembly
// information source and projectinfo.txt. Portable, so each target's choice of values is tested
// natively; TranslatorInputWriter.h has genshared write them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AssemblyInfoArguments {
  std::u16string ProductName, CompanyName, Description, Copyright;
  std::u16string AssemblyVersion, FileVersion, ProductVersion;  // "a.b.c.d"
  bool SignAssembly = false;
};

// The fields of genshared's project information record that the targets fill.
struct BuildFileSetValues {
  std::int32_t Kind = 0;  // 0 Web Forms, 1 desktop
  std::u16string Libraries, TargetBaseName;  // the library list; the desktop target: its name
  bool DebugBuild = false, EnableDebugSymbol = false, DashesInIdentifiers = false;
  std::u16string OutputFolder, ReferenceAssemblies, VirtualDirectoryName, Manifest;
  bool IsFullBuild = false;
  std::u16string StrongnameKeyfile;
  bool DelaySignOnly = false;
  std::u16string KeyContainerName, SecurityFile;
};

// Paths joined with ";", none after the last.
std::u16string JoinedPaths(const std::vector<std::u16string>& paths);
// Four version numbers as "a.b.c.d".
std::u16string VersionText(const std::int32_t (&numbers)[4]);
