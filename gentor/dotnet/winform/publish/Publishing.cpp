// Publishing a deployed desktop program on Windows: the run's order and decisions are portable
// (WinFrmPublishRun); here are the system's parts: the settings file only the user can open, the
// publisher started elevated where the system has elevation, and the modeless dialog that offers
// to stop it while the IDE thread pumps messages.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>

#include <string>

#include "build/HostEnvironment.h"
#include "LogRecords.h"
#include "ModuleInstance.h"
#include "common/build/AssemblyReferences.h"
#include "PageStrings.h"
#include "pages/WinFrmPublishPages.h"
#include "PublishRun.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/ZVIGeneratorSite.h"
#include "host/cipherbridge.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/barrier.h"
#include "build/WindowsFiles.h"
#include "zv/wtext.h"

namespace {

constexpr DWORD kTerminationWaitMilliseconds = 5000;

// A security descriptor text granting full access to the current user alone. The user is named
// by SID: Wine does not apply the owner-rights SID, so a file granted to it could not be deleted.
std::wstring userOnlyAccess() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return {};
  std::wstring text;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  wchar_t* sid = nullptr;
  if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
    text = std::wstring(L"D:P(A;;FA;;;") + sid + L")";
    LocalFree(sid);
  }
  CloseHandle(token);
  return text;
}

