// The desktop generator's identity, settings stream, run settings and status report. Every
// interface operation runs inside a barrier: no exception reaches the IDE.
#include "ZVIWinFrmGeneratorImpl.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "record/DeployedInfoFile.h"
#include "build/HostEnvironment.h"
#include "HostObject.h"
#include "ModuleInstance.h"
#include "PropertyWriter.h"
#include "Identity.h"
#include "settings/PropertyEntry.h"
#include "pages/WinFrmPropertySheet.h"
#include "record/RunSettings.h"
#include "settings/SettingsXml.h"
#include "record/StatusReport.h"
#include "Strings.h"
#include "host/genshared.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/format.h"

namespace {

// Constructing a u16string from a null pointer is undefined, so a null folder becomes the empty
// text here.
std::u16string text(const char16_t* folder) { return folder ? folder : u""; }

// The result is judged by the pointer as well as the status: *out is cleared first, so a call that
// reports success but makes no string still answers ZV_FAIL.
ZVSTATUS answerText(const std::u16string& text, ZVIString** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  ZVSTATUS status = CreateZVIString(text.c_str(), out);
  return *out ? status : ZV_FAIL;
}

// The stream's whole content as UTF-16 text, bounded by what the stream says it holds and by
// what it gave.
bool readStream(ZVIGeneratorStream* stream, std::u16string& content) {
  std::uint32_t size = 0;
  if (stream->GetSize(&size) < 0)
    return false;
  auto* buffer = static_cast<char*>(ZVMemAlloc(size + 2));
  if (!buffer)
    return false;
  std::uint32_t read = 0;
  bool ok = stream->Read(buffer, size, &read) >= 0;
  // The smaller of the two byte counts is used, and halving it drops an odd last byte: 7 bytes
  // give 3 characters.
  if (ok)
    content.assign(reinterpret_cast<const char16_t*>(buffer), std::min(read, size) / 2);
  ZVMemFree(buffer);
  return ok;
}

}  // namespace

// The base constructor runs first, so TargetFolder is already filled when Settings is built from
// it. Session is copied into Settings before the run settings are derived from them. When no
// RunInfo could be made, DeriveRunSettings returns without doing anything.
ZVIWinFrmGeneratorImpl::ZVIWinFrmGeneratorImpl(ZVSTATUS* status)
    : ZVIGeneratorBaseImpl(status), Settings(text(TargetFolder), TargetNameOfFolder(text(TargetFolder)), HostEnvironment()) {
  Settings.Session = Session;
  RunInfo = HostNew<ZVRunInfo>(Session);
  DeriveRunSettings();
}

ZVIWinFrmGeneratorImpl::~ZVIWinFrmGeneratorImpl() {
  if (DeployedInfo)
    DestroyHostObject(DeployedInfo, ZV_DELETE_MEMORY);
  DeployedInfo = nullptr;
}

// The destructor is private, and DestroyHostObject is the friend that may run it; the flags are
// handed on to it unchanged.
void ZVIWinFrmGeneratorImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

std::u16string ZVIWinFrmGeneratorImpl::ProjectNameText() const { return text(ProjectName.GetText()); }

std::u16string ZVIWinFrmGeneratorImpl::GetExecutablePath() const {
  return Settings.OutputPath + u"\\" + Settings.ExeFileName;
}

// With the target folder C:\App and the project Shop this gives C:\App\Shop_oledllname.txt. Build
// writes the list here after a script run that made OLE wrappers.
std::u16string ZVIWinFrmGeneratorImpl::GetOleDllListPath() const {
  return Settings.ZVTargetFolder + u"\\" + ProjectNameText() + u"_oledllname.txt";
}

// ProjectFolder is joined without a separator, so it must end with a backslash, as it must for
// BuildFolder.
std::u16string ZVIWinFrmGeneratorImpl::GetDeployedInfoPath() const {
  return text(ProjectFolder) + u"_build\\Deploy\\" + ProjectNameText() + u".xml";
}

void ZVIWinFrmGeneratorImpl::DeriveRunSettings(bool keepArguments) {
  if (!RunInfo)
    return;
  // The leading "::" picks the free function; without it the name would find this member.
  WinFrmRunSettings run = ::DeriveRunSettings(Settings, HostEnvironment());
  RunInfo->StartIn = run.StartIn.c_str();
  RunInfo->Application = run.Application.c_str();
  // Arguments that are still null become the empty text even when the caller asks to keep them.
  if (!keepArguments || !RunInfo->Arguments.GetText())
    RunInfo->Arguments = u"";
}

