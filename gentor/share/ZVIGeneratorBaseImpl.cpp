/*
 * Supplies the common behaviour of a generator: object lifetime, interface lookup, the link to the
 * IDE's site and default answers for operations it does not carry out itself. The constructor
 * takes the session and its target folder. SetSite must come before InitTargetInfo and WriteOutput
 * have any effect, since both work through the site. Run information is loaded and saved under the
 * project folder with a name taken from the stream. References held in fields are given back in
 * the destructor, which Release sets off through Destroy when the count reaches zero.
 */
#include "ZVIGeneratorBaseImpl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "HostObject.h"
#include "zv/barrier.h"
#include "host/ZVGBaseProperties.h"
#include "host/ZVGuids.h"
#include "host/hostsys.h"
#include "host/hostvm.h"

namespace {

// Copies a text into a folder buffer, truncated to what the buffer holds.
void copyFolder(char16_t* folder, const char16_t* text) {
  // A null text gives an empty folder. At most ZV_PATH_CHARS - 1 characters are copied, so the
  // terminator fits.
  size_t n = 0;
  for (; text && text[n] && n < ZV_PATH_CHARS - 1; ++n)
    folder[n] = text[n];
  folder[n] = 0;
}

std::int32_t textLength(const char16_t* text) {
  std::int32_t n = 0;
  while (text && text[n])
    ++n;
  return n;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#if ZV_I686
// The field order every generator of the IDE shares, byte-packed after the five tables.
static_assert(offsetof(ZVIGeneratorBaseImpl, CancelEvent) == 20, "");
// The next field starts at 38, so the count has two bytes; Release keeps its result in a 16-bit
// variable to match.
static_assert(offsetof(ZVIGeneratorBaseImpl, ReferenceCount) == 36, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, CachedIcon) == 38, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, ProjectName) == 66, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, IsModified) == 70, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, CancelRequested) == 74, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, Session) == 76, "");
static_assert(offsetof(ZVIGeneratorBaseImpl, TargetFolder) == 80, "");
// From the start of TargetFolder to ProjectFolder lie two buffers' worth of ZV_PATH_CHARS two-byte
// characters.
static_assert(offsetof(ZVIGeneratorBaseImpl, ProjectFolder) == 80 + 2 * 2 * ZV_PATH_CHARS, "");
#endif
#pragma GCC diagnostic pop

ZVIGeneratorBaseImpl::ZVIGeneratorBaseImpl(ZVSTATUS*) : ProjectName(u"") {
  Session = ZVGetSession();
  char16_t folder[ZV_PATH_CHARS] = {};
  // Both folders start out equal. On any answer but 1 neither is filled here, and LoadRunInfo and
  // SaveRunInfo refuse to work while ProjectFolder is empty.
  if (ZVGenGetTargetFolder(Session, folder) == 1) {
    copyFolder(ProjectFolder, folder);
    copyFolder(TargetFolder, folder);
  }
}

ZVIGeneratorBaseImpl::~ZVIGeneratorBaseImpl() {
  if (StatusMessage)
    StatusMessage->Release();
  if (Site)
    Site->Release();
  if (PageSite)
    PageSite->Release();
  if (PropertySheet) {
    // A generator's sheet adds nothing to the base that needs destroying (see ZVGBaseProperties.h).
    PropertySheet->~ZVGBaseProperties();
    // The sheet's memory comes from the host's heap, so its destructor is called by hand and the
    // block is freed separately instead of with delete.
    ZVMemFree(PropertySheet);
    PropertySheet = nullptr;
  }
  if (RunInfo)
    DestroyHostObject(RunInfo, ZV_DELETE_MEMORY);
  if (MessageListCache)
    MessageListCache->Release();
  // Swapping with an empty temporary moves the list's content into it, and the content is
  // destroyed at the end of the statement.
  GeneratorMessageList().swap(WarningList);
  GeneratorMessageList().swap(ErrorList);
  GeneratorMessageList().swap(UnsupportedList);
  ProjectName.Clear();
  TargetLibraryList.Clear();
  TargetBaseName.Clear();
}

// --- ZVIUnknown -------------------------------------------------------------------------------

ZVSTATUS ZVIGeneratorBaseImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out)
    return ZV_FAIL;
  // Each interface is its own sub-object; ZVIUnknown is the first table's.
  const std::pair<const ZVGUID*, ZVIUnknown*> interfaces[] = {
      {&zvguid::IID_ZVIUnknown, static_cast<ZVIGenerator*>(this)},
      {&zvguid::IID_ZVIGenerator, static_cast<ZVIGenerator*>(this)},
      {&zvguid::IID_ZVIGeneratorDef, static_cast<ZVIGeneratorDef*>(this)},
      {&zvguid::IID_ZVIGeneratorRunProject, static_cast<ZVIGeneratorRunProject*>(this)},
      {&zvguid::IID_ZVIGeneratorUI, static_cast<ZVIGeneratorUI*>(this)},
      {&zvguid::IID_ZVIGeneratorMessage, static_cast<ZVIGeneratorMessage*>(this)}};
  ZVIUnknown* answer = nullptr;
  for (const auto& [known, subObject] : interfaces)
    if (!answer && ZVIsEqualGUID(iid, known))
      answer = subObject;
  // An unknown interface leaves the caller's pointer untouched.
  if (!answer)
    return ZV_FAIL;
  *out = answer;
  // The reference belongs to the caller, who gives it back with Release.
  answer->AddRef();
  return ZV_OK;
}

// Every reference operation comes on the IDE's user-interface thread: a plain count serves.
std::uint32_t ZVIGeneratorBaseImpl::AddRef() { return ++ReferenceCount; }

std::uint32_t ZVIGeneratorBaseImpl::Release() {
  // Kept in a local, because no member may be read once Destroy has run.
  std::uint16_t left = --ReferenceCount;
  if (left == 0) {
    Destroy(ZV_DELETE_MEMORY);
    return 0;
  }
  return left;
}

// --- ZVIGenerator -----------------------------------------------------------------------------

