/*
 * Holds a proxy project, loads and saves it as a stream, and builds its proxies for the IDE.
 * Deploy drives the build: it checks the library, has GenerateProxies turn the selection into two
 * source lists through a temporary engine, then runs ImportProxies on the structures and after
 * them on the proxies. The pass methods work on the list in currentSources_, which Deploy sets for
 * each import and clears afterwards. Problems gather in messages_ and go to the site at the end.
 * Interface objects kept in members are counted references that the destructor gives back.
 */
#include "ZVIWPGGeneratorImpl.h"

#include <share.h>

#include <new>
#include <algorithm>
#include <string>

#include "HostObject.h"
#include "HostProjectPaths.h"
#include "ModuleInstance.h"
#include "ProxyIdentity.h"
#include "ProxyResources.h"
#include "ProxyBuildRules.h"
#include "ProxyGeneration.h"
#include "ProxyImport.h"
#include "ZVGWPGEngine.h"
#include "ProxyStatusReport.h"
#include "ProxyTexts.h"
#include "host/ZVGuids.h"
#include "host/hostcompiler.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "host/hostvmcompile.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// The UI-state header the generator writes: "GENBC", a body count of 0 in eight digits, CR LF.
constexpr char16_t kStateHeader[] = u"GENBC00000000\r\n";
// The 15 characters take 2 bytes each, which makes 30; the closing null is not written.
constexpr std::uint32_t kStateHeaderBytes = 30;

// Answers ZV_OK only with an object in *out; a call that succeeds without giving one counts as
// failed.
ZVSTATUS MakeString(const char16_t* text, ZVIString** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  const ZVSTATUS status = CreateZVIString(text, out);
  return status < 0 || !*out ? ZV_FAIL : ZV_OK;
}

template <typename T>
void ReleaseHeld(T*& object) {
  if (object)
    object->Release();
  object = nullptr;
}

// Reads exactly `bytes` into `buffer`.
bool ReadExactly(ZVIGeneratorStream* stream, void* buffer, std::uint32_t bytes) {
  std::uint32_t read = 0;
  return stream->Read(buffer, bytes, &read) >= 0 && read == bytes;
}

}  // namespace

// The capture file: named by the environment variable CaptureIDLFile, a narrow path; opened for
// output and shared with readers and writers.
ZVIWPGGeneratorImpl::ZVIWPGGeneratorImpl() : info_(HostNew<ZVGWPGServerInfo>()) {
  // Asked with no buffer, the call answers the length with the closing null, so 0 means unset and
  // 1 empty. For an 8-character path it gives 9, and the second call, which leaves the null out,
  // has to give 8; another answer means that it failed or the value changed in between.
  const DWORD length = GetEnvironmentVariableA("CaptureIDLFile", nullptr, 0);
  if (length <= 1)
    return;
  std::string path(length, '\0');
  if (GetEnvironmentVariableA("CaptureIDLFile", path.data(), length) != length - 1)
    return;
  path.resize(length - 1);
  // Capturing counts as on even when the file cannot be opened; the text is then gathered and
  // dropped by WriteCapture.
  captureOn_ = true;
  captureFile_ = _fsopen(path.c_str(), "w", _SH_DENYNO);
}

ZVIWPGGeneratorImpl::~ZVIWPGGeneratorImpl() {
  // The pages point back to this generator and read its record, so they go first.
  DestroyPages();
  if (captureFile_)
    std::fclose(captureFile_);
  ReleaseHeld(statusMessage_);
  ReleaseHeld(site_);
  ReleaseHeld(pageSite_);
  if (info_)
    DestroyHostObject(info_, ZV_DELETE_MEMORY);
}

ZVSTATUS ZVIWPGGeneratorImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out)
    return ZV_FAIL;
  ZVIUnknown* answer = nullptr;
  // This object has several interface bases, so a plain ZVIUnknown request is always answered
  // through ZVIGenerator: callers may compare those pointers to tell whether two are the same
  // object.
  if (ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGenerator))
    answer = static_cast<ZVIGenerator*>(this);
  else if (ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorDef))
    answer = static_cast<ZVIGeneratorDef*>(this);
  else if (ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorUI))
    answer = static_cast<ZVIGeneratorUI*>(this);
  if (!answer)
    return ZV_FAIL;
  answer->AddRef();
  *out = answer;
  return ZV_OK;
}

