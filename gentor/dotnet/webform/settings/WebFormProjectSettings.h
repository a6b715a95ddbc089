// Everything a Web Forms project remembers, embedded in the generator: loaded and saved through
// the project property stream, edited in place by the property pages, checked and copied by a
// deployment. Text fields are host strings (an empty holder reads as the empty text); lists are
// in the order the user gave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CZV_String.h"
#include "ConfigSetting.h"
#include "host/ZVSession.h"

struct CustomPermission {
  CZV_String Name;
  CZV_String PermissionXml;
  std::int32_t IsDefault = 0;
};

struct WebFormProjectSettings {
  explicit WebFormProjectSettings(ZVSession* session);
  // A copy is made only on purpose (the snapshot a load falls back to); a move allocates
  // nothing, so the fall-back succeeds when memory has run out.
  explicit WebFormProjectSettings(const WebFormProjectSettings&) = default;
  WebFormProjectSettings& operator=(const WebFormProjectSettings&) = delete;
  WebFormProjectSettings(WebFormProjectSettings&&) = default;
  WebFormProjectSettings& operator=(WebFormProjectSettings&&) = default;

  ZVSession* Session;
  CZV_String VirtualDirectoryName;
  CZV_String TargetName;
  std::int32_t IsFullBuild = 0;
  std::int32_t BuildSetupFile = 0;
  CZV_String SetupFileName;
  CZV_String ProjectNameCopy;
  std::vector<CZV_String> ResourceFiles;        // full paths; a folder ends in a backslash
  std::vector<CZV_String> ResourceTargetPaths;  // one per ResourceFiles entry
  std::vector<std::int32_t> ResourceAddSubfolders;  // one per entry; 1: a folder brings its subfolders
  std::vector<CZV_String> AssemblyFiles;
  std::vector<CZV_String> ZVLibraryFiles;
  std::vector<CZV_String> JavaScriptFiles;
  std::vector<CZV_String> Win32DllFiles;
  std::vector<CZV_String> PostBuildCmdLines;
  std::vector<CZV_String> PostBuildRCmdLines;
  CZV_String ServerName;
  CZV_String InitialCurrentDirectory;
  CZV_String CommandLineParameters;
  std::int32_t YieldTimeout = 10000;
  CZV_String TargetFolderString;
  std::int32_t UseIISDefaultDirectory = 1;
  CZV_String DeployDestination;
  std::int32_t RenderFileManagerIcon = 0;
  std::int32_t RenderMailManagerIcon = 0;
  std::int32_t WebWindowStyle = 0;
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;
  CZV_String RegistryFilename;
  ConfigSettingList ConfigSettings;
  CZV_String ProductName;
  CZV_String CompanyName;
  CZV_String Description;
  CZV_String Copyright;
  CZV_String ProductVersionString;
  CZV_String FileVersionString;
  std::int32_t AssemblyVersion[4] = {};
  std::int32_t ProductVersion[4] = {};
  std::int32_t FileVersion[4] = {};
  std::int32_t SignAssembly = 0;
  CZV_String StrongnameKeyfile;
  std::int32_t DelaySignOnly = 0;
  CZV_String KeyContainerName;
  std::int32_t SecurityType = 0;
  std::vector<CustomPermission> CustomSecurity;

  void ClearResourceFiles();
  void ClearAssemblyFiles() { AssemblyFiles.clear(); }
  void ClearZVLibraryFiles() { ZVLibraryFiles.clear(); }
  void ClearJavaScriptFiles() { JavaScriptFiles.clear(); }
  void ClearWin32DllFiles() { Win32DllFiles.clear(); }
  void ClearPostBuildCmdLines() { PostBuildCmdLines.clear(); }
  void ClearPostBuildRCmdLines() { PostBuildRCmdLines.clear(); }

  // "http://" server "/" application name.
  std::u16string ApplicationUrl() const;

  // Merges the stored "key:value" lines after the WebConfigSettings count into ConfigSettings:
  // system keys update their pair (ZVCurrentDir, ZVWebControlSource and hidden rows are
  // skipped), other keys are appended as user-defined settings. ZV_FAIL when the count line is
  // missing or a line lacks its colon or line end; pairs merged before stay merged.
  ZVSTATUS ReadWebConfigSettings(class PropertyReader& reader);
};