// --- operations of the build, the run and the property sheet --------------------------------

ZVGBaseProperties* ZVIWinFrmGeneratorImpl::CreatePropertySheet() {
  return zv::Barrier(static_cast<ZVGBaseProperties*>(nullptr), [&]() -> ZVGBaseProperties* {
    // The object is built in place in host memory, so whoever disposes of it must give the block
    // back to the host's heap and not to the C++ one.
    void* block = ZVMemAlloc(sizeof(WinFrmPropertySheet));
    return block ? new (block) WinFrmPropertySheet(ModuleInstance, &Settings, this) : nullptr;
  });
}

ZVSTATUS ZVIWinFrmGeneratorImpl::EditProperties() {
  zv::BarrierVoid([&] {
    WinFrmPropertySheet sheet(ModuleInstance, &Settings, this);
    // Only a dialog that answers nonzero marks the project as modified, and SaveSettings clears
    // the mark. The method answers ZV_OK either way.
    if (sheet.DoModal())
      IsModified = 1;
  });
  return ZV_OK;
}

void* ZVIWinFrmGeneratorImpl::GetProperties() { return &Settings; }

// The file name is appended straight to TargetFolder, which must therefore end with a backslash.
// Build deletes the old log through this path before it starts the script.
void ZVIWinFrmGeneratorImpl::GetDeployLogPath(CZV_String* path) {
  zv::BarrierVoid([&] {
    if (path)
      *path = (text(TargetFolder) + u"DeployLog.txt").c_str();
  });
}

ZVMacroPair* ZVIWinFrmGeneratorImpl::ExpandMacros(std::int32_t* count) {
  return zv::Barrier(static_cast<ZVMacroPair*>(nullptr), [&]() -> ZVMacroPair* {
    // The count is zeroed first and becomes 2 only once both pairs are filled, so a failed
    // allocation or an exception never leaves a count without pairs.
    if (count)
      *count = 0;
    ZVMacroPair* pairs = NewMacroPairs(2);
    if (!pairs)
      return nullptr;
    pairs[0].Name = u"${AssemblyName}";
    pairs[0].Value = Settings.ExeFileName.c_str();
    pairs[1].Name = u"${OutputPath}";
    pairs[1].Value = Settings.OutputPath.c_str();
    if (count)
      *count = 2;
    return pairs;
  });
}

// --- identity ---------------------------------------------------------------------------------

ZVSTATUS ZVIWinFrmGeneratorImpl::GetClassId(ZVGUID* clsid) { return ZVCopyGUID(&WinFrmClassId, clsid); }

ZVSTATUS ZVIWinFrmGeneratorImpl::GetName(ZVIString** name) {
  return zv::Barrier(ZV_FAIL, [&] { return answerText(WinFrmName, name); });
}

ZVSTATUS ZVIWinFrmGeneratorImpl::GetDescription(ZVIString** description) {
  return zv::Barrier(ZV_FAIL, [&] { return answerText(WinFrmName, description); });
}

// The IDE reads the icon through the address of the framework's own handle field, which the
// byte-packed layout may leave unaligned; x86 reads it all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Waddress-of-packed-member"
ZVSTATUS ZVIWinFrmGeneratorImpl::GetIcon(ZVHICON** icon) {
  // The icon is loaded on the first call and kept; a load that failed leaves the field null and is
  // tried again next time. The caller receives the address of this field, so it is valid only as
  // long as the generator.
  if (!CachedIcon)
    CachedIcon = LoadIconW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(WINFRM_ICON_ID));
  if (icon)
    *icon = &CachedIcon;
  return ZV_OK;
}
#pragma GCC diagnostic pop

ZVSTATUS ZVIWinFrmGeneratorImpl::GetCanPublish(std::uint8_t* canPublish) {
  if (canPublish)
    *canPublish = Settings.EnableSmartClient;
  return 1;
}

// --- the settings in the project stream -------------------------------------------------------

