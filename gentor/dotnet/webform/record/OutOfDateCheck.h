// The comparison of a Web Forms project with the record of its last deployment, group by group:
// build mode, address, library count, listed files, content, then the libraries' objects. The
// first group that differs answers and names its changes; later groups are not looked at.
// A listed file whose time cannot be read now counts as changed (no undefined time decides).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WebFormDeployedInfo.h"

// Answers of the check.
enum class OutOfDate : std::int32_t {
  NoRecord = -1,
  Current = 0,
  BuildMode = 1,
  Address = 2,
  Libraries = 3,
  Files = 4,
  Content = 6,
};

constexpr const char16_t* kNoDeployedInfoText = u"Found errors while reading deployed information.";

// The project as it stands, gathered from the settings and the IDE.
struct ProjectState {
  std::int32_t EnableDebugSymbol = 1;
  std::int32_t DebugBuild = 1;
  std::int32_t FullBuild = 0;
  std::u16string WebAppName;
  std::u16string ServerName;
  std::vector<std::u16string> Libraries;  // the target's library list, in order
  std::u16string ApplicationLibrary;      // the library that holds the application object
  std::vector<std::u16string> ZVLibraryFiles;
  std::vector<std::u16string> Win32DllFiles;
  std::vector<std::u16string> AssemblyFiles;
  std::vector<std::u16string> ResourceFiles;
  // ProductVersionString, FileVersionString, the assembly version text, CompanyName, Copyright,
  // Description, ProductName: compared with the record in this order.
  std::u16string VersionTexts[7];
  std::u16string RegistryFilename;
  std::vector<RecordConfigItem> Configuration;
};

// What the check asks of the file system and the libraries.
class ProjectFiles {
public:
  virtual ~ProjectFiles() = default;
  // The file's (or, for a path ending in a backslash, the folder's) last-write time; none when
  // it cannot be read.
  virtual std::optional<RecordTime> WriteTime(const std::u16string& path) = 0;
  virtual bool IsFolder(const std::u16string& path) = 0;
  virtual bool Exists(const std::u16string& path) = 0;
  // Whether two paths name the same file.
  virtual bool SamePath(const std::u16string& a, const std::u16string& b) = 0;
};

// The group of the first change, its lines appended to "Project Changes: " in `text`.
OutOfDate CompareWithRecord(const WebFormDeployedInfo& record, const ProjectState& project, ProjectFiles& files,
                            std::u16string& text);

// Whether anything of the library was saved after `since`: an object of the kinds the library
// reader lists (the application object only in the application's library), or, for a library
// the project also deploys as a ZVD file, a data object. A library that cannot be read answers
// false.
bool LibrarySavedSince(const std::u16string& path, const RecordTime& since, bool isApplication, bool alsoData);