// Every call comes on the IDE's thread: a plain 16-bit count serves.
std::uint32_t ZVIWPGGeneratorImpl::AddRef() { return ++references_; }

std::uint32_t ZVIWPGGeneratorImpl::Release() {
  // The count is kept in a local because Destroy frees the object that holds references_.
  const std::uint16_t left = --references_;
  if (left == 0)
    Destroy(ZV_DELETE_MEMORY);
  return left;
}

ZVSTATUS ZVIWPGGeneratorImpl::InitNew() {
  return zv::Barrier(ZV_FAIL, [&] {
    ReleaseHeld(statusMessage_);
    // Made before the old record is destroyed, so running out of memory leaves the old one in
    // place.
    ZVGWPGServerInfo* fresh = HostNew<ZVGWPGServerInfo>();
    if (!fresh)
      return ZV_FAIL;
    if (info_)
      DestroyHostObject(info_, ZV_DELETE_MEMORY);
    info_ = fresh;  // the selection stays as it was
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::LoadProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] {
    std::uint32_t bytes = 0;
    if (!stream || !info_ || stream->GetSize(&bytes) < 0)
      return ZV_FAIL;
    std::u16string text(bytes / sizeof(char16_t), u'\0');
    std::uint32_t read = 0;
    if (stream->Read(text.data(), static_cast<std::uint32_t>(text.size() * sizeof(char16_t)), &read) < 0)
      return ZV_FAIL;
    // A short read cuts the text to what came: 20 bytes leave 10 characters.
    text.resize(read / sizeof(char16_t) < text.size() ? read / sizeof(char16_t) : text.size());
    ReadProjectStream(text, *info_, selection_, HostProjectPaths());
    // Open pages work on copies of the settings, so they have to be filled again.
    if (pageSet_)
      FillPages();
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::SaveProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!stream || !info_)
      return ZV_FAIL;
    ZVSTATUS status = ZV_OK;
    for (const std::u16string& line : ProjectStreamLines(*info_, selection_, HostProjectPaths())) {
      const auto bytes = static_cast<std::uint32_t>(line.size() * sizeof(char16_t));
      std::uint32_t written = 0;
      status = stream->Write(line.data(), bytes, &written);
      // A line written in part counts as a failure, and the first failure ends the loop with the
      // lines before it already in the stream.
      if (status >= 0 && written != bytes)
        status = ZV_FAIL;
      if (status < 0)
        break;
    }
    modified_ = 0;
    return status;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::GetIsModified(std::int32_t* modified) { return answer(modified, modified_); }

ZVSTATUS ZVIWPGGeneratorImpl::SetObjects(ZVIUnknown** objects, std::int32_t) { return objects ? ZV_OK : ZV_FAIL; }

void ZVIWPGGeneratorImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

// The build: checks the deployment library, generates the sources of every selected entry,
// then imports and compiles the structures before the proxies that use them.
ZVSTATUS ZVIWPGGeneratorImpl::Deploy() {
  return zv::Barrier(ZV_FAIL, [&] {
    messages_.RemoveAll();
    unusable_.RemoveAll();
    if (site_)
      site_->BeginDeploy(this);
    // Cleared once per build and not per import, since the structures and the proxies go into the
    // same library.
    libraryPrepared_ = 0;
    SetStatusMessage(std::u16string(ProxyText(TextRetrieving)).c_str());
    ZVSTATUS status = ValidateDeploymentLibrary();
    if (status >= 0) {
      status = GenerateProxies();
      // The library is cleared only when something is imported into it; the user who asked for
      // a clear is told that it did not happen.
      if (info_->ClearLibrary && proxySources_.Count == 0 && structureSources_.Count == 0)
        messages_.Add(zv::format(ProxyText(TextLibraryNotCleared), info_->DeploymentLibrary).c_str());
    }
    for (ZVGStringList* sources : {&structureSources_, &proxySources_}) {
      if (status < 0 || sources->Count == 0)
        continue;
      currentSources_ = sources;
      status = ImportProxies();
    }
    currentSources_ = nullptr;
    proxySources_.RemoveAll();
    structureSources_.RemoveAll();
    WriteErrorSummary();
    if (site_)
      site_->EndDeploy(this);
    return status;
  });
}

// Every call makes a new importer over the same host, record and lists, so what one pass has to
// leave for the next must be kept outside the importer.
ProxyImport ZVIWPGGeneratorImpl::Importer() {
  return ProxyImport(libraryHost_, *info_, ProxyImportLists{messages_, unusable_, done_},
                     captureOn_ ? &captureText_ : nullptr);
}

void ZVIWPGGeneratorImpl::WriteCapture() {
  if (captureFile_ && !captureText_.empty()) {
    std::fwrite(captureText_.data(), 1, captureText_.size(), captureFile_);
    std::fflush(captureFile_);
  }
  // Cleared also without a file, so the text does not pile up and no part is written twice.
  captureText_.clear();
}

ZVSTATUS ZVIWPGGeneratorImpl::ImportProxies() {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!info_)
      return ZV_FAIL;
    const ZVSTATUS status = Importer().Run(currentSources_, libraryPrepared_);
    WriteCapture();
    return status;
  });
}

