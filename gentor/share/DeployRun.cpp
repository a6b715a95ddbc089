// The deploy run: the build runs on one worker thread while the IDE's thread keeps pumping
// messages behind genshared's progress dialog, whose Cancel button reaches the worker through
// the run's cancel event.
#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "GenSharedText.h"
#include "SessionService.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVGuids.h"
#include "host/ZVIEditorService.h"
#include "host/hostsys.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// genshared's texts and dialog.
constexpr unsigned kSucceededText = 103;
constexpr unsigned kFailedText = 104;
constexpr unsigned kCancelledText = 105;
constexpr unsigned kMissingTmpText = 140;
constexpr int kProgressDialog = 116;

// The IDE's thread never blocks longer than this while the worker runs.
constexpr DWORD kPumpMilliseconds = 150;
constexpr std::size_t kLineChars = 255;

// The IDE state in which no build or run may start.
constexpr std::int32_t kBusyState = 0x43A;
constexpr std::uint32_t kStateFlags = ZVSessionSmartClient | ZVSessionFlag10 | ZVSessionFlag20;

// The generator whose progress dialog is open: one dialog at a time.
ZVIGeneratorBaseImpl* progressGenerator = nullptr;

INT_PTR CALLBACK DeployProgressDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    progressGenerator = reinterpret_cast<ZVIGeneratorBaseImpl*>(lParam);
    return FALSE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && progressGenerator) {
    // The dialog stays until the worker has ended; the run notices the flag in its wait loop.
    progressGenerator->CancelRequested = 1;
    return TRUE;
  }
  return FALSE;
}

// The worker's entry: a build that throws (a failed host allocation) has not deployed.
DWORD WINAPI DeployThreadProc(LPVOID parameter) {
  auto* generator = static_cast<ZVIGeneratorBaseImpl*>(parameter);
  if (!zv::BarrierVoid([&] { generator->DoDeploy(generator); }))
    generator->DeploySucceeded = 0;
  return 1;
}

// The variable's value; empty when it is not set.
std::wstring environmentValue(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0)
    return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, &value[0], size));
  return value;
}

template <typename Interface>
void release(Interface*& object) {
  if (object)
    object->Release();
  object = nullptr;
}

// Pumps the thread's messages until the worker has ended; signals the cancel event once when the
// dialog's Cancel was pressed. A WM_QUIT taken from the queue is posted again afterwards.
void waitForWorker(ZVIGeneratorBaseImpl& generator, HWND dialog, HANDLE worker) {
  bool signalled = false;
  bool quit = false;
  WPARAM quitCode = 0;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = true;
        quitCode = message.wParam;
        continue;
      }
      if (!dialog || !IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    if (generator.CancelRequested && !signalled) {
      SetEvent(generator.CancelEvent);
      signalled = true;
    }
    if (WaitForSingleObject(worker, kPumpMilliseconds) != WAIT_TIMEOUT)
      break;
  }
  if (quit)
    PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace

void ZVIGeneratorBaseImpl::KeepEndedProcess(ZVHANDLE process, ZVHANDLE thread) {
  try {
    EndedProcesses.emplace_back(process, thread);
  } catch (...) {
    // No room to keep it: it is let go as before.
    CloseHandle(static_cast<HANDLE>(process));
    if (thread)
      CloseHandle(static_cast<HANDLE>(thread));
  }
}

ZVIGeneratorBaseImpl::CommandEnd ZVIGeneratorBaseImpl::WaitForCommand(ZVHANDLE process, ZVHANDLE thread,
                                                                     ZVHANDLE cancelEvent, std::uint32_t& exitCode) {
  exitCode = 1;
  HANDLE waits[] = {static_cast<HANDLE>(cancelEvent), static_cast<HANDLE>(process)};
  const DWORD first = cancelEvent ? 0 : 1;
  const DWORD woke = WaitForMultipleObjects(2 - first, waits + first, FALSE, INFINITE);
  if (woke != WAIT_OBJECT_0 + 1 - first) {
    ZVGenEndProcess(1, process, thread, 1);  // closes both handles
    return woke == WAIT_OBJECT_0 && first == 0 ? CommandEnd::Cancelled : CommandEnd::WaitFailed;
  }
  DWORD code = 1;
  if (GetExitCodeProcess(static_cast<HANDLE>(process), &code))
    exitCode = code;
  KeepEndedProcess(process, thread);
  return CommandEnd::Ended;
}

ZVSTATUS ZVIGeneratorBaseImpl::RefuseDeploy() {
  WriteOutput(GenSharedText(kFailedText).c_str());
  if (Site)
    Site->EndDeploy(this);
  return ZV_FAIL;
}

ZVSTATUS ZVIGeneratorBaseImpl::Deploy() {
  return zv::Barrier(ZV_FAIL, [&] { return RunDeploy(); });
}

