// Publishing a deployed desktop program: the settings are checked, written in their publish form
// into a file only the user can open, and handed to the publisher, which runs (elevated where
// the system has elevation) while a modeless dialog offers to stop it. The IDE thread pumps
// messages meanwhile; the temporary files are deleted on every path.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>

#include <string>

#include "HostEnvironment.h"
#include "LogRecords.h"
#include "ModuleInstance.h"
#include "TextCompare.h"
#include "WebFormAssemblyReferences.h"
#include "WinFrmPageStrings.h"
#include "WinFrmPublishChecks.h"
#include "WinFrmPublishPages.h"
#include "WinFrmPublishRules.h"
#include "WinFrmSettingsXml.h"
#include "WinFrmStrings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/ZVIGeneratorSite.h"
#include "host/cipherbridge.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "WindowsFiles.h"
#include "zv/wtext.h"

namespace {

// This is the longest the publishing loop sleeps before it pumps messages and looks at the stop
// request again, so it bounds how late a click on the stop button is noticed.
constexpr DWORD kPollMilliseconds = 150;

// A new, empty file in the user's temporary folder that only its owner can open: the settings
// file holds the FTP password in clear for the publisher. Empty text when it cannot be made.
std::wstring createPrivateFile(const wchar_t* prefix, const wchar_t* extension) {
  wchar_t folder[MAX_PATH] = {};
  wchar_t unique[MAX_PATH] = {};
  DWORD n = GetTempPathW(MAX_PATH, folder);
  // A result of 0 is a failure and one of MAX_PATH or more means the folder did not fit the
  // buffer. GetTempFileNameW with 0 as its number picks an unused name and creates the file to
  // claim it.
  if (n == 0 || n >= MAX_PATH || !GetTempFileNameW(folder, prefix, 0, unique))
    return {};
  DeleteFileW(unique);  // the name is reserved; the file is made again, new, with its own access
  std::wstring path = std::wstring(unique) + extension;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // The P makes the access list protected, so nothing is inherited from the temporary folder; the
  // single entry gives full access (FA) to the owner (OW).
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr))
    return {};
  SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
  // CREATE_NEW fails when the path already exists, so a file that another program put under this
  // name, with its own access, is not taken over.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE)
    return {};
  CloseHandle(file);
  return path;
}

bool writeUtf16File(const std::wstring& path, const std::u16string& text) {
  // OPEN_EXISTING keeps the access list that createPrivateFile set. It does not cut off old
  // content, which is fine here because the file is still empty.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  // The two bytes are the little-endian UTF-16 byte-order mark. A text of 3 units gives 2 + 3 * 2
  // = 8 bytes, and a shorter write counts as a failure.
  std::string bytes = "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

// Deletes the temporary files whatever way publishing ends.
struct TemporaryFiles {
  // An empty path means that the file was not created, and the destructor skips it. The paths must
  // therefore be assigned as soon as the files exist.
  std::wstring Settings, Log;
  ~TemporaryFiles() {
    for (const std::wstring* path : {&Settings, &Log})
      if (!path->empty())
        DeleteFileW(path->c_str());
  }
};

// Finds out by doing: a temporary file is created in the folder and deleted again, which tests the
// real access rights instead of reading them.
bool canCreateFileIn(const std::u16string& folder) {
  wchar_t probe[MAX_PATH] = {};
  // GetTempFileNameW takes folders of at most MAX_PATH - 14 characters, leaving room for the name.
  // With MAX_PATH at 260, a folder of 245 characters is tried and one of 246 is refused.
  if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameW(zv::wstring(folder).c_str(), L"tmp", 0, probe))
    return false;
  DeleteFileW(probe);
  return true;
}

// Asks for two backslashes, a server name of at least one character and a further backslash:
// \\server\share passes, while \\server and \\\share do not.
bool isUncPath(const std::u16string& path) {
  return path.size() > 2 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\' &&
         path.find(u'\\', 2) != std::u16string::npos;
}