// One pass of the import over an entry of the current source list, in the given session.
ZVSTATUS ZVIWPGGeneratorImpl::RunPass(ProxyCompileSession* session, std::int32_t index,
                                      ZVSTATUS (ProxyImport::*pass)(const ZVGStringList&, std::int32_t)) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!info_ || !currentSources_)
      return ZV_FAIL;
    // The library host is shared between passes, so each pass sets its own session before the
    // importer is made.
    libraryHost_.UseSession(session);
    ProxyImport import = Importer();
    return (import.*pass)(*currentSources_, index);
  });
}

// The name is not used: index alone picks the entry. The same holds for the two compile passes
// below.
ZVSTATUS ZVIWPGGeneratorImpl::WriteLibraryEntry(const char16_t*, std::int32_t index, ProxyCompileSession* session) {
  return RunPass(session, index, &ProxyImport::WriteLibraryEntry);
}

ZVSTATUS ZVIWPGGeneratorImpl::CompileEntryFirstPass(const char16_t*, std::int32_t index, ProxyCompileSession* session) {
  return RunPass(session, index, &ProxyImport::CompileEntryFirstPass);
}

ZVSTATUS ZVIWPGGeneratorImpl::CompileEntry(const char16_t*, std::int32_t index, ProxyCompileSession* session,
                                           std::int32_t) {
  return RunPass(session, index, &ProxyImport::CompileEntry);
}

ZVSTATUS ZVIWPGGeneratorImpl::CheckProxySource(const char16_t* text, char16_t** name) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!name)
      return ZV_FAIL;
    *name = nullptr;
    // The text becomes entry 0 of a list of its own, so the same check serves a loose source and a
    // generated one.
    ZVGStringList one;
    if (!text || one.Add(text) < 0)
      return ZV_FAIL;
    return CheckGeneratedSourceOf(one, 0, name);
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::CheckGeneratedSource(std::int32_t index, char16_t** name) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!name || !currentSources_)
      return ZV_FAIL;
    *name = nullptr;
    return CheckGeneratedSourceOf(*currentSources_, index, name);
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::CheckGeneratedSourceOf(const ZVGStringList& sources, std::int32_t index, char16_t** name) {
  if (!info_)
    return ZV_FAIL;
  std::u16string entry;
  const ZVSTATUS status = Importer().CheckGeneratedSource(sources, index, entry);
  // A check may pass without finding an entry name; *name is then still the null both callers
  // stored.
  if (status < 0 || entry.empty())
    return status;
  // One more for the closing null, which copy() does not write: 5 characters take 12 bytes. The
  // block comes from the host allocator and belongs to the caller from here on.
  const auto bytes = static_cast<std::uint32_t>((entry.size() + 1) * sizeof(char16_t));
  auto* copy = static_cast<char16_t*>(ZVMemAlloc(bytes));
  if (!copy)
    return ZV_FAIL;
  entry.copy(copy, entry.size());
  copy[entry.size()] = u'\0';
  *name = copy;
  return ZV_OK;
}

