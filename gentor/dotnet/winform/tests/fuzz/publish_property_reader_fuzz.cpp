// The PublishProperty reader on any text: it answers or refuses, and never fails otherwise.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TableEnvironment.h"
#include "record/WinFrmDeployedInfo.h"
#include "settings/SettingsXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
  TableEnvironment env;
  env.Files[u"C:\\p\\a.dll"] = "";
  WinFrmProjectSettings settings(u"C:\\p\\", u"a", env);
  if (ReadSettingsXml(text, settings, env))
    WriteSettingsXml(true, settings, u"a", env);
  WinFrmDeployedInfo info;
  ReadDeployedInfoXml(text, info, env);
  return 0;
}
