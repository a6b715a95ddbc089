// The Web Forms generator's answers to the deploy run around the build: where the deploy log
// is, which macros the post-build commands may use, and what is reported after the run.
#include "HostText.h"
#include "MacroPair.h"
#include "ZVIWebformGeneratorImpl.h"

void ZVIWebformGeneratorImpl::GetDeployLogPath(CZV_String* path) {
  try {
    if (!path)
      return;
    *path = BuildFolder;
    *path += CZV_String(u"\\DeployLog.txt");
  } catch (...) {
  }
}

ZVMacroPair* ZVIWebformGeneratorImpl::ExpandMacros(std::int32_t* count) {
  try {
    if (count)
      *count = 0;
    ZVMacroPair* pairs = NewMacroPairs(2);
    if (!pairs)
      return nullptr;
    pairs[0].Name = u"${AssemblyName}";
    pairs[0].Value = (std::u16string(TextOf(Settings.VirtualDirectoryName)) + u".dll").c_str();
    pairs[1].Name = u"${OutputPath}";
    pairs[1].Value = TextOf(BinPath);
    if (count)
      *count = 2;
    return pairs;
  } catch (...) {
    return nullptr;
  }
}

void ZVIWebformGeneratorImpl::ReportBuildLog() {
  try {
    if (!HasOutputService())
      return;
    CZV_String log = BuildFolder;
    log += CZV_String(u"\\log.txt");
    ReportToolLog(log);
    if (ShowMessagesAfterLog == 1)
      ShowMessages();
  } catch (...) {
  }
}
