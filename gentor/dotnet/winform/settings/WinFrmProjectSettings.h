// Every project setting of the .NET Windows Forms target. One record is embedded in the desktop
// generator; it is stored as the PublishProperty XML (SettingsXml.h), the property pages
// edit it in place, and the build, publishing and running read it. Fields are named after their
// XML elements. Texts are UTF-16 strings (an empty text and no text are the same); lists are
// vectors owned by the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WinFrmVersion.h"

struct ZVSession;

struct WinFrmFtpSite {
  std::u16string Server = u"ftp://";
  std::int32_t Port = 21;
  std::u16string Directory;
  std::u16string UserName;
  std::u16string Password;  // plain text in memory only
  // Stored cipher text that could not be decrypted here (another user, another machine): kept
  // aside and written back unchanged while no new password is set; never used as the password.
  std::u16string PasswordKeptAside;
  std::uint8_t Anonymous = 0;
  std::uint8_t PassiveMode = 0;
};

struct WinFrmCertificate {
  std::u16string HashCode, IssueBy, IssueTo, ValidFrom, ValidTo, KeyUsages;
};

struct WinFrmPrerequisite {
  std::u16string FolderName;  // package folder of a bootstrapper prerequisite
  std::u16string Description;
  std::uint8_t bIsOverWrite = 0;
};

struct WinFrmPermission {
  std::u16string PermissionName;
  std::u16string PermissionDetail;  // the permission's XML text
};

// Publish file types of a resource entry, with the names the pages show.
enum class WinFrmFileStatus : std::int32_t { Include = 0, DataFile = 1 };

struct WinFrmResourceFile {
  std::u16string FileName;     // relative to ZVTargetFolder; a folder ends with a backslash
  std::int32_t Recursive = 0;  // 1: the folder with its subfolders
  std::int32_t Status = 0;     // WinFrmFileStatus
};

// Where a publication goes (PublishLocationMode) and where it is installed from
// (InstallLocationMode); any other value of the first means a folder, of the second a CD-ROM.
enum WinFrmPublishMode : std::int32_t { WinFrmPublishWebSite = 0, WinFrmPublishFtp = 1, WinFrmPublishFolder = 2 };
enum WinFrmInstallMode : std::int32_t { WinFrmInstallWebSite = 0, WinFrmInstallFilePath = 1, WinFrmInstallMedia = 2 };

// The default interval between update checks, in seconds.
constexpr std::int32_t kWinFrmDefaultUpdateInterval = 3600;

class WinFrmEnvironment;

struct WinFrmProjectSettings {
  // `folderText` is the current target's folder as the framework reports it (ending in a
  // backslash, or empty); `targetName` the current target's name.
  WinFrmProjectSettings(const std::u16string& folderText, const std::u16string& targetName,
                        const WinFrmEnvironment& environment);

