// What the last deployment of a desktop project recorded, and its XML file: the build's names
// and flags, the deployment time, and the files it took with their last write times (UTC).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DeployedInfoXml.h"
#include "settings/XmlTree.h"

struct WinFrmProjectSettings;
class WinFrmEnvironment;

// Files with their modification times, in list order.
struct WinFrmFileList {
  std::vector<std::u16string> FileNames;
  std::vector<ZVSystemTime> ModifyTimes;

  std::size_t Count() const noexcept { return FileNames.size(); }
};

struct WinFrmDeployedInfo {
  std::u16string ZVTargetFolder, ZVTargetName, ExeFileName, ZVDFileName, OutputPath;
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;
  std::int32_t FullBuild = 0;
  std::uint8_t SignAssembly = 0;
  std::u16string StrongnameKeyfile;
  std::uint8_t DelaySignOnly = 0;
  std::u16string KeyContainerName;
  ZVSystemTime DeployTime{};
  std::u16string ProductName, CompanyName, Description, CopyRight, AssemblyVersionString, ProductVersionString,
      FileVersionString;
  WinFrmFileList ZVLibraryFiles, LibList, Win32LibraryFiles, ResourceFiles, ReferenceAssemblyFiles;
  std::int32_t Loaded = 0;  // 1 after a successful read
};

// The file's text (declared UTF-8, standalone): the settings as they are in memory, the target's
// library list (entries separated by ";"), `deployTime` (UTC), and each listed file's last write
// time (zero when it cannot be opened).
std::u16string WriteDeployedInfoXml(const WinFrmProjectSettings& settings, std::u16string_view libraryList,
                                    const ZVSystemTime& deployTime, const WinFrmEnvironment& environment);

// Fills a fresh record from the file's text; false when the text is not a well-formed document.
bool ReadDeployedInfoXml(std::u16string_view text, WinFrmDeployedInfo& info, const WinFrmEnvironment& environment);

// The file item form: FileName and ModifyTime, exactly one of each. False for anything else.
bool ReadFileItem(const XmlElement& item, std::u16string& fileName, ZVSystemTime& time);