// Returns a process handle that the caller must close, or null when the publisher did not start,
// for instance because the user declined the elevation prompt.
HANDLE startPublisher(const std::u16string& program, const std::u16string& arguments) {
  const DWORD version = GetVersion();
  // The low byte of the low word is the major version: 6 stands for Windows Vista, the first with
  // elevation prompts. Older systems take the plain start below.
  if (LOBYTE(LOWORD(version)) >= 6) {
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    // Without this flag ShellExecuteExW returns no process handle, and the publishing loop would
    // have nothing to wait on.
    run.fMask = SEE_MASK_NOCLOSEPROCESS;
    run.hwnd = GetForegroundWindow();
    run.lpVerb = L"runas";
    run.lpFile = zv::wide(program.c_str());
    run.lpParameters = zv::wide(arguments.c_str());
    run.nShow = SW_HIDE;
    return ShellExecuteExW(&run) ? run.hProcess : nullptr;
  }
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr, thread = nullptr;
  if (!ZVStartProcess(program.c_str(), arguments.c_str(), &record, 0, 0, nullptr, 0, nullptr, nullptr, 0, 1, &process,
                      &thread))
    return nullptr;
  // Waiting needs the process handle alone, so the thread handle is closed here and does not leak.
  if (thread)
    CloseHandle(static_cast<HANDLE>(thread));
  return static_cast<HANDLE>(process);
}

// The crypto wrapper for one question; a wrapper that cannot be made answers a failure, so a
// certificate that cannot be checked is not published.
template <class Ask>
std::int32_t askWrapper(Ask ask) {
  // Each question gets its own wrapper, destroyed before the answer is returned, so the callback
  // must not keep a reference to it.
  ICryptoWrapper* wrapper = ICryptoWrapper::CreateInstance();
  if (!wrapper)
    return ZVCryptoFailed;
  const std::int32_t status = ask(*wrapper);
  ICryptoWrapper::Destroy(wrapper);
  return status;
}

std::int32_t openCertificate(const std::u16string& file, WinFrmCertificate& certificate) {
  return askWrapper([&](ICryptoWrapper& wrapper) {
    ZVCertificateRecord record{};
    // The caller's certificate is filled in on success and left untouched on any other status.
    const std::int32_t status = wrapper.OpenCertificateFile(file.c_str(), u"", &record, 1);
    if (status == ZVCryptoOk)
      certificate = {record.HashCode, record.IssueBy, record.IssueTo, record.ValidFrom, record.ValidTo, record.KeyUsages};
    return status;
  });
}

std::int32_t findCertificate(const std::u16string& hash) {
  return askWrapper([&](ICryptoWrapper& wrapper) { return wrapper.FindCertificate(hash.c_str()); });
}

