// The ASP.NET Web Forms generator: the framework object with the Web Forms settings, identity
// and property sheet.
#pragma once

#include <string>

#include "settings/WebFormProjectSettings.h"
#include "ZVIGeneratorBaseImpl.h"

struct WebFormDeployedInfo;
struct WebFormDeployParameters;

#pragma pack(push, 1)
class ZVIWebformGeneratorImpl final : public ZVIGeneratorBaseImpl {
public:
  WebFormProjectSettings Settings;
  CZV_String BuildFolder;  // ProjectFolder followed by "_build"
  CZV_String BinPath;      // the deployed application's bin folder, filled by a deploy
  std::uint8_t LibrariesOnTargetList = 0;
  WebFormDeployedInfo* DeployedInfo = nullptr;
  std::uint8_t DoNotAskAgain = 0;
  CZV_String ChangeText;
  std::uint8_t ShowMessagesAfterLog = 0;

  explicit ZVIWebformGeneratorImpl(ZVSTATUS* status);

  // Framework slots 23 to 34.
  ZVSTATUS ZV_STDCALL DoDeploy(ZVIGeneratorBaseImpl* generator) override;
  // DeployOverrides.cpp: the translator's log after a run, the deploy log's path, and
  // the post-build commands' macros ${AssemblyName} and ${OutputPath}.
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

  // ZVIGeneratorRunProject: hands the run to the IDE's frame.
  ZVSTATUS ZV_STDCALL RunProject() override;

  // ZVIGeneratorDef.
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) override;
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) override;

  // TargetFolder, the settings' copy of it and the build folder.
  void SetTargetFolder(const char16_t* folder);
  // The run settings as the settings imply them.
  void ResetRunInfo();
  // The WebConfigSettings block of the property stream.
  ZVSTATUS WriteWebConfigSettings(ZVIGeneratorStream* stream) const;

  // The record of the last deployment (DeployRecord.cpp): written after a successful
  // deployment and read back (false when it could not be written; the earlier file then
  // stands), read on load when the file exists, destroyed with the generator.
  bool SaveDeployedInfo();
  bool ReloadDeployedInfo();
  std::u16string DeployedInfoFile() const;
  void LoadDeployedInfo();
  void DropDeployedInfo();

  // The settings one deployment works from (WebFormDeployParameters.cpp); none when the heap
  // has no room. Building them also fills the settings' ResourceTargetPaths.
  WebFormDeployParameters* BuildDeployParameters();
  static void DestroyDeployParameters(WebFormDeployParameters* parameters);
  // The ZVD files and the post-build commands of a run (DeploySequence.cpp); false
  // fails the run.
  bool BuildLibrariesAndRunCommands(const WebFormDeployParameters& parameters);

  // The out-of-date check before a run (OutOfDate.cpp): -1 without a readable record, 0
  // when current, else the group of the first change (1 build mode, 2 address, 3 libraries,
  // 4 files, 6 content), its changes named in `text`.
  std::int32_t CheckOutOfDate(CZV_String& text);
  // 2 stop, 6 redeploy then run, 7 run the last deployment: asked in dialog 276 or answered by
  // the "ProjectOutOfDate" option.
  std::int32_t PromptRedeploy();

private:
  ~ZVIWebformGeneratorImpl();
  // The run commands' common start (Run.cpp): 2 when the question was cancelled, the
  // deployment's status when a redeployment failed, ZV_OK to run.
  ZVSTATUS RedeployIfAsked();
  // An empty Arguments becomes the application's address.
  void FillRunArguments();
  // The bodies of SaveProperties and LoadProperties, inside their barriers.
  ZVSTATUS WriteSettings(ZVIGeneratorStream* stream);
  ZVSTATUS ReadSettings(ZVIGeneratorStream* stream);
  template <typename T>
  friend void DestroyHostObject(T*, unsigned) noexcept;
};
#pragma pack(pop)
