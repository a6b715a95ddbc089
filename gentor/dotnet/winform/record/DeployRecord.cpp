// The end of a desktop deployment: the record of what was deployed, the ZVD files, and after a
// failed or cancelled run the removal of what a deployment puts into the output path.
#include <windows.h>

#include <vector>

#include "DeployedInfoFile.h"
#include "HostObject.h"
#include "TextCompare.h"
#include "build/DeploySteps.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostdev.h"
#include "host/hostshared.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

std::u16string ZVIWinFrmGeneratorImpl::TargetLibraryListText() {
  if (!Session)
    return {};
  void* owner = Session->Project ? Session->Project->LibraryListOwner : nullptr;
  const char16_t* list = ZVDevGetLibraryList(Session, owner, Session->Project);
  std::u16string text = list ? list : u"";
  if (list)
    ZVPoolFree(Session->Pool, list);
  return text;
}

bool ZVIWinFrmGeneratorImpl::WriteDeployedInfo() {
  // The record is written last of a deployment's files, to a new file moved into place.
  std::u16string path = GetDeployedInfoPath();
  WriteDeployedInfoFile(path, Settings, TargetLibraryListText());
  ReplaceDeployedInfo();
  return true;
}

bool ZVIWinFrmGeneratorImpl::GenerateZvdFiles(const std::u16string& zvdFolder) {
  const WinFrmProjectSettings& s = Settings;
  if (zvdFolder.empty())
    return false;
  if (s.ZVLibraryFiles.empty() || GenerateZvd != 1)
    return true;
  WriteOutput(u"" WINFRM_TEXT_GENERATING_ZVD);
  std::vector<CZV_String> libraries;
  for (const std::u16string& library : s.ZVLibraryFiles)
    libraries.emplace_back(library.c_str());
  if (!BuildZvdFiles(static_cast<std::int32_t>(libraries.size()), libraries.data(), zvdFolder.c_str(), s.FullBuild == 0))
    return false;
  WriteOutput((u"" WINFRM_TEXT_COPYING_ZVD + s.OutputPath).c_str());
  for (const std::u16string& library : s.ZVLibraryFiles) {
    std::u16string name = ZvdFileName(library);
    std::u16string source = zvdFolder + u"\\" + name;
    std::u16string destination = s.OutputPath + u"\\" + name;
    if (!EqualIgnoringCase(source, destination) && ZVGenFileExists(source.c_str()))
      CopyFileW(zv::wstring(source).c_str(), zv::wstring(destination).c_str(), FALSE);
  }
  return true;
}

void ZVIWinFrmGeneratorImpl::RemoveDeployedFiles() {
  bool sameFolder = EqualIgnoringCase(Settings.OutputPath, Settings.ZVTargetFolder);
  for (const std::u16string& file : DeployedFilesToRemove(Settings, sameFolder))
    DeleteFileW(zv::wstring(file).c_str());
}

void ZVIWinFrmGeneratorImpl::ReportBuildLog() {
  zv::BarrierVoid([&] {
    if (!DeploySucceeded)
      RemoveDeployedFiles();
    else if (RunAfterDeploy == 1)
      ShowMessages();
  });
}