INT_PTR CALLBACK PublishProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* generator = reinterpret_cast<ZVIWinFrmGeneratorImpl*>(lParam);
    // The generator arrives with WM_INITDIALOG alone, so it is stored in the dialog for later
    // messages. A command that comes earlier finds null there and is ignored.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    generator->PublishCancel = 0;
    SetDlgItemTextW(dialog, WINFRM_IDC_PUBLISH_LOCATION,
                    zv::wide(generator->Settings.GetPublishLocation(HostEnvironment()).c_str()));
    return FALSE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == WINFRM_IDC_STOP_PUBLISH) {
    // The button merely sets a flag. The loop in PublishProject reads it, ends the process and
    // destroys the dialog, so the dialog procedure does neither.
    if (auto* generator = reinterpret_cast<ZVIWinFrmGeneratorImpl*>(GetWindowLongPtrW(dialog, DWLP_USER)))
      generator->PublishCancel = 1;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

ZVSTATUS ZVIWinFrmGeneratorImpl::Publish() {
  // The 1 from the lambda does not tell whether publishing worked: PublishProject returns nothing
  // and reports its outcome through messages.
  return zv::Barrier(1, [&] {
    PublishProject();
    return 1;
  });
}

void ZVIWinFrmGeneratorImpl::ShowPublishMessage(const std::u16string& text) {
  MessageBoxW(GetActiveWindow(), zv::wide(text.c_str()), zv::wide(u"" WINFRM_TEXT_ERROR_CAPTION), MB_OK | MB_ICONERROR);
}

bool ZVIWinFrmGeneratorImpl::CheckPublishSettings() {
  WriteOutput(u"" WINFRM_TEXT_CHECKING_PUBLISH);
  // The rules live in the free function and reach the disk, the certificates and the host through
  // these callbacks. The :: in the call below is needed because this method has the same name and
  // would hide that function.
  WinFrmPublishProbe probe;
  probe.CanCreateFileIn = canCreateFileIn;
  probe.IsHttpUrl = [](const std::u16string& t) { return ZVGenIsValidHttpUrl(t.c_str()) != 0; };
  probe.IsFtpLocation = [](const std::u16string& t) { return ZVGenIsValidUncPath(t.c_str()) != 0; };
  probe.IsUncPath = isUncPath;
  probe.FileExists = [](const std::u16string& p) { return ZVGenFileExists(p.c_str()) != 0; };
  probe.OpenCertificate = openCertificate;
  probe.FindCertificate = findCertificate;
  std::vector<std::u16string> errors = ::CheckPublishSettings(Settings, probe);
  // Every error found is reported, not just the first, so the user can correct them in one go.
  for (const std::u16string& error : errors)
    ReportDeployError(error);
  return errors.empty();
}

void ZVIWinFrmGeneratorImpl::ReportLogAsErrors(const std::wstring& path) {
  std::string bytes;
  if (!ReadBoundedFile(path, kLogFileBytes, bytes))
    return;
  std::wstring text(bytes.size(), L'\0');
  // The log is read in the system's ANSI code page. One wide character per byte is enough room,
  // and the text is then cut to the converted length. An empty log skips the call, which fails for
  // a length of 0.
  int n = bytes.empty() ? 0
                        : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                              static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  for (const std::u16string& line : PublisherLogErrors(zv::u16string(text)))
    ReportDeployError(line);
}

void ZVIWinFrmGeneratorImpl::PublishProject() {
  WinFrmProjectSettings& s = Settings;
  if (!IsIdeReady())
    return;
  // These checks come before the old messages are cleared and the site is told of a deployment, so
  // they answer with a message box and leave both alone.
  if (!ZVGenCheckWindowsSdk()) {
    ShowPublishMessage(u"" WINFRM_TEXT_NO_WINDOWS_SDK);
    return;
  }
  if (!ZVGenFileExists(GetExecutablePath().c_str())) {
    ShowPublishMessage(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED_PUBLISH, ProjectNameText()));
    return;
  }
  ClearMessages();
  if (Site)
    Site->BeginDeploy(this);
  // Pairs BeginDeploy with EndDeploy on each return below. The temporary files are declared later
  // and so are destroyed first: they are deleted before EndDeploy is called.
  struct EndDeployGuard {
    ZVIWinFrmGeneratorImpl* Generator;
    ~EndDeployGuard() {
      if (Generator->Site)
        Generator->Site->EndDeploy(Generator);
    }
  } endDeploy{this};

  // The list is rebuilt from the session before the check and before the settings are written, so
  // both see the current references and none is entered twice.
  s.ClearReferenceAssemblyFiles();
  for (const CZV_String& assembly : GetReferencedAssemblies(Session))
    if (assembly.GetText())
      s.ReferenceAssemblyFiles.push_back(assembly.GetText());
  if (!CheckPublishSettings()) {
    WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
    return;
  }
  // The publisher runs elevated: it must be the program below a full ZVNET_HOME, and exist.
  std::optional<std::u16string> publisher = PublisherProgram(zv::u16string(EnvironmentValue(L"ZVNET_HOME")));
  if (!publisher || !ZVGenFileExists(publisher->c_str())) {
    // The message ends with the path that was tried, or with the variable's name when no path
    // could be formed from it.
    ReportDeployError(u"" WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH + (publisher ? *publisher : u"ZVNET_HOME"));
    WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
    return;
  }
  WriteOutput(zv::format(u"" WINFRM_TEXT_PUBLISHING, s.GetPublishLocation(HostEnvironment()), FormatVersion(s.PublishVersion)).c_str());

  TemporaryFiles files;
  files.Settings = createPrivateFile(L"xml", L".xml");
  files.Log = createPrivateFile(L"log", L"");
  // If either file is missing or the write fails, no process is started; the loop then ends on its
  // first round and the error branch reports it.
  bool written = !files.Settings.empty() && !files.Log.empty() &&
                 writeUtf16File(files.Settings, WriteSettingsXml(false, s, ProjectNameText(), HostEnvironment()));

  HWND main = Session ? static_cast<HWND>(Session->MainWindow) : nullptr;
  // Reset here as well as in the dialog procedure, since a dialog that cannot be created would
  // leave an earlier stop request standing.
  PublishCancel = 0;
  HWND dialog = CreateDialogParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(WINFRM_IDD_PUBLISHING), main,
                                   PublishProgressDlgProc, reinterpret_cast<LPARAM>(this));
  // The loop below dispatches messages for the whole thread. Disabling the main window keeps the
  // user from editing or publishing again from it meanwhile.
  if (main)
    EnableWindow(main, FALSE);
  HANDLE process = written ? startPublisher(*publisher, PublisherArguments(zv::u16string(files.Settings),
                                                                           zv::u16string(files.Log)))
                           : nullptr;
  DWORD exitCode = 1;
  bool ended = false;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // IsDialogMessageW gives the modeless dialog its keyboard handling; a message it has used
      // must not be dispatched a second time.
      if (!dialog || !IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    // Without a process the wait counts as failed, which leaves the loop after one round of
    // messages.
    DWORD wait = process ? WaitForSingleObject(process, kPollMilliseconds) : WAIT_FAILED;
    if (wait == WAIT_TIMEOUT && !PublishCancel)
      continue;
    // A timeout gets here only after a stop request, and then ended stays false. If the publisher
    // finished during the same wait, ended is true and its exit code decides, not the stop
    // request.
    ended = wait == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode);
    break;
  }
  if (ended && exitCode == 0) {
    WriteOutput(u"" WINFRM_TEXT_PUBLISHED);
    // Read before AdvancePublishVersion gets the settings to change. The page is refreshed only if
    // the version counts up by itself and the page exists.
    const bool increments = s.PublishVersionAutoIncrement != 0;
    if (AdvancePublishVersion(s))
      IsModified = 1;
    if (increments && PublishPage) {
      PublishPage->ShowLastPublishedVersion(s.LastPublishedVersion);
      PublishPage->ShowPublishVersion();
    }
  } else if (PublishCancel && !ended) {
    WriteOutput(u"" WINFRM_TEXT_PUBLISH_CANCELLED);
    TerminateProcess(process, 1);
  } else {
    // Reached when the publisher did not start, could not be waited for or returned a code other
    // than 0. The log must be read here, before the destructor of the temporary files deletes it.
    WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
    ReportLogAsErrors(files.Log);
  }
  if (process)
    CloseHandle(process);
  if (dialog)
    DestroyWindow(dialog);
  if (main) {
    // Undoes the disabling above. No return may be added between the two, or the main window would
    // stay locked.
    EnableWindow(main, TRUE);
    SetForegroundWindow(main);
  }
  ZVGenReleaseText((s.OutputPath + u"\\published").c_str());
}
