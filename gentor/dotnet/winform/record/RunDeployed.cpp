// Running the deployed program: the out-of-date check with its redeploy prompt (dialog 146),
// then the program itself, or through the host stub when it is not fully trusted.
#include <windows.h>

#include <cstring>
#include <fstream>

#include "build/HostEnvironment.h"
#include "HostObject.h"
#include "ModuleInstance.h"
#include "common/build/AssemblyReferences.h"
#include "OutOfDate.h"
#include "RunHost.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "ZVLib.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kStateRunning = 0x43B;
constexpr std::uint32_t kRunMessage = 0x402;
constexpr std::uintptr_t kRunValue = 0x3F9;

// The run request the IDE frame takes over.
#pragma pack(push, 1)
struct RunRequest {
  std::uint32_t Zero;
  std::uint32_t Unset;
  char16_t Program[256];
  char16_t Arguments[1024];
  char16_t StartIn[260];
  char16_t RunName[256];
  std::uint32_t Zero2;
  std::uint8_t Zero3;
  std::uint32_t Unset2;
};
#pragma pack(pop)
// The packed fields add up to 4 + 4 + 512 + 2048 + 520 + 512 + 4 + 1 + 4 = 3609 bytes. With
// default alignment, three padding bytes before Unset2 would make it 3612.
static_assert(sizeof(RunRequest) == 3609, "the frame's run request record");

template <std::size_t N>
void copyText(char16_t (&field)[N], const std::u16string& text) {
  // copy returns the number of characters copied, at most N - 1, so the terminator always fits. A
  // text of 300 characters in a field of 256 keeps its first 255.
  field[text.copy(field, N - 1)] = 0;
}

std::string utf8(const std::u16string& text) {
  std::wstring wide = zv::wstring(text);
  // The first call has no buffer and only returns the byte count. The length is passed explicitly,
  // so no terminator is counted or written.
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

zvlib::FileTime fileTimeOf(const ZVSystemTime& time) {
  SYSTEMTIME system{};
  std::memcpy(&system, &time, sizeof(system));
  FILETIME file{};
  // A time that is no valid date, such as one with month 0, gives 0.
  if (!SystemTimeToFileTime(&system, &file))
    return 0;
  return (static_cast<zvlib::FileTime>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

INT_PTR CALLBACK redeployPrompt(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG stores the pointer that PromptRedeploy passed in. Messages
  // that arrive earlier are turned away by the null test below.
  auto* generator = reinterpret_cast<ZVIWinFrmGeneratorImpl*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    generator = reinterpret_cast<ZVIWinFrmGeneratorImpl*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    generator->DoNotAskAgain = 0;
    SetDlgItemTextW(dialog, WINFRM_IDC_CHANGES, zv::wide(generator->ProjectChanges.c_str()));
    return 0;
  }
  if (message != WM_COMMAND || !generator)
    return 0;
  int id = LOWORD(wParam);
  if (id == IDYES || id == IDNO) {
    // The check box is read before the dialog ends, and only for Yes or No. A cancelled dialog
    // leaves DoNotAskAgain at 0, so no answer is stored.
    if (IsDlgButtonChecked(dialog, WINFRM_IDC_DONT_ASK) == BST_CHECKED)
      generator->DoNotAskAgain = 1;
    EndDialog(dialog, id);
    return id;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, id);
    return id;
  }
  return 0;
}

}  // namespace