  ZVSession* Session = nullptr;  // not stored
  std::int32_t FullBuild = 0;
  std::u16string TargetName;     // not stored
  std::uint8_t EnableSmartClient = 0;
  std::u16string ZVTargetFolder;
  std::u16string ZVTargetName;
  std::u16string ExeFileName;
  std::u16string ZVDFileName;
  std::u16string ProductName;
  std::u16string CompanyName;
  std::u16string Description;
  std::u16string CopyRight;
  WinFrmVersion ProductVersion;
  WinFrmVersion AssemblyVersion;
  WinFrmVersion FileVersion;
  std::uint8_t AssemblyVersionAsProduct = 1;
  std::uint8_t FileVersionAsProduct = 1;
  std::uint8_t NoPromptForRebuild = 0;
  std::u16string OutputPath;
  std::u16string ProductVersionString = u"1.0.0.1";
  std::u16string FileVersionString = u"1.0.0.1";
  std::u16string PublishWebSite;
  std::u16string PublishFilePath;
  WinFrmFtpSite PublishFtpSite;
  std::int32_t PublishLocationMode = WinFrmPublishWebSite;
  WinFrmVersion PublishVersion;
  WinFrmVersion LastPublishedVersion{0, 0, 0, 0};
  std::uint8_t PublishVersionAutoIncrement = 1;
  std::uint8_t GeneratePublishPage = 1;
  std::u16string PublishPageName = u"publish.htm";
  std::uint8_t OpenPublishPage = 1;
  std::u16string PublishDescription;
  std::u16string CertificateFileName;
  WinFrmCertificate Certificate;
  std::uint8_t SignManifests = 0;
  std::int32_t InstallLocationMode = WinFrmInstallWebSite;
  std::u16string InstallWebSite;
  std::u16string InstallFilePath;
  std::uint8_t IsOnlineOnly = 0;
  std::uint8_t UpdateFromWebSite = 1;
  std::u16string UpdateWebSite;
  std::u16string UpdateUNCPath;
  std::int32_t UpdateMode = 1;
  std::uint8_t UpdateEverytime = 1;
  std::int32_t UpdateFrequencyCount = 1;
  std::u16string UpdateFrequencyUnit = u"days";
  std::uint8_t NeedUpdateMinVersion = 0;
  WinFrmVersion UpdateMinVersion;
  std::uint8_t ShowIcon = 1;
  std::u16string IconFileName;
  std::u16string BackgroundFileName;
  std::u16string WindowTitle;
  std::uint8_t UseDefaultIcon = 1;
  std::uint8_t UseDefaultBackgroundFile = 1;
  std::vector<std::u16string> ZVLibraryFiles;
  std::vector<std::u16string> Win32LibraryFiles;
  std::vector<WinFrmResourceFile> ResourceFiles;
  std::vector<std::u16string> ReferenceAssemblyFiles;
  std::vector<WinFrmPrerequisite> Prerequisites;
  std::vector<std::u16string> PostBuildCmdLines;
  std::vector<std::u16string> PostBuildRCmdLines;
  std::int32_t SecurityTypeID = 0;  // 0 full trust, 1 local intranet, 2 internet, 3 custom
  std::vector<WinFrmPermission> CustomPermissions;
  std::uint8_t SignAssembly = 0;
  std::u16string StrongnameKeyfile;
  std::uint8_t DelaySignOnly = 0;
  std::u16string KeyContainerName;
  std::u16string ExecutionLevel = u"asInvoker";
  std::uint8_t UIAccess = 0;
  std::int32_t CreateManifest = 0;  // 0 none, 1 embedded, 2 external
  std::uint8_t NotifyPageVisible = 0;  // working flag of the pages; not stored
  std::int32_t DebugBuild = 1;
  std::int32_t EnableDebugSymbol = 1;

  void ClearZVLibraryFiles() { ZVLibraryFiles.clear(); }
  void ClearWin32LibraryFiles() { Win32LibraryFiles.clear(); }
  void ClearResourceFiles() { ResourceFiles.clear(); }
  void ClearReferenceAssemblyFiles() { ReferenceAssemblyFiles.clear(); }
  void ClearPrerequisites() { Prerequisites.clear(); }
  void ClearPostBuildCmdLines() { PostBuildCmdLines.clear(); }
  void ClearPostBuildRCmdLines() { PostBuildRCmdLines.clear(); }

  // The location a publication goes to, by PublishLocationMode.
  std::u16string GetPublishLocation(const WinFrmEnvironment& environment) const;
  // The location end users install from, by InstallLocationMode (empty for a CD-ROM).
  std::u16string GetInstallLink() const;
  // The location updates come from.
  std::u16string GetUpdateLink() const { return UpdateFromWebSite ? UpdateWebSite : UpdateUNCPath; }
};

// The current target's name: the last folder of the target folder text.
std::u16string TargetNameOfFolder(const std::u16string& folderText);
// The target folder as the settings keep it: at most 259 characters, without one trailing backslash.
std::u16string SettingsTargetFolder(const std::u16string& folderText);