// A new, empty file in the user's temporary folder that only its owner can open: the settings
// file holds the FTP password in clear for the publisher. Empty text when it cannot be made.
std::wstring createPrivateFile(const wchar_t* prefix, const wchar_t* extension) {
  wchar_t folder[MAX_PATH] = {};
  wchar_t unique[MAX_PATH] = {};
  DWORD n = GetTempPathW(MAX_PATH, folder);
  if (n == 0 || n >= MAX_PATH || !GetTempFileNameW(folder, prefix, 0, unique))
    return {};
  DeleteFileW(unique);  // the name is reserved; the file is made again, new, with its own access
  std::wstring path = std::wstring(unique) + extension;
  const std::wstring access = userOnlyAccess();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (access.empty() ||
      !ConvertStringSecurityDescriptorToSecurityDescriptorW(access.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return {};
  SECURITY_ATTRIBUTES security{sizeof(security), descriptor, FALSE};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE)
    return {};
  CloseHandle(file);
  return path;
}

bool writeExisting(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool canCreateFileIn(const std::u16string& folder) {
  wchar_t probe[MAX_PATH] = {};
  if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameW(zv::wstring(folder).c_str(), L"tmp", 0, probe))
    return false;
  DeleteFileW(probe);
  return true;
}

bool isUncPath(const std::u16string& path) {
  return path.size() > 2 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\' &&
         path.find(u'\\', 2) != std::u16string::npos;
}

HANDLE startPublisher(const std::u16string& program, const std::u16string& arguments) {
  const DWORD version = GetVersion();
  if (LOBYTE(LOWORD(version)) >= 6) {
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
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
  if (thread)
    CloseHandle(static_cast<HANDLE>(thread));
  return static_cast<HANDLE>(process);
}

// The crypto wrapper for one question; a wrapper that cannot be made answers a failure, so a
// certificate that cannot be checked is not published.
template <class Ask>
std::int32_t askWrapper(Ask ask) {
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
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    generator->PublishCancel = 0;
    SetDlgItemTextW(dialog, WINFRM_IDC_PUBLISH_LOCATION,
                    zv::wide(generator->Settings.GetPublishLocation(HostEnvironment()).c_str()));
    return FALSE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == WINFRM_IDC_STOP_PUBLISH) {
    if (auto* generator = reinterpret_cast<ZVIWinFrmGeneratorImpl*>(GetWindowLongPtrW(dialog, DWLP_USER)))
      generator->PublishCancel = 1;
    return TRUE;
  }
  return FALSE;
}

// The publication on Windows: the IDE through the generator's site and session, the files in
// the user's temporary folder, the publisher as a process (elevated from Windows 6 on), the
// progress dialog as a modeless dialog pumped on the IDE thread.
class WindowsPublishHost final : public WinFrmPublishHost {
public:
  explicit WindowsPublishHost(ZVIWinFrmGeneratorImpl& generator) : generator_(generator) {}

  bool IdeReady() override { return generator_.IsIdeReady(); }
  bool WindowsSdkInstalled() override { return ZVGenCheckWindowsSdk() != 0; }
  bool FileExists(const std::u16string& path) override { return ZVGenFileExists(path.c_str()) != 0; }
  void ShowMessage(const std::u16string& text) override {
    MessageBoxW(GetActiveWindow(), zv::wide(text.c_str()), zv::wide(u"" WINFRM_TEXT_ERROR_CAPTION), MB_OK | MB_ICONERROR);
  }
  void BeginDeploy() override {
    generator_.ClearMessages();
    if (generator_.Site)
      generator_.Site->BeginDeploy(&generator_);
  }
  void EndDeploy() override {
    if (generator_.Site)
      generator_.Site->EndDeploy(&generator_);
  }
  std::vector<std::u16string> ReferencedAssemblies() override {
    std::vector<std::u16string> assemblies;
    for (const CZV_String& assembly : GetReferencedAssemblies(generator_.Session))
      if (assembly.GetText())
        assemblies.push_back(assembly.GetText());
    return assemblies;
  }
  WinFrmPublishProbe Probe() override {
    WinFrmPublishProbe probe;
    probe.CanCreateFileIn = canCreateFileIn;
    probe.IsHttpUrl = [](const std::u16string& t) { return ZVGenIsValidHttpUrl(t.c_str()) != 0; };
    probe.IsFtpLocation = [](const std::u16string& t) { return ZVGenIsValidUncPath(t.c_str()) != 0; };
    probe.IsUncPath = isUncPath;
    probe.FileExists = [](const std::u16string& p) { return ZVGenFileExists(p.c_str()) != 0; };
    probe.OpenCertificate = openCertificate;
    probe.FindCertificate = findCertificate;
    return probe;
  }
  std::u16string EnvironmentValue(const char16_t* name) override {
    return zv::u16string(::EnvironmentValue(zv::wide(name)));
  }
  void WriteOutput(const std::u16string& line) override { generator_.WriteOutput(line.c_str()); }
  void ReportError(const std::u16string& text) override { generator_.ReportDeployError(text); }

  std::u16string CreatePrivateFile(const char16_t* prefix, const char16_t* extension) override {
    return zv::u16string(createPrivateFile(zv::wide(prefix), zv::wide(extension)));
  }
  bool WriteBytes(const std::u16string& path, const std::string& bytes) override {
    return writeExisting(zv::wstring(path), bytes);
  }
  std::u16string ReadLog(const std::u16string& path) override {
    std::string bytes;
    if (!ReadBoundedFile(zv::wstring(path), kLogFileBytes, bytes) || bytes.empty())
      return {};
    std::wstring text(bytes.size(), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return zv::u16string(text);
  }
  void RemoveFile(const std::u16string& path) override { DeleteFileW(zv::wide(path.c_str())); }

  void OpenProgress() override {
    main_ = generator_.Session ? static_cast<HWND>(generator_.Session->MainWindow) : nullptr;
    generator_.PublishCancel = 0;
    dialog_ = CreateDialogParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(WINFRM_IDD_PUBLISHING), main_,
                                 PublishProgressDlgProc, reinterpret_cast<LPARAM>(&generator_));
    if (main_)
      EnableWindow(main_, FALSE);
  }
  void CloseProgress() override {
    if (dialog_)
      DestroyWindow(dialog_);
    dialog_ = nullptr;
    if (main_) {
      EnableWindow(main_, TRUE);
      SetForegroundWindow(main_);
    }
  }
  bool StartPublisher(const std::u16string& program, const std::u16string& arguments) override {
    process_ = startPublisher(program, arguments);
    return process_ != nullptr;
  }
  void DispatchMessages() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!dialog_ || !IsDialogMessageW(dialog_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  bool StopPressed() override { return generator_.PublishCancel != 0; }
  WinFrmPublisherWait WaitForPublisher(std::uint32_t milliseconds, std::uint32_t& exitCode) override {
    switch (WaitForSingleObject(process_, milliseconds)) {
      case WAIT_TIMEOUT: return WinFrmPublisherWait::TimedOut;
      case WAIT_OBJECT_0: {
        DWORD code = 1;
        if (!GetExitCodeProcess(process_, &code))
          return WinFrmPublisherWait::Failed;
        exitCode = code;
        return WinFrmPublisherWait::Ended;
      }
      default: return WinFrmPublisherWait::Failed;
    }
  }
  // Termination only begins when TerminateProcess returns; the run deletes the settings file
  // next, which an ending publisher may still hold open.
  void TerminatePublisher() override {
    if (TerminateProcess(process_, 1))
      WaitForSingleObject(process_, kTerminationWaitMilliseconds);
  }
  void ClosePublisher() override {
    CloseHandle(process_);
    process_ = nullptr;
  }

  void MarkModified() override { generator_.IsModified = 1; }
  void ShowVersions() override {
    if (generator_.PublishPage) {
      generator_.PublishPage->ShowLastPublishedVersion(generator_.Settings.LastPublishedVersion);
      generator_.PublishPage->ShowPublishVersion();
    }
  }
  void ReleasePublished(const std::u16string& folder) override { ZVGenReleaseText(folder.c_str()); }

private:
  ZVIWinFrmGeneratorImpl& generator_;
  HWND main_ = nullptr;
  HWND dialog_ = nullptr;
  HANDLE process_ = nullptr;
};

}  // namespace

ZVSTATUS ZVIWinFrmGeneratorImpl::Publish() {
  return zv::Barrier(1, [&] {
    PublishProject();
    return 1;
  });
}

void ZVIWinFrmGeneratorImpl::PublishProject() {
  WindowsPublishHost host(*this);
  RunPublication(Settings, GetExecutablePath(), ProjectNameText(), HostEnvironment(), host);
}