// Gathers the present state for IsDeploymentOutOfDate. A record that is missing or cannot be
// loaded counts as out of date, which leads to the redeploy prompt instead of an error.
bool ZVIWinFrmGeneratorImpl::CheckOutOfDate(std::u16string& changes) {
  std::u16string path = GetDeployedInfoPath();
  if (!ZVGenFileExists(path.c_str())) {
    changes = kWinFrmRecordUnreadable;
    return true;
  }
  // A record already loaded is reused. Otherwise ReplaceDeployedInfo is called, and the same test
  // afterwards shows whether that gave a usable one.
  if (!DeployedInfo || !DeployedInfo->Loaded)
    ReplaceDeployedInfo();
  if (!DeployedInfo || !DeployedInfo->Loaded) {
    changes = kWinFrmRecordUnreadable;
    return true;
  }
  WinFrmCurrentState current;
  std::u16string list = TargetLibraryListText();
  for (std::size_t start = 0; start < list.size();) {
    // After the last separator find returns npos, which min turns into the list's size; start then
    // passes the end and the loop stops. Empty parts are skipped, so "a;;b" gives two libraries.
    std::size_t end = std::min(list.find(u';', start), list.size());
    if (end > start)
      current.Libraries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  // This changes Settings itself: its assembly list is emptied and refilled from the session, and
  // the comparison gets a copy.
  Settings.ClearReferenceAssemblyFiles();
  for (const CZV_String& assembly : GetReferencedAssemblies(Session))
    if (assembly.GetText())
      Settings.ReferenceAssemblyFiles.push_back(assembly.GetText());
  current.ReferenceAssemblies = Settings.ReferenceAssemblyFiles;
  current.LibraryChangedSince = [](const std::u16string& library, const ZVSystemTime& recorded, bool application,
                                   bool projectLibrary) {
    ZVLib reader(library);
    zvlib::FileTime since = fileTimeOf(recorded);
    // IsChangedSince is asked only for the project's own libraries, and only when ListEntries
    // reported nothing.
    bool changed = reader.ListEntries(since, application) || (projectLibrary && reader.IsChangedSince(since));
    reader.Close();
    return changed;
  };
  return IsDeploymentOutOfDate(Settings, *DeployedInfo, current, HostEnvironment(), changes);
}

// Returns IDNO for a current deployment, so the run goes on without a build, IDYES to redeploy
// first and IDCANCEL to stop. CheckOutOfDate fills ProjectChanges, which the dialog then shows.
int ZVIWinFrmGeneratorImpl::PromptRedeploy() {
  if (!CheckOutOfDate(ProjectChanges))
    return IDNO;
  std::int32_t stored = Session ? ZVGetProfileInt(Session, u"zv", u"ProjectOutOfDate", 0) : 0;
  // A stored 1 means redeploy and any other non-zero value means run as it is; 0, also the
  // default, means ask. The values written below, 1 and 2, must keep to this.
  if (stored)
    return stored == 1 ? IDYES : IDNO;
  DoNotAskAgain = 0;
  HWND owner = Session ? static_cast<HWND>(Session->MainWindow) : nullptr;
  int answer = static_cast<int>(DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance),
                                                MAKEINTRESOURCEW(WINFRM_IDD_REDEPLOY), owner, redeployPrompt,
                                                reinterpret_cast<LPARAM>(this)));
  if (DoNotAskAgain && Session && (answer == IDYES || answer == IDNO))
    ZVSetProfileString(Session, u"zv", u"ProjectOutOfDate", answer == IDYES ? u"1" : u"2");
  // DialogBoxParamW returns 0 or -1 when it fails. Both become IDCANCEL, so a dialog that could
  // not be shown stops the run.
  return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

// Redeploys when the prompt asked for it; false when the run is to stop.
bool ZVIWinFrmGeneratorImpl::RedeployIfAsked(int answer) {
  if (answer == IDCANCEL)
    return false;
  if (answer != IDYES)
    return true;
  // ReportBuildLog tests this flag to show the messages of a successful deployment, so it is set
  // only around this call.
  RunAfterDeploy = 1;
  ZVSTATUS built = Deploy();
  RunAfterDeploy = 0;
  if (built != ZV_OK) {
    ShowRunError(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED, ProjectNameText()));
    return false;
  }
  return true;
}

void ZVIWinFrmGeneratorImpl::ShowRunError(const std::u16string& text) {
  MessageBoxW(GetActiveWindow(), zv::wstring(text).c_str(), zv::wide(u"" WINFRM_TEXT_ERROR_CAPTION), MB_ICONERROR);
}

