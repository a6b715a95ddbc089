// The ASP.NET Web Forms generator: the framework object with the Web Forms settings, identity
// and property sheet.
#pragma once

#include "WebFormProjectSettings.h"
#include "ZVIGeneratorBaseImpl.h"

class PropertyReader;
struct WebFormDeployedInfo;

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

  // TargetFolder, the settings' copy of it and the build folder.
  void SetTargetFolder(const char16_t* folder);
  // The run settings as the settings imply them.
  void ResetRunInfo();
  // The WebConfigSettings block of the property stream.
  ZVSTATUS WriteWebConfigSettings(ZVIGeneratorStream* stream);

private:
  ~ZVIWebformGeneratorImpl();
  bool ReadSettingsKeys(PropertyReader& reader);
  bool ReadSigningKeys(PropertyReader& reader, bool ok);
  template <typename T>
  friend void DestroyHostObject(T*, unsigned) noexcept;
};
#pragma pack(pop)
