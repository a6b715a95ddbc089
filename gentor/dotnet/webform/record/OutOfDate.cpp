// The out-of-date check before a run and the redeploy question (dialog 276): the project as the
// settings and the IDE give it now, against the record of the last deployment.
#include <windows.h>

#include <string>

#include "HostText.h"
#include "ModuleInstance.h"
#include "PathCompare.h"
#include "common/build/AssemblyReferences.h"
#include "FileTimes.h"
#include "OutOfDateCheck.h"
#include "RunResources.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostsys.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// CompareWithRecord reaches the disk through this object, which forwards to the host's and this
// program's own file functions.
class WindowsProjectFiles final : public ProjectFiles {
public:
  std::optional<RecordTime> WriteTime(const std::u16string& path) override { return FileWriteTime(path); }
  bool IsFolder(const std::u16string& path) override { return ZVGenIsFolder(path.c_str()) != 0; }
  bool Exists(const std::u16string& path) override { return ZVGenFileExists(path.c_str()) != 0; }
  bool SamePath(const std::u16string& a, const std::u16string& b) override {
    // The leading :: is needed because the member of the same name hides the free function.
    return ::SamePath(std::u16string_view(a), std::u16string_view(b));
  }
};

std::vector<std::u16string> textsOf(const std::vector<CZV_String>& holders) {
  std::vector<std::u16string> texts;
  for (const CZV_String& holder : holders)
    texts.emplace_back(TextOf(holder));
  return texts;
}

// The generator the open redeploy question belongs to.
ZVIWebformGeneratorImpl* promptOwner = nullptr;

// Dialog 276: the change text shown, the check box read when Yes or No ends it.
INT_PTR CALLBACK redeployPromptDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // An exception must not travel back through the Windows code that calls this procedure.
  try {
    if (message == WM_INITDIALOG) {
      // The generator arrives only with WM_INITDIALOG, so it is kept for the later button
      // messages. With a single variable, only one such question can be open at a time.
      promptOwner = reinterpret_cast<ZVIWebformGeneratorImpl*>(lParam);
      if (promptOwner) {
        promptOwner->DoNotAskAgain = 0;
        SetDlgItemTextW(dialog, RedeployChangesId, zv::wide(TextOf(promptOwner->ChangeText)));
      }
      return FALSE;
    }
    if (message != WM_COMMAND)
      return 0;
    const int id = LOWORD(wParam);
    // Cancel leaves the check box unread, so DoNotAskAgain stays 0 and no answer is remembered.
    if (id == IDCANCEL) {
      EndDialog(dialog, id);
      return id;
    }
    if (id == IDYES || id == IDNO) {
      if (promptOwner && IsDlgButtonChecked(dialog, RedeployDoNotAskId) == BST_CHECKED)
        promptOwner->DoNotAskAgain = 1;
      EndDialog(dialog, id);
      return id;
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::int32_t ZVIWebformGeneratorImpl::CheckOutOfDate(CZV_String& text) {
  InitTargetInfo();
  const std::u16string path = DeployedInfoFile();
  // The tests run from left to right: a file must exist even if a record is in memory, and a valid
  // record in memory is used without reading the file again. Past this block DeployedInfo is not
  // null, which the comparison below depends on.
  if (path.empty() || !ZVGenFileExists(path.c_str()) ||
      ((!DeployedInfo || !DeployedInfo->Valid) && !ReloadDeployedInfo())) {
    text = kNoDeployedInfoText;
    return static_cast<std::int32_t>(OutOfDate::NoRecord);
  }

  // The assembly references as the IDE lists them now, as a deployment takes them.
  Settings.ClearAssemblyFiles();
  // This changes the settings themselves, not a copy, so a mere check also renews their assembly
  // list.
  Settings.AssemblyFiles = GetReferencedAssemblies(Session);

  const WebFormProjectSettings& s = Settings;
  ProjectState project;
  project.EnableDebugSymbol = s.EnableDebugSymbol;
  project.DebugBuild = s.DebugBuild;
  project.FullBuild = s.IsFullBuild;
  project.WebAppName = TextOf(s.VirtualDirectoryName);
  project.ServerName = TextOf(s.ServerName);
  project.Libraries = SplitLibraryList(TextOf(TargetLibraryList));
  // The application object lives in the first library of the target's list.
  if (!project.Libraries.empty())
    project.ApplicationLibrary = project.Libraries.front();
  project.ZVLibraryFiles = textsOf(s.ZVLibraryFiles);
  project.Win32DllFiles = textsOf(s.Win32DllFiles);
  project.AssemblyFiles = textsOf(s.AssemblyFiles);
  project.ResourceFiles = textsOf(s.ResourceFiles);
  const std::u16string assembly = zv::format(u"%d.%d.%d.%d", s.AssemblyVersion[0], s.AssemblyVersion[1],
                                             s.AssemblyVersion[2], s.AssemblyVersion[3]);
  // The order is part of the contract with CompareWithRecord, which gets the texts by position.
  // The assembly version is at index 2.
  const std::u16string version[7] = {TextOf(s.ProductVersionString), TextOf(s.FileVersionString), assembly,
                                     TextOf(s.CompanyName),          TextOf(s.Copyright),         TextOf(s.Description),
                                     TextOf(s.ProductName)};
  std::copy(version, version + 7, project.VersionTexts);
  project.RegistryFilename = TextOf(s.RegistryFilename);
  for (const ConfigSetting& setting : s.ConfigSettings)
    project.Configuration.push_back({TextOf(setting.Key), TextOf(setting.Value)});

  WindowsProjectFiles files;
  std::u16string changes;
  const OutOfDate result = CompareWithRecord(*DeployedInfo, project, files, changes);
  text = changes.c_str();
  return static_cast<std::int32_t>(result);
}

std::int32_t ZVIWebformGeneratorImpl::PromptRedeploy() {
  // The check also fills ChangeText, which the dialog shows later. A current project answers No,
  // meaning there is nothing to redeploy.
  if (CheckOutOfDate(ChangeText) == static_cast<std::int32_t>(OutOfDate::Current))
    return IDNO;
  // The stored answer is 0 when there is none, 1 for Yes, and anything else counts as No. A stored
  // 2 therefore returns IDNO without opening the dialog.
  const std::int32_t stored = ZVGetProfileInt(Session, u"zv", u"ProjectOutOfDate", 0);
  if (stored != 0)
    return stored == 1 ? IDYES : IDNO;
  DoNotAskAgain = 0;
  HWND owner = Session ? static_cast<HWND>(Session->MainWindow) : nullptr;
  // The generator is passed as the dialog's parameter, and the procedure writes the check box
  // state back into DoNotAskAgain before this call returns.
  const INT_PTR answer = DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(RedeployDialogId),
                                         owner, redeployPromptDlgProc, reinterpret_cast<LPARAM>(this));
  // Writes the same 1 and 2 that are read above. Nothing is stored on Cancel, so the question
  // comes up again next time.
  if (answer == IDYES && DoNotAskAgain)
    ZVSetProfileString(Session, u"zv", u"ProjectOutOfDate", u"1");
  else if (answer == IDNO && DoNotAskAgain)
    ZVSetProfileString(Session, u"zv", u"ProjectOutOfDate", u"2");
  // DialogBoxParamW returns 0 or -1 when the dialog cannot be shown; this becomes IDCANCEL, so a
  // failure is not taken for a Yes or a No.
  return answer == IDYES || answer == IDNO ? static_cast<std::int32_t>(answer) : IDCANCEL;
}
