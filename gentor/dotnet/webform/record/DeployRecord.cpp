// The generator's record of its last deployment: written after a deployment succeeded and read
// back at once, read when the project's properties are loaded. The file is written to a
// temporary file beside it and moved into place, so a failed write leaves the earlier record.
#include <windows.h>

#include "FileReplace.h"
#include "HostText.h"
#include "DeployRecordFile.h"
#include "FileTimes.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// A file whose time cannot be read gets a default RecordTime, so it still appears in the record
// with its path.
RecordTime timeOf(const std::u16string& path) { return FileWriteTime(path).value_or(RecordTime{}); }

DeployedFileList filesOf(const std::vector<std::u16string>& paths) {
  DeployedFileList files;
  for (const std::u16string& path : paths)
    files.push_back({path, timeOf(path)});
  return files;
}

// Only unpacks the paths; the overload above reads the times for both forms.
DeployedFileList filesOf(const std::vector<CZV_String>& holders) {
  std::vector<std::u16string> paths;
  for (const CZV_String& holder : holders)
    paths.emplace_back(TextOf(holder));
  return filesOf(paths);
}

// GetSystemTime gives UTC, the same basis as FileWriteTime, so the deployment time can be compared
// with the file times. Milliseconds are dropped.
RecordTime now() {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  RecordTime time;
  time.Year = t.wYear, time.Month = t.wMonth, time.Day = t.wDay;
  time.Hour = t.wHour, time.Minute = t.wMinute, time.Second = t.wSecond;
  return time;
}

// Appends to `bytes`, so the caller has to pass an empty string.
bool readWholeFile(const std::u16string& path, std::string& bytes) {
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  // A record is small; anything far larger is not one.
  constexpr size_t kLargest = 64u << 20;
  char buffer[16384];
  DWORD read = 0;
  bool ok = true;
  // Success with zero bytes is the end of the file, and a zero result is an error. A file of 40000
  // bytes arrives as 16384, 16384 and 7232 bytes, then 0. The size test stops an oversized file at
  // most one buffer past the limit.
  while ((ok = ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != 0) && read && bytes.size() <= kLargest)
    bytes.append(buffer, read);
  CloseHandle(file);
  // The loop also ends on an error or on too much data, so both are ruled out here. Exactly 64 MiB
  // is still accepted.
  return ok && bytes.size() <= kLargest;
}

bool writeWholeFile(const std::wstring& path, const std::string& bytes) {
  // TRUNCATE_EXISTING fails when there is no such file. That fits the caller, because
  // ReplaceFileContent has already created the temporary file.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // A short write counts as a failure, and the data is flushed before the caller moves the file
  // over the earlier record.
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  return ok;
}

}  // namespace

DeploymentSnapshot SnapshotOf(const WebFormProjectSettings& s, std::u16string_view libraryList) {
  DeploymentSnapshot d;
  d.ProjectName = TextOf(s.ProjectNameCopy);
  d.TargetFolder = TextOf(s.TargetFolderString);
  d.TargetName = TextOf(s.TargetName);
  d.WebAppName = TextOf(s.VirtualDirectoryName);
  d.ServerName = TextOf(s.ServerName);
  d.DebugBuild = s.DebugBuild;
  d.EnableDebugSymbol = s.EnableDebugSymbol;
  d.FullBuild = s.IsFullBuild;
  d.DeployTime = now();
  d.LibList = filesOf(SplitLibraryList(libraryList));
  d.ResourceFiles = filesOf(s.ResourceFiles);
  d.ReferenceAssemblyFiles = filesOf(s.AssemblyFiles);
  d.ZVLibraryFiles = filesOf(s.ZVLibraryFiles);
  d.Win32LibraryFiles = filesOf(s.Win32DllFiles);
  d.JavaScriptFiles = filesOf(s.JavaScriptFiles);
  // The position here is the index in the record's VersionTexts. CheckOutOfDate fills its own
  // seven texts in a different order, so indexes cannot be carried over from one to the other.
  const CZV_String* texts[6] = {&s.ProductName, &s.Description,          &s.Copyright,
                                &s.CompanyName, &s.ProductVersionString, &s.FileVersionString};
  for (int i = 0; i < 6; ++i)
    d.VersionTexts[i] = TextOf(*texts[i]);
  for (int i = 0; i < 4; ++i)
    d.AssemblyVersion[i] = s.AssemblyVersion[i];
  for (const ConfigSetting& setting : s.ConfigSettings)
    d.Configuration.push_back({TextOf(setting.Key), TextOf(setting.Value)});
  // Without a registry file the path is empty, FileWriteTime gives none, and the time stays at its
  // default.
  d.RegistryFile = {TextOf(s.RegistryFilename), timeOf(TextOf(s.RegistryFilename))};
  d.SignAssembly = s.SignAssembly;
  // The key file is recorded combined with the target folder, while the settings keep their own
  // text.
  d.StrongnameKeyfile = ZVGenCombinePath(TextOf(s.StrongnameKeyfile), TextOf(s.TargetFolderString));
  d.DelaySignOnly = s.DelaySignOnly;
  d.KeyContainerName = TextOf(s.KeyContainerName);
  return d;
}

bool WriteDeployedInfo(const std::u16string& path, const WebFormProjectSettings& settings,
                       std::u16string_view libraryList) {
  if (path.empty())
    return false;
  // The whole text is built before any file is touched, so the callback has nothing left to do but
  // write it.
  const std::string text = WriteDeployedInfoText(SnapshotOf(settings, libraryList));
  return ReplaceFileContent(zv::wstring(path),
                            [&text](const std::wstring& temporary) { return writeWholeFile(temporary, text); });
}

bool ReadDeployedInfo(const std::u16string& path, WebFormDeployedInfo& info) {
  std::string bytes;
  // Cleared first, so that an empty path or an unreadable file leaves `info` marked as not valid.
  info.Valid = 0;
  return !path.empty() && readWholeFile(path, bytes) && ReadDeployedInfoText(bytes, info);
}

std::u16string ZVIWebformGeneratorImpl::DeployedInfoFile() const {
  return DeployedInfoPath(ProjectFolder, TextOf(ProjectName));
}

bool ZVIWebformGeneratorImpl::SaveDeployedInfo() {
  // The target's list is split while writing; the generator's own text stays as it is.
  const std::u16string libraries = TextOf(TargetLibraryList);
  const bool written = WriteDeployedInfo(DeployedInfoFile(), Settings, libraries);
  // Runs after a failed write as well; the object in memory then reflects the earlier record still
  // on disk. The returned value speaks only for the write, not for this reading.
  ReloadDeployedInfo();
  return written;
}

bool ZVIWebformGeneratorImpl::ReloadDeployedInfo() {
  // The old object is freed even if the reading then fails, so pointers to it must not be kept.
  // Afterwards DeployedInfo is not null, and its Valid field tells whether it holds a record.
  delete DeployedInfo;
  DeployedInfo = new WebFormDeployedInfo();
  return ReadDeployedInfo(DeployedInfoFile(), *DeployedInfo);
}

void ZVIWebformGeneratorImpl::LoadDeployedInfo() {
  const std::u16string path = DeployedInfoFile();
  // With no file on disk, DeployedInfo keeps whatever it had.
  if (!path.empty() && ZVGenFileExists(path.c_str()))
    ReloadDeployedInfo();
}

void ZVIWebformGeneratorImpl::DropDeployedInfo() {
  delete DeployedInfo;
  // The null makes the next CheckOutOfDate read the file again instead of using a freed object.
  DeployedInfo = nullptr;
}
