// The .NET Windows Forms generator: the framework object with the desktop settings, the record
// of the last deployment, and the operations that make the desktop target.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "common/build/RunLimits.h"
#include "record/WinFrmDeployedInfo.h"
#include "settings/WinFrmProjectSettings.h"
#include "ZVIGeneratorBaseImpl.h"

class WinFrmPublishPage;

class ZVIWinFrmGeneratorImpl final : public ZVIGeneratorBaseImpl {
public:
  WinFrmProjectSettings Settings;
  WinFrmDeployedInfo* DeployedInfo = nullptr;  // host heap; none before a deployment was recorded
  volatile std::uint8_t PublishCancel = 0;
  WinFrmPublishPage* PublishPage = nullptr;   // the Publish page while it exists
  std::uint8_t GenerateZvd = 0;
  std::uint8_t DoNotAskAgain = 0;
  std::u16string ProjectChanges;
  std::uint8_t RunAfterDeploy = 0;
  std::uint64_t RunStart = 0;  // the current build's start (a file time): its outputs are newer

  explicit ZVIWinFrmGeneratorImpl(ZVSTATUS* status);

  // Framework slots 23 to 34.
  ZVSTATUS ZV_STDCALL DoDeploy(ZVIGeneratorBaseImpl* generator) override;
  void ZV_STDCALL ReportBuildLog() override;
  void ZV_STDCALL GetDeployLogPath(CZV_String* path) override;
  ZVMacroPair* ZV_STDCALL ExpandMacros(std::int32_t* count) override;
  void ZV_STDCALL Destroy(std::uint32_t flags) override;
  std::int32_t ZV_STDCALL ValidateProperties() override;
  ZVSTATUS ZV_STDCALL RunApplication(ZVHWND owner, void* settings) override;
  void* ZV_STDCALL GetProperties() override;
  ZVGBaseProperties* ZV_STDCALL CreatePropertySheet() override;

  // ZVIGenerator.
  ZVSTATUS ZV_STDCALL LoadProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL SaveProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL GetStatusReport(ZVIString** report) override;
  ZVSTATUS ZV_STDCALL EditProperties() override;

  // ZVIGeneratorDef.
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) override;
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) override;

  // ZVIGeneratorRunProject.
  ZVSTATUS ZV_STDCALL RunProject() override;
  ZVSTATUS ZV_STDCALL Publish() override;
  ZVSTATUS ZV_STDCALL GetCanPublish(std::uint8_t* canPublish) override;

  // The deployed executable: OutputPath "\" ExeFileName.
  std::u16string GetExecutablePath() const;
  // The file in which the build lists the OLE DLLs it made.
  std::u16string GetOleDllListPath() const;
  // The record of the last deployment: the target path, "_build\Deploy\", the project name, ".xml".
  std::u16string GetDeployedInfoPath() const;
  // The run settings as the settings imply them; the arguments become empty unless kept.
  void DeriveRunSettings(bool keepArguments = false);
  void SetPublishPage(WinFrmPublishPage* page) { PublishPage = page; }
  // The project's name; the empty text while it is not known.
  std::u16string ProjectNameText() const;
  // The target path + "_build".
  std::u16string BuildFolder() const;

  // The settings check before a build (every problem reported).
  bool CheckSettings();
  // The longest paths a run will make (build folder, output folder, the list beside the target).
  std::vector<PlannedPath> PlannedRunPaths() const;
  bool RemoveOldExecutable(std::u16string& reason);
  void ReportDeployError(const std::u16string& text);

  // The build's copy steps; each reports its own failures, none stops the build but a copy tool
  // that died.
  bool RunCopyCommand(const std::u16string& arguments);
  bool CopyToolDied = false;  // a copy of this run ended by the copy tool dying
  bool CopySourceFiles(const std::u16string& source, const std::u16string& destination, bool clean);
  bool CopyBuildOutput();
  bool CopyWin32Dlls();
  bool CopyReferencedAssemblies();
  bool CopyResourceFiles();

  // The end of a build: the record, the ZVD files, and the clean-up after a failed run.
  bool WriteDeployedInfo();
  bool GenerateZvdFiles(const std::u16string& zvdFolder);
  void RemoveDeployedFiles();

  // Before a run: whether the deployment is out of date (with its explanation), and the prompt
  // that offers to redeploy (IDYES redeploy, IDNO run what is deployed, IDCANCEL stop).
  bool CheckOutOfDate(std::u16string& changes);
  int PromptRedeploy();
  // The host stub beside the executable, its configuration rewritten; answers the stub's path.
  std::u16string PrepareRunHost(const std::u16string& executable, const std::u16string& startIn);

private:
  ~ZVIWinFrmGeneratorImpl();
  ZVSTATUS LoadSettings(ZVIGeneratorStream* stream);
  ZVSTATUS SaveSettings(ZVIGeneratorStream* stream);
  void ReplaceDeployedInfo();
  bool Build();
  bool FinishSuccessfulBuild(const std::u16string& build, const std::u16string& kept, const std::u16string& zvd);
  void CopyFileList(const std::vector<std::u16string>& files, const char16_t* heading, const char16_t* lockedWarning,
                    const char16_t* otherWarning, bool skipFolders);
  std::u16string TargetLibraryListText();
  bool RedeployIfAsked(int answer);
  void ShowRunError(const std::u16string& text);
  void PublishProject();
  template <typename T>
  friend void DestroyHostObject(T*, unsigned) noexcept;
};