// Nothing between the worker's start and its end throws, so the barrier never leaves a worker
// running on an object the IDE may free.
ZVSTATUS ZVIGeneratorBaseImpl::RunDeploy() {
  ClearMessages();
  InitTargetInfo();
  if (Site)
    Site->BeginDeploy(this);

  if (std::wstring tmp = environmentValue(L"TMP"); !tmp.empty() && !PathFileExistsW(tmp.c_str())) {
    std::u16string text = zv::format(GenSharedText(kMissingTmpText), zv::u16string(tmp)).substr(0, kLineChars);
    ReportErrorText(text.c_str());
    return RefuseDeploy();
  }
  if (!ValidateProperties())
    return RefuseDeploy();

  HCURSOR previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  CancelRequested = 0;
  // A worker that ends without saying otherwise has not deployed.
  DeploySucceeded = 0;
  HWND dialog = static_cast<HWND>(OpenProgressDialog());
  // Unnamed: nothing outside this process waits on it.
  CancelEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE worker = CancelEvent ? CreateThread(nullptr, 0, DeployThreadProc, this, 0, nullptr) : nullptr;
  if (worker)
    waitForWorker(*this, dialog, worker);

  SetCursor(previousCursor);
  // What the run's commands started lives on after a finished run; a cancel ends it all.
  for (const auto& [process, thread] : EndedProcesses) {
    if (worker && CancelRequested) {
      ZVGenEndProcess(1, process, thread, 1);
      continue;
    }
    CloseHandle(static_cast<HANDLE>(process));
    if (thread)
      CloseHandle(static_cast<HANDLE>(thread));
  }
  EndedProcesses.clear();
  if (CancelEvent)
    CloseHandle(CancelEvent);
  CancelEvent = nullptr;
  if (worker)
    CloseHandle(worker);
  if (HWND main = Session ? static_cast<HWND>(Session->MainWindow) : nullptr)
    EnableWindow(main, TRUE);
  if (dialog)
    DestroyWindow(dialog);
  if (progressGenerator == this)
    progressGenerator = nullptr;

  ZVSTATUS status = ZV_FAIL;
  if (CancelRequested) {
    WriteOutput(GenSharedText(kCancelledText).c_str());
  } else {
    bool succeeded = worker && DeploySucceeded;
    WriteOutput(GenSharedText(succeeded ? kSucceededText : kFailedText).c_str());
    status = succeeded ? ZV_OK : ZV_FAIL;
    if (worker) {
      CZV_String logPath;
      GetDeployLogPath(&logPath);
      if (logPath.GetText() && logPath.GetText()[0])
        ReportDeployLogSummaries(logPath.GetText());
    }
  }
  ReportBuildLog();
  return status;
}

ZVHWND ZVIGeneratorBaseImpl::OpenProgressDialog() {
  HWND main = Session ? static_cast<HWND>(Session->MainWindow) : nullptr;
  HWND dialog = CreateDialogParamW(static_cast<HINSTANCE>(h_ZVBaseGenInstance), MAKEINTRESOURCEW(kProgressDialog),
                                   main, DeployProgressDlgProc, reinterpret_cast<LPARAM>(this));
  if (main)
    EnableWindow(main, FALSE);
  // Without the IDE's editor service (no IDE around) the dialog stays hidden.
  if (dialog && !HasOutputService())
    ShowWindow(dialog, SW_HIDE);
  return dialog;
}

bool ZVIGeneratorBaseImpl::HasOutputService() {
  ZVIUnknown* service = sessionService<ZVIUnknown>(ZVGetSession(), zvguid::SID_EditorService);
  bool present = service != nullptr;
  release(service);
  return present;
}

bool ZVIGeneratorBaseImpl::IsIdeReady() {
  if (!Session)
    return false;
  if (!(Session->Flags & kStateFlags) && ZVIsStateActive(Session, kBusyState, 0, 0))
    return false;
  auto* editor = sessionService<ZVIEditorService>(Session, zvguid::SID_EditorService);
  auto* targets = sessionService<ZVIUnknown>(Session, zvguid::SID_TargetService);
  ZVIObjectHolder* project = nullptr;
  IZV_ServiceProvider* projectServices = nullptr;
  bool ready = false;
  if (editor && targets) {
    editor->Prepare14(targets);
    editor->Prepare11(targets);
    editor->Prepare25(targets);
    void* holder = nullptr;
    if (targets->QueryInterface(&zvguid::IID_ZVIProjectHolder, &holder) >= 0)
      project = static_cast<ZVIObjectHolder*>(holder);
    if (project && project->GetObject(&projectServices) >= 0 && projectServices) {
      // Asking for the application object must not count as a change of the project.
      std::int32_t modified = IsModified;
      IsModified = 0;
      void* application = nullptr;
      if (projectServices->QueryService(&zvguid::IID_ZVIApplicationObject, &application) >= 0 && application) {
        ready = ZVIsStateActive(application, kBusyState, 0, 0) == 0;
        static_cast<ZVIUnknown*>(application)->Release();
      }
      IsModified = modified;
    }
  }
  release(projectServices);
  release(project);
  release(targets);
  release(editor);
  return ready;
}
