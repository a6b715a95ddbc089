// The snapshot of a Web Forms project's settings that one deployment works from: made at the
// start of the run on the deploy worker, so nothing the user changes during the run reaches
// it, and destroyed when the run ends. Texts are host strings; each holds a reference of its
// own (a text the settings hold is shared, not copied).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CZV_String.h"
#include "ConfigSetting.h"
#include "host/ZVTypes.h"

class ZVIWebformGeneratorImpl;

struct WebFormDeployParameters {
  CZV_String LibraryList;
  CZV_String BuildFolder;
  CZV_String VirtualDirectoryName;
  std::int32_t IsFullBuild = 0;
  std::int32_t BuildSetupFile = 0;
  CZV_String ServerName;
  CZV_String SetupFileName;
  CZV_String DeployLogName;
  std::vector<CZV_String> ResourceFiles;
  std::vector<CZV_String> ResourceTargetPaths;  // each resource's path without a final backslash
  std::vector<std::int32_t> ResourceAddSubfolders;
  std::vector<CZV_String> AssemblyFiles;
  std::vector<CZV_String> ZVLibraryFiles;
  std::vector<CZV_String> JavaScriptFiles;
  std::vector<CZV_String> Win32DllFiles;
  CZV_String InitialCurrentDirectory;
  CZV_String CommandLineParameters;
  std::int32_t YieldTimeout = 0;
  std::int32_t RenderFileManagerIcon = 0;
  std::int32_t RenderMailManagerIcon = 0;
  std::int32_t WebWindowStyle = 0;
  CZV_String TargetBaseName;
  std::int32_t DashesInIdentifiers = 0;
  ZVHANDLE CancelEvent = nullptr;  // the run's, not owned
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;
  ConfigSettingList ConfigSettings;
  CZV_String ProductName, CompanyName, Description, Copyright, ProductVersionString, FileVersionString;
  std::int32_t AssemblyVersion[4] = {};
  std::int32_t ProductVersion[4] = {};
  std::int32_t FileVersion[4] = {};
  CZV_String RegistryFilePath;  // full path; empty text without a registry file
  std::int32_t SignAssembly = 0;
  CZV_String StrongnameKeyfile;
  std::int32_t DelaySignOnly = 0;
  CZV_String KeyContainerName;
  CZV_String PermissionSet;  // each custom permission followed by "\n", with custom security only
};

// The resource's target path: at most 259 characters of the path, without one final backslash.
std::u16string ResourceTargetPath(std::u16string_view path);