// The parts, split at ";", of the target's library list.
ZVSTATUS ZVIWPGGeneratorImpl::GetLibraryList(ZVGStringList* list) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!site_ || !list)
      return ZV_FAIL;
    list->RemoveAll();
    ZVITarget* target = nullptr;
    if (site_->GetTarget(&target) < 0 || !target)
      return ZV_FAIL;
    ZVIString* text = nullptr;
    const ZVSTATUS status = target->GetLibraryList(&text);
    target->Release();
    if (status < 0 || !text)
      return ZV_FAIL;
    const char16_t* value = nullptr;
    text->GetValue(&value);
    const std::u16string all = value ? value : u"";
    text->Release();
    std::size_t start = 0;
    // "a;;b" gives a and b: the empty part at 2 is skipped, and the last search finds nothing, so
    // end becomes the size 4 and start 5 ends the loop.
    while (start <= all.size()) {
      const std::size_t end = std::min(all.find(u';', start), all.size());
      if (end > start)
        list->Add(all.substr(start, end - start).c_str());
      start = end + 1;
    }
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::GetTargetSession(ZVTargetInfo** target) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!target)
      return ZV_FAIL;
    *target = nullptr;
    if (!site_)
      return ZV_FAIL;
    ZVITarget* object = nullptr;
    if (site_->GetTarget(&object) >= 0 && object) {
      object->GetInfo(target);
      object->Release();
    }
    if (*target)
      return ZV_OK;
    ShowMessage(GetActiveWindow(), std::u16string(ProxyText(TextGenericError)).c_str(),
                std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
    return ZV_FAIL;
  });
}

// A compile session over the deployment library alone, with the compiler attached.
ZVSTATUS ZVIWPGGeneratorImpl::OpenCompiler(ProxyCompileSession** session) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!session || !info_)
      return ZV_FAIL;
    *session = nullptr;
    ZVTargetInfo* target = nullptr;
    if (GetTargetSession(&target) < 0)
      return ZV_FAIL;
    const char16_t* libraries[] = {info_->DeploymentLibrary.c_str()};
    std::int32_t opened = 0;
    void* vm = ZVVMOpenSession(nullptr, nullptr, libraries, 1, target->LibraryContext, nullptr, nullptr, &opened);
    // The session may exist although the library was not opened, so it has to be closed here. The
    // answer 3 differs from ZV_FAIL, and *session stays none.
    if (!vm || opened == 0) {
      if (vm)
        ZVVMCloseSession(vm);
      return static_cast<ZVSTATUS>(3);
    }
    auto* made = HostNew<ProxyCompileSession>();
    if (!made) {
      ZVVMCloseSession(vm);
      return ZV_FAIL;
    }
    made->Session = vm;
    ZVVMSetOption(vm, 5);
    ZVVMStartGenSession(vm);
    void* reserved = nullptr;
    ZVCmpAttach(vm, target->LibraryContext, 0, &made->Compiler, &reserved, 1);
    *session = made;
    return ZV_OK;
  });
}