ZVSTATUS ZVIWinFrmGeneratorImpl::SaveProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return SaveSettings(stream); });
}

// The settings entry is written first and the run settings after it. IsModified is cleared only
// when both writes succeeded, so a failure halfway keeps the project marked as changed.
ZVSTATUS ZVIWinFrmGeneratorImpl::SaveSettings(ZVIGeneratorStream* stream) {
  if (!stream)
    return ZV_FAIL;
  // The name is part of the XML, so a project saved before it was ever loaded must fetch it from
  // the stream first.
  if (ProjectNameText().empty())
    ReadProjectName(stream);
  std::u16string xml = WriteSettingsXml(true, Settings, ProjectNameText(), HostEnvironment());
  // A stream that refuses a write fails the save: the project stays modified.
  if (!WriteStreamText(stream, FramePropertyEntry(xml)))
    return ZV_FAIL;
  if (!SaveRunInfo(stream))
    return ZV_FAIL;
  IsModified = 0;
  return ZV_OK;
}

ZVSTATUS ZVIWinFrmGeneratorImpl::LoadProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return LoadSettings(stream); });
}

// The steps build on each other: name and folders first, then the settings, then the run settings
// derived from them, and last the deployment record, whose path needs both the folder and the
// project name. A null stream still gets its target folders set up before the call fails.
ZVSTATUS ZVIWinFrmGeneratorImpl::LoadSettings(ZVIGeneratorStream* stream) {
  if (stream)
    ReadProjectName(stream);
  InitTargetInfo();
  if (!TargetFolder[0] && TargetInfoFolder[0]) {
    // No current-target folder when the generator was made: the target's own folder serves,
    // as the folder text and as the prefix of the build folders.
    std::u16string folder = text(TargetInfoFolder).substr(0, ZV_PATH_CHARS - 2);
    if (folder.back() != u'\\')
      folder += u'\\';
    TargetFolder[folder.copy(TargetFolder, ZV_PATH_CHARS - 1)] = 0;
    std::copy(TargetFolder, TargetFolder + ZV_PATH_CHARS, ProjectFolder);
    Settings.ZVTargetFolder = SettingsTargetFolder(folder);
  }
  std::u16string content;
  if (!stream || !readStream(stream, content))
    return ZV_FAIL;
  // The result is a view and owns no text, so content has to stay alive and unchanged until
  // ReadSettingsXml is done.
  std::optional<std::u16string_view> xml = PropertyEntryXml(content);
  if (!xml || !ReadSettingsXml(*xml, Settings, HostEnvironment()))
    return ZV_FAIL;
  // This first pass supplies defaults that LoadRunInfo may replace. The second pass recomputes the
  // start folder and the application from the settings, so of the stored run settings just the
  // arguments can survive.
  DeriveRunSettings();
  LoadRunInfo(stream);
  DeriveRunSettings(true);  // the arguments read from the profile stay
  // An open property window is refreshed from the new settings; its failure becomes the result but
  // does not keep the deployment record from being read.
  ZVSTATUS result = PropertySheet ? OpenPropertyWindow() : ZV_OK;
  if (ZVGenFileExists(GetDeployedInfoPath().c_str()))
    ReplaceDeployedInfo();
  return result;
}

void ZVIWinFrmGeneratorImpl::ReplaceDeployedInfo() {
  if (DeployedInfo)
    DestroyHostObject(DeployedInfo, ZV_DELETE_MEMORY);
  // The pointer may be null afterwards. DecideBuild copes with that, and it also passes over a
  // record whose Loaded is not set.
  DeployedInfo = HostNew<WinFrmDeployedInfo>();
  if (DeployedInfo)
    ReadDeployedInfoFile(GetDeployedInfoPath(), *DeployedInfo);
}

// --- status report ----------------------------------------------------------------------------

ZVSTATUS ZVIWinFrmGeneratorImpl::GetStatusReport(ZVIString** report) {
  // The caller's pointer is cleared before the report text is composed, so an exception on the way
  // leaves it null.
  return zv::Barrier(ZV_FAIL, [&] {
    if (!report)
      return ZV_FAIL;
    *report = nullptr;
    ZVSTATUS status = CreateZVIString(StatusReportText(Settings, HostEnvironment()).c_str(), report);
    return *report ? status : ZV_FAIL;
  });
}
