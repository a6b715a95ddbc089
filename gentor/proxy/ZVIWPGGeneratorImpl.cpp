#include "ZVIWPGGeneratorImpl.h"

#include <new>
#include <string>

#include "HostObject.h"
#include "HostProjectPaths.h"
#include "ModuleInstance.h"
#include "ProxyIdentity.h"
#include "ProxyResources.h"
#include "ProxyBuildRules.h"
#include "ProxyGeneration.h"
#include "ZVGWPGEngine.h"
#include "ProxyStatusReport.h"
#include "ProxyTexts.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// The UI-state header the generator writes: "GENBC", a body count of 0 in eight digits, CR LF.
constexpr char16_t kStateHeader[] = u"GENBC00000000\r\n";
constexpr std::uint32_t kStateHeaderBytes = 30;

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

ZVIWPGGeneratorImpl::ZVIWPGGeneratorImpl() : info_(HostNew<ZVGWPGServerInfo>()) {}

ZVIWPGGeneratorImpl::~ZVIWPGGeneratorImpl() {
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
  const std::uint16_t left = --references_;
  if (left == 0)
    DestroyHostObject(this, ZV_DELETE_MEMORY);
  return left;
}

ZVSTATUS ZVIWPGGeneratorImpl::InitNew() {
  return zv::Barrier(ZV_FAIL, [&] {
    ReleaseHeld(statusMessage_);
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
    text.resize(read / sizeof(char16_t) < text.size() ? read / sizeof(char16_t) : text.size());
    ReadProjectStream(text, *info_, selection_, HostProjectPaths());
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

// The build checks the deployment library, loads the document and generates the sources of
// every selected entry, reporting what failed. Writing the sources into the deployment library
// and compiling them is not in this module yet, so a build still answers a failure.
ZVSTATUS ZVIWPGGeneratorImpl::Deploy() {
  return zv::Barrier(ZV_FAIL, [&] {
    messages_.RemoveAll();
    if (site_)
      site_->BeginDeploy(this);
    SetStatusMessage(std::u16string(ProxyText(TextRetrieving)).c_str());
    if (ValidateDeploymentLibrary() >= 0)
      GenerateProxies();
    proxySources_.RemoveAll();
    structureSources_.RemoveAll();
    WriteErrorSummary();
    if (site_)
      site_->EndDeploy(this);
    return ZV_FAIL;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::ValidateDeploymentLibrary() {
  const int problem = DeploymentLibraryProblem(info_ ? info_->DeploymentLibrary : std::u16string());
  if (problem == 0)
    return ZV_OK;
  std::u16string text(ProxyText(problem));
  ShowMessage(GetActiveWindow(), text.c_str(), std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
  for (char16_t& c : text)
    if (c == u'\n' || c == u'\r')
      c = u' ';
  messages_.Add(text.c_str());
  return ZV_FAIL;
}

ZVSTATUS ZVIWPGGeneratorImpl::RefreshServiceList(ZVGWPGEngine& engine) {
  engine.SetAssemblyName(info_->AssemblyFile.c_str());
  const bool attachAssembly = !info_->AssemblyPath.empty() && info_->UseDotNet;
  if (!engine.LoadWsdl(info_->WsdlLocation.c_str(), info_->UseDotNet, info_->Firewall, attachAssembly ? 1 : 0)) {
    if (attachAssembly)
      ShowMessage(GetActiveWindow(), engine.GetErrorText(), std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
    return ZV_FAIL;
  }
  const char16_t* assembly = engine.GetAssemblyFile();
  if (assembly && *assembly && info_->AssemblyPath != assembly) {
    if (attachAssembly)
      modified_ = 1;
    info_->AssemblyPath = assembly;
  }
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::GenerateProxies() {
  ZVGWPGEngine engine(ZVGetSession());
  if (RefreshServiceList(engine) < 0) {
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
  if (info_->UseDotNet) {
    if (!info_->Prefix.empty())
      engine.SetPrefix(info_->Prefix.c_str());
  }
  GenerateProxySources(*engine.Facade(), *info_, selection_, proxySources_, structureSources_, messages_);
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
  if (!icon_)
    icon_ = LoadIconW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(ProxyIconId));
  *icon = reinterpret_cast<ZVHICON*>(&icon_);
  return ZV_OK;
}

// The property pages are not part of this module yet.
ZVSTATUS ZVIWPGGeneratorImpl::CreatePages(std::int32_t, ZVHWND) { return ZV_FAIL; }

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
    const std::uint32_t endBytes = tag == u"GENUI" ? 2 : 4;
    if (!ReadExactly(stream, count, sizeof(count)) || !ReadExactly(stream, lineEnd, endBytes))
      return ZV_FAIL;
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorImpl::SetPageSite(ZVIUnknown* site) {
  if (site)
    site->AddRef();
  ReleaseHeld(pageSite_);
  pageSite_ = site;
  return ZV_OK;
}

int ZVIWPGGeneratorImpl::ShowMessage(HWND owner, const char16_t* text, const char16_t* caption, UINT flags) {
  if (!site_)
    return MessageBoxW(owner, zv::wide(text ? text : u""), zv::wide(caption ? caption : u""), flags);
  SendSiteMessage(zv::format(ProxyText(TextErrorLine), text ? text : u""), u"");
  return IDOK;
}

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
  ReleaseHeld(statusMessage_);
  statusMessage_ = message;
  if (site_)
    site_->StatusChanged(this);
}