ZVSTATUS ZVIGeneratorBaseImpl::InitNew() {
  if (StatusMessage)
    StatusMessage->Release();
  // Cleared so that neither the destructor nor a second InitNew releases the same message again.
  StatusMessage = nullptr;
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::GetIsModified(std::int32_t* modified) {
  if (!modified)
    return ZV_FAIL;
  *modified = IsModified;
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::SetObjects(ZVIUnknown**, std::int32_t) { return ZV_OK; }

ZVSTATUS ZVIGeneratorBaseImpl::GetStatusMessage(ZVIString** message) {
  if (!message)
    return ZV_FAIL;
  *message = StatusMessage;
  // The caller gets a reference of its own. Having no message is a success with a null pointer.
  if (StatusMessage)
    StatusMessage->AddRef();
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::Operation12(std::intptr_t) { return ZV_FAIL; }

ZVSTATUS ZVIGeneratorBaseImpl::GetFlag13(std::int32_t* flag) {
  if (!flag)
    return ZV_FAIL;
  *flag = 0;
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::Operation14(std::intptr_t, std::int32_t*) { return ZV_FAIL; }

ZVSTATUS ZVIGeneratorBaseImpl::Operation15(std::int32_t*) { return ZV_FAIL; }

ZVSTATUS ZVIGeneratorBaseImpl::GetFlag16(std::int32_t* flag) { return GetFlag13(flag); }

ZVSTATUS ZVIGeneratorBaseImpl::SetSite(ZVIGeneratorSite* site) {
  // The new site is referenced first, so handing in the site already held keeps it alive.
  if (site)
    site->AddRef();
  if (Site)
    Site->Release();
  Site = site;
  return ZV_OK;
}

// --- own operations ---------------------------------------------------------------------------

void ZVIGeneratorBaseImpl::ReportBuildLog() {}

void ZVIGeneratorBaseImpl::GetDeployLogPath(CZV_String* path) {
  if (path)
    *path = u"";
}

ZVMacroPair* ZVIGeneratorBaseImpl::ExpandMacros(std::int32_t* count) {
  if (count)
    *count = 0;
  return nullptr;
}

// --- ZVIGeneratorRunProject -------------------------------------------------------------------

ZVSTATUS ZVIGeneratorBaseImpl::RunDeployed() {
  // The window is null without a session. The answer is 1 whatever RunApplication does.
  zv::BarrierVoid([&] { RunApplication(Session ? Session->MainWindow : nullptr, GetProperties()); });
  return 1;
}

ZVSTATUS ZVIGeneratorBaseImpl::RunProject() { return 1; }

ZVSTATUS ZVIGeneratorBaseImpl::Publish() { return 1; }

ZVSTATUS ZVIGeneratorBaseImpl::GetCanPublish(std::uint8_t* canPublish) {
  if (canPublish)
    *canPublish = 0;
  return 1;
}

// --- ZVIGeneratorUI and ZVIGeneratorMessage ---------------------------------------------------

ZVSTATUS ZVIGeneratorBaseImpl::Operation5(std::intptr_t, std::intptr_t) { return ZV_FAIL; }

// --- helpers ----------------------------------------------------------------------------------

void ZVIGeneratorBaseImpl::InitTargetInfo() {
  // A filled library list marks the work as done, so later calls return at once; while it is
  // empty, the next call asks the target again.
  if (!TargetLibraryList.IsEmpty() || !Site)
    return;
  ZVITarget* target = nullptr;
  if (Site->GetTarget(&target) < 0 || !target)
    return;

  ZVIString* libraries = nullptr;
  if (target->GetLibraryList(&libraries) >= 0 && libraries) {
    const char16_t* text = nullptr;
    libraries->GetText(&text);
    TargetLibraryList = text;
  }

  ZVTargetInfo* info = nullptr;
  ZVIString* fileName = nullptr;
  if (target->GetInfo(&info) >= 0 && info) {
    const char16_t* name = info->FileName ? info->FileName : u"";
    if (CreateZVIString(name, &fileName) >= 0 && fileName) {
      // The base name drops the last four characters: a dot and a three-letter extension.
      ZVIString* base = nullptr;
      // "app.exe" has 7 characters and keeps 3, "app". A name shorter than four characters would
      // give a negative length, which is raised to 0.
      std::int32_t length = std::max(textLength(name) - 4, 0);
      // Cleared before the substring is taken, so a failure leaves an empty name and not that of
      // an earlier target.
      TargetBaseName.Clear();
      if (fileName->Substring(0, length, &base) >= 0)
        TargetBaseName.Attach(base);
    }
    copyFolder(TargetInfoFolder, info->Folder);
  }

  // The target is released last of its uses, after name and folder have been taken from the
  // information it gave.
  target->Release();
  if (libraries)
    libraries->Release();
  if (fileName)
    fileName->Release();
}

void ZVIGeneratorBaseImpl::ReadProjectName(ZVIGeneratorStream* stream) {
  // Cleared first, so a missing stream or a failed call leaves the name empty.
  ProjectName.Clear();
  ZVIString* name = nullptr;
  if (stream && stream->GetName(&name) >= 0)
    ProjectName.Attach(name);
}

ZVSTATUS ZVIGeneratorBaseImpl::WriteOutput(const char16_t* text) {
  if (!Site)
    return ZV_FAIL;
  ZVIString* line = nullptr;
  if (CreateZVIString(text ? text : u"", &line) >= 0 && line) {
    Site->WriteOutput(line);
    // The local reference is dropped after the site has had the line.
    line->Release();
  }
  return ZV_OK;
}

namespace {

std::u16string streamProjectName(ZVIGeneratorStream* stream) {
  ZVIString* name = nullptr;
  if (!stream || stream->GetName(&name) < 0 || !name)
    return {};
  CZV_String holder;
  // The holder takes over the reference from GetName and releases it on return; the answer is a
  // copy and does not depend on it.
  holder.Attach(name);
  return holder.GetText() ? holder.GetText() : u"";
}

}  // namespace

bool ZVIGeneratorBaseImpl::LoadRunInfo(ZVIGeneratorStream* stream) {
  std::u16string name = streamProjectName(stream);
  // The name comes from the stream passed in, not from the ProjectName field, so ReadProjectName
  // need not have run. An empty project folder or absent RunInfo gives false before Load is tried.
  return ProjectFolder[0] && RunInfo && RunInfo->Load(ProjectFolder, name.c_str());
}

bool ZVIGeneratorBaseImpl::SaveRunInfo(ZVIGeneratorStream* stream) {
  std::u16string name = streamProjectName(stream);
  return ProjectFolder[0] && RunInfo && RunInfo->Save(ProjectFolder, name.c_str());
}