// Undoes OpenCompiler: the compiler goes before the VM session it is attached to, and the caller's
// pointer is set to none, so a second call does nothing.
ZVSTATUS ZVIWPGGeneratorImpl::ReleaseTargetSession(ProxyCompileSession** session) {
  if (!session || !*session)
    return ZV_OK;
  if ((*session)->Compiler)
    ZVCmpDetach((*session)->Compiler);
  if ((*session)->Session)
    ZVVMCloseSession((*session)->Session);
  DestroyHostObject(*session, ZV_DELETE_MEMORY);
  *session = nullptr;
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::ValidateDeploymentLibrary() {
  const int problem = DeploymentLibraryProblem(info_ ? info_->DeploymentLibrary : std::u16string());
  if (problem == 0)
    return ZV_OK;
  std::u16string text(ProxyText(problem));
  ShowMessage(GetActiveWindow(), text.c_str(), std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
  // Done after showing, so a message box keeps the line breaks while the list gets a single line.
  for (char16_t& c : text)
    if (c == u'\n' || c == u'\r')
      c = u' ';
  messages_.Add(text.c_str());
  return ZV_FAIL;
}

ZVSTATUS ZVIWPGGeneratorImpl::RefreshServiceList(ZVGWPGEngine* given) {
  if (!given || !info_)
    return ZV_FAIL;
  ZVGWPGEngine& engine = *given;
  engine.SetAssemblyName(info_->AssemblyFile.c_str());
  // An assembly is asked for only when the .NET engine is in use and a path is already stored; the
  // load is then told to generate.
  const bool attachAssembly = !info_->AssemblyPath.empty() && info_->UseDotNet;
  if (!engine.LoadWsdl(info_->WsdlLocation.c_str(), info_->UseDotNet, info_->Firewall, attachAssembly ? 1 : 0)) {
    if (attachAssembly)
      ShowMessage(GetActiveWindow(), engine.GetErrorText(), std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
    return ZV_FAIL;
  }
  const char16_t* assembly = engine.GetAssemblyFile();
  // A first path, stored while none was known, does not mark the project as modified; a path that
  // differs from a stored one under the .NET engine does.
  if (assembly && *assembly && info_->AssemblyPath != assembly) {
    if (attachAssembly)
      modified_ = 1;
    info_->AssemblyPath = assembly;
  }
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::GenerateProxies() {
  if (!info_)
    return ZV_FAIL;
  ZVGWPGEngine engine(ZVGetSession());
  if (RefreshServiceList(&engine) < 0) {
    if (engine.GetErrorText() && *engine.GetErrorText())
      messages_.Add(engine.GetErrorText());
    return ZV_FAIL;
  }
  if (selection_.Recount() == 0) {
    ShowMessage(GetActiveWindow(), std::u16string(ProxyText(TextNoServices)).c_str(),
                std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
    return ZV_FAIL;
  }
  if (!engine.Facade())
    return ZV_FAIL;
  proxySources_.RemoveAll();
  structureSources_.RemoveAll();
  // Only the .NET engine is given the prefix here; the names of port entries get it from
  // AssignProxyNames.
  if (info_->UseDotNet) {
    if (!info_->Prefix.empty())
      engine.SetPrefix(info_->Prefix.c_str());
  }
  GenerateProxySources(*engine.Facade(), *info_, selection_, proxySources_, structureSources_, messages_,
                       captureOn_ ? &captureText_ : nullptr);
  WriteCapture();
  return ZV_OK;
}

void ZVIWPGGeneratorImpl::WriteErrorSummary() {
  if (messages_.Count == 0)
    return;
  SendSiteMessage(std::u16string(ProxyText(TextGenerationErrors)), nullptr);
  for (std::int32_t i = 0; i < messages_.Count; ++i)
    SendSiteMessage(zv::format(ProxyText(TextSummaryItem), messages_.GetAt(i)), u"");
}

ZVSTATUS ZVIWPGGeneratorImpl::GetStatusMessage(ZVIString** message) {
  if (!message)
    return ZV_FAIL;
  *message = statusMessage_;
  // The caller gets a reference of its own; with no message it gets none and ZV_OK.
  if (statusMessage_)
    statusMessage_->AddRef();
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::GetStatusReport(ZVIString** report) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!report || !info_)
      return ZV_FAIL;
    return MakeString(BuildStatusReport(*info_, selection_, messages_).c_str(), report);
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::SetSite(ZVIGeneratorSite* site) {
  // Taken before the old site is released: when both are the same object, releasing first could
  // destroy it.
  if (site)
    site->AddRef();
  ReleaseHeld(site_);
  site_ = site;
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::GetClassId(ZVGUID* clsid) { return ZVCopyGUID(&kProxyGeneratorClassId, clsid); }

ZVSTATUS ZVIWPGGeneratorImpl::GetName(ZVIString** name) { return MakeString(kProxyGeneratorName, name); }

ZVSTATUS ZVIWPGGeneratorImpl::GetDescription(ZVIString** text) { return MakeString(kProxyGeneratorDescription, text); }

ZVSTATUS ZVIWPGGeneratorImpl::GetIcon(ZVHICON** icon) {
  if (!icon)
    return ZV_FAIL;
  // Loaded once and kept. The caller gets the address of the member, which is good only as long as
  // this generator lives.
  if (!icon_)
    icon_ = LoadIconW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(ProxyIconId));
  *icon = reinterpret_cast<ZVHICON*>(&icon_);
  return ZV_OK;
}

// The property pages are not part of this module yet.
ZVSTATUS ZVIWPGGeneratorImpl::SaveState(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] {
    std::uint32_t written = 0;
    if (!stream || stream->Write(kStateHeader, kStateHeaderBytes, &written) != 0)
      return ZV_FAIL;
    return ZV_OK;
  });
}

// Only the header is read: "GENUI" or "GENBC", the count (ignored) and the line end.
ZVSTATUS ZVIWPGGeneratorImpl::LoadState(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] {
    char16_t kind[5] = {};
    char16_t count[8] = {};
    char16_t lineEnd[2] = {};
    if (!stream || !ReadExactly(stream, kind, sizeof(kind)))
      return ZV_FAIL;
    const std::u16string_view tag(kind, 5);
    if (tag != u"GENUI" && tag != u"GENBC")
      return ZV_FAIL;
    // A GENUI header ends in one character and a GENBC header in two, so 28 or 30 bytes are read
    // in all; the latter is what SaveState writes.
    const std::uint32_t endBytes = tag == u"GENUI" ? 2 : 4;
    if (!ReadExactly(stream, count, sizeof(count)) || !ReadExactly(stream, lineEnd, endBytes))
      return ZV_FAIL;
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::SetPageSite(ZVIUnknown* site) {
  // Same order as in SetSite, for the same reason.
  if (site)
    site->AddRef();
  ReleaseHeld(pageSite_);
  pageSite_ = site;
  return ZV_OK;
}

// With a site nothing waits for the user: the text goes out as an error line and the answer is
// IDOK at once, whatever the flags say. A message box appears only without a site.
int ZVIWPGGeneratorImpl::ShowMessage(HWND owner, const char16_t* text, const char16_t* caption, UINT flags) {
  if (!site_)
    return MessageBoxW(owner, zv::wide(text ? text : u""), zv::wide(caption ? caption : u""), flags);
  SendSiteMessage(zv::format(ProxyText(TextErrorLine), text ? text : u""), u"");
  return IDOK;
}

// Sends the text as one line. No link gives a plain message, while a link, even an empty one,
// gives a linked message; the site is called only when the strings could be made.
void ZVIWPGGeneratorImpl::SendSiteMessage(std::u16string text, const char16_t* link) {
  if (!site_)
    return;  // without a site there is nobody to tell
  for (char16_t& c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t')
      c = u' ';
  ZVIString* message = nullptr;
  if (MakeString(text.c_str(), &message) != ZV_OK)
    return;
  ZVIString* linkText = nullptr;
  if (!link)
    site_->AddMessage(message);
  else if (MakeString(link, &linkText) == ZV_OK)
    site_->AddLinkedMessage(message, linkText);
  ReleaseHeld(linkText);
  ReleaseHeld(message);
}

void ZVIWPGGeneratorImpl::SetStatusMessage(const char16_t* text) {
  ZVIString* message = nullptr;
  if (MakeString(text, &message) != ZV_OK)
    return;
  // The old message goes only once the new one exists, and the site is told last, so
  // GetStatusMessage already answers the new text.
  ReleaseHeld(statusMessage_);
  statusMessage_ = message;
  if (site_)
    site_->StatusChanged(this);
}