std::u16string ZVIWinFrmGeneratorImpl::PrepareRunHost(const std::u16string& executable, const std::u16string& startIn) {
  std::u16string stub = HostStubPath(executable);
  // An existing stub is kept, but its config file is rewritten on each call, because its text
  // depends on the start folder and the custom permissions.
  if (!ZVGenFileExists(stub.c_str())) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(static_cast<HMODULE>(ModuleInstance), module, MAX_PATH);
    std::wstring folder = module;
    folder.resize(folder.find_last_of(L'\\') + 1);
    CopyFileW((folder + L"zvNHost170.exe").c_str(), zv::wstring(stub).c_str(), FALSE);
  }
  std::string config = utf8(HostStubConfigText(executable, startIn, Settings.CustomPermissions));
  std::ofstream out(zv::wstring(stub + u".config").c_str(), std::ios::binary | std::ios::trunc);
  out << config;
  return stub;
}

ZVSTATUS ZVIWinFrmGeneratorImpl::RunApplication(ZVHWND, void*) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!IsIdeReady() || !RedeployIfAsked(PromptRedeploy()))
      return ZV_OK;
    std::u16string executable = GetExecutablePath();
    if (!ZVGenFileExists(executable.c_str())) {
      ShowRunError(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED, ProjectNameText()));
      return ZV_OK;
    }
    // The early returns all lie above this point, so that BeginDeploy is not left without its
    // EndDeploy.
    if (Site)
      Site->BeginDeploy(this);
    WriteOutput((u"" WINFRM_TEXT_START_RUNNING + executable).c_str());
    if (Settings.SecurityTypeID == 0) {
      StartRunApplication();
    } else {
      std::u16string startIn = RunInfo && RunInfo->StartIn.GetText() ? RunInfo->StartIn.GetText() : u"";
      std::u16string arguments = RunInfo && RunInfo->Arguments.GetText() ? RunInfo->Arguments.GetText() : u"";
      std::u16string stub = PrepareRunHost(executable, startIn);
      ZVProcessRecord record{};
      // The program's own arguments go to the stub. The stub learns which program to run from its
      // config file, so PrepareRunHost must come first.
      if (!ZVStartProcess(stub.c_str(), arguments.c_str(), &record, 0, 0, startIn.empty() ? nullptr : startIn.c_str(),
                          0, nullptr, nullptr, 0, 0, nullptr, nullptr))
        ShowRunError(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED,
                                RunInfo && RunInfo->Application.GetText() ? RunInfo->Application.GetText() : u""));
    }
    if (Site)
      Site->EndDeploy(this);
    return ZV_OK;
  });
}

// Unlike RunApplication, this starts no process itself: it fills a request and posts it to the IDE
// frame.
ZVSTATUS ZVIWinFrmGeneratorImpl::RunProject() {
  return zv::Barrier(ZV_OK, [&] {
    // While this state is active nothing is checked, built or started.
    if (Session && ZVIsStateActive(Session, kStateRunning, 0, 0))
      return ZV_OK;
    if (!RedeployIfAsked(PromptRedeploy()))
      return ZV_OK;
    std::u16string executable = GetExecutablePath();
    if (!ZVGenFileExists(executable.c_str())) {
      ShowRunError(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED, ProjectNameText()));
      return ZV_OK;
    }
    // The request must outlive this call because the frame takes it over, so it is allocated and
    // not a local, and it is not freed here.
    auto* request = static_cast<RunRequest*>(ZVMemAlloc(sizeof(RunRequest)));
    if (!request)
      return ZV_OK;
    std::memset(request, 0, sizeof(RunRequest));
    std::u16string startIn = RunInfo && RunInfo->StartIn.GetText() ? RunInfo->StartIn.GetText() : u"";
    std::u16string arguments = RunInfo && RunInfo->Arguments.GetText() ? RunInfo->Arguments.GetText() : u"";
    // With a SecurityTypeID other than 0 the frame is given the stub's path in place of the
    // program's, after PrepareRunHost has written its config.
    copyText(request->Program, Settings.SecurityTypeID == 0 ? executable : PrepareRunHost(executable, startIn));
    copyText(request->Arguments, arguments);
    copyText(request->StartIn, startIn);
    // A target named orders runs under the name c__orders.
    copyText(request->RunName, u"c__" + Settings.TargetName);
    ZVPostToFrame(Session, kRunMessage, kRunValue, request);
    return ZV_OK;
  });
}
