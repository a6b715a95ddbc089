// The record of a Web Forms project's last successful deployment: what the deployed-information
// file (`_build\Deploy\<project>.xml`, UTF-8) holds, its writer and its reader. The generator
// keeps one record; every read makes a fresh one. Portable: the generator gathers the file
// times and writes the text through a temporary file beside the record (DeployRecord.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Calendar fields of a UTC time, to the second (a Windows SYSTEMTIME without day of week and
// milliseconds). All zero: no time.
struct RecordTime {
  std::uint16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

struct DeployedFile {
  std::u16string FileName;
  RecordTime ModifyTime;
};
using DeployedFileList = std::vector<DeployedFile>;

struct RecordConfigItem {
  std::u16string Key;
  std::u16string Value;
};

struct WebFormDeployedInfo {
  std::u16string ZVTargetFolder;
  std::u16string ZVTargetName;
  std::u16string WebAppName;
  std::u16string ZVDFileName;
  std::u16string OutputPath;  // the server name
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;
  std::int32_t FullBuild = 0;
  std::int32_t SignAssembly = 0;
  std::u16string StrongnameKeyfile;
  std::int32_t DelaySignOnly = 0;
  std::u16string KeyContainerName;
  RecordTime DeployTime;
  std::u16string ProductName;
  std::u16string CompanyName;
  std::u16string Description;
  std::u16string CopyRight;
  std::u16string AssemblyVersionString;
  std::u16string ProductVersionString;
  std::u16string FileVersionString;
  std::u16string RegistryFileName;
  RecordTime RegistryFileTime;
  std::vector<RecordConfigItem> Configuration;
  DeployedFileList ZVLibraryFiles;
  DeployedFileList LibList;
  DeployedFileList Win32LibraryFiles;
  DeployedFileList ResourceFiles;
  DeployedFileList ReferenceAssemblyFiles;
  std::int32_t Valid = 0;  // 1 after a complete read
};

// What one deployment records, gathered from the settings when it succeeded. A file time that
// could not be read is recorded as zero.
struct DeploymentSnapshot {
  std::u16string ProjectName;
  std::u16string TargetFolder;
  std::u16string TargetName;
  std::u16string WebAppName;
  std::u16string ServerName;
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;
  std::int32_t FullBuild = 0;
  RecordTime DeployTime;
  DeployedFileList LibList;
  DeployedFileList ResourceFiles;
  DeployedFileList ReferenceAssemblyFiles;
  DeployedFileList ZVLibraryFiles;
  DeployedFileList Win32LibraryFiles;
  DeployedFileList JavaScriptFiles;
  // ProductName, Description, CopyRight, CompanyName, ProductVersionString, FileVersionString.
  std::u16string VersionTexts[6];
  std::int32_t AssemblyVersion[4] = {};
  std::vector<RecordConfigItem> Configuration;
  DeployedFile RegistryFile;
  std::int32_t SignAssembly = 0;
  std::u16string StrongnameKeyfile;  // combined with the target folder
  std::int32_t DelaySignOnly = 0;
  std::u16string KeyContainerName;
};

// "<folder>_build\Deploy\<project>.xml"; empty when the folder is empty or not an absolute path
// (a drive letter and a backslash, or a UNC name), so nothing is written beside the current folder.
std::u16string DeployedInfoPath(std::u16string_view projectFolder, std::u16string_view projectName);

// The library paths of a ";"-separated list, empty pieces skipped.
std::vector<std::u16string> SplitLibraryList(std::u16string_view list);

// 0 when year, month, day, hour, minute and second are equal, else 1.
bool DeployTimeDiffers(const RecordTime& a, const RecordTime& b) noexcept;

// The record's document: UTF-8, declaration version "1.0", encoding "UTF-8", standalone "yes".
std::string WriteDeployedInfoText(const DeploymentSnapshot& snapshot);

// Reads a document into `info` (a fresh record); true when it parsed and has a root element,
// and then Valid is 1. Sections and elements are found by name ignoring case, in any order.
bool ReadDeployedInfoText(std::string_view utf8, WebFormDeployedInfo& info);
