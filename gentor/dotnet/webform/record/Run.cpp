// The two ways the IDE runs a Web Forms project: the run command hands a run record to the IDE's
// frame, the run-deployed command starts the program itself. Both first ask whether the last
// deployment is out of date, and may redeploy.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "HostText.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "host/hostsys.h"

namespace {

// The run record the frame receives (message 0x402, value 0x3F9): UTF-16 texts, each terminated
// and cut to its field.
constexpr std::uint32_t kRunRecordBytes = 3609;
constexpr size_t kApplicationAt = 8, kApplicationChars = 256;
constexpr size_t kArgumentsAt = 520, kArgumentsChars = 1024;
constexpr size_t kStartInAt = 2568, kStartInChars = 260;
constexpr size_t kToolAt = 3088, kToolChars = 256;
constexpr size_t kEndWordAt = 3600;
constexpr std::uint32_t kFrameRunMessage = 0x402;
constexpr std::uintptr_t kFrameRunValue = 0x3F9;
// The IDE state in which the run command does nothing.
constexpr std::int32_t kRunBlockedState = 0x43B;

void putText(unsigned char* record, size_t offset, size_t chars, std::u16string_view text) {
  const size_t n = std::min(text.size(), chars - 1);
  std::memcpy(record + offset, text.data(), n * sizeof(char16_t));
  std::memset(record + offset + n * sizeof(char16_t), 0, sizeof(char16_t));
}

void putWord(unsigned char* record, size_t offset, std::uint32_t value) { std::memcpy(record + offset, &value, 4); }

}  // namespace

// 2: cancelled; the deployment's status when a redeployment failed; ZV_OK to go on.
ZVSTATUS ZVIWebformGeneratorImpl::RedeployIfAsked() {
  const std::int32_t answer = PromptRedeploy();
  if (answer == IDCANCEL)
    return IDCANCEL;
  if (answer != IDYES)
    return ZV_OK;
  ShowMessagesAfterLog = 1;
  const ZVSTATUS status = Deploy();
  ShowMessagesAfterLog = 0;
  return status;
}

void ZVIWebformGeneratorImpl::FillRunArguments() {
  if (RunInfo && TextOf(RunInfo->Arguments)[0] == 0)
    RunInfo->Arguments = Settings.ApplicationUrl().c_str();
}

ZVSTATUS ZVIWebformGeneratorImpl::RunProject() {
  try {
    if (ZVIsStateActive(Session, kRunBlockedState, 0, 0))
      return ZV_OK;
    if (RedeployIfAsked() != ZV_OK || !RunInfo)
      return ZV_OK;
    auto* record = static_cast<unsigned char*>(ZVMemAlloc(kRunRecordBytes));
    if (!record)
      return ZV_OK;
    std::memset(record, 0, kRunRecordBytes);
    putWord(record, 0, 0);
    putWord(record, kEndWordAt, 1);
    FillRunArguments();
    putText(record, kApplicationAt, kApplicationChars, TextOf(RunInfo->Application));
    putText(record, kArgumentsAt, kArgumentsChars, TextOf(RunInfo->Arguments));
    putText(record, kStartInAt, kStartInChars, TextOf(RunInfo->StartIn));
    char16_t toolFolder[512] = {};
    ZVGenGetToolFolder(toolFolder);
    putText(record, kToolAt, kToolChars, std::u16string(u"c__") + toolFolder);
    ZVPostToFrame(Session, kFrameRunMessage, kFrameRunValue, record);
    return ZV_OK;
  } catch (...) {
    return ZV_OK;
  }
}

ZVSTATUS ZVIWebformGeneratorImpl::RunApplication(ZVHWND, void*) {
  try {
    const ZVSTATUS redeploy = RedeployIfAsked();
    if (redeploy != ZV_OK)
      return redeploy;
    FillRunArguments();
    return StartRunApplication() ? 1 : 0;
  } catch (...) {
    return ZV_FAIL;
  }
}
