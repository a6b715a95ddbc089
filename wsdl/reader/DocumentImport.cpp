#include "DocumentImport.h"

#include "TextConversions.h"
#include "WSDLDesc.h"
#include "WebServicesDescFault.h"

#include <algorithm>

#include <zv/format.h>

namespace {

thread_local WMImportChain* current = nullptr;

bool IsHttp(WMLocationScheme scheme) { return scheme == WMLocationScheme::Http || scheme == WMLocationScheme::Https; }

[[noreturn]] void ThrowCap(const char16_t* pattern, const std::string& location) {
  std::u16string wide;
  Utf8ToWString(location, wide);
  throw WMWebServicesDescFault(kSchemaErrorTitle, zv::format(pattern, wide));
}

}  // namespace

WMImportChain::WMImportChain(WMImportLoader& loader, WMDocumentSource& files, WMDocumentSource* http,
                             const std::string& location, std::chrono::steady_clock::duration budget)
    : loader_(loader),
      files_(files),
      http_(http),
      open_{location},
      deadline_(std::chrono::steady_clock::now() + budget),
      previous_(current) {
  current = this;
}

WMImportChain::~WMImportChain() { current = previous_; }

WMImportChain* WMImportChain::Current() noexcept { return current; }

WMImportChain::Admission WMImportChain::Admit(const std::string& location) {
  if (std::find(open_.begin(), open_.end(), location) != open_.end())
    return Admission::Circular;
  if (!open_.empty() && IsHttp(FindLocationScheme(open_.back())) && !IsRemoteLocation(location))
    return Admission::Refused;  // a remote document never reaches into local files
  if (open_.size() >= kMaxDepth)
    ThrowCap(u"Imports are nested too deeply at '%s'.", location);
  if (documents_ >= kMaxDocuments)
    ThrowCap(u"Too many imported documents; stopped at '%s'.", location);
  if (std::chrono::steady_clock::now() >= deadline_)
    ThrowCap(u"Loading the imported documents took too long; stopped at '%s'.", location);
  ++documents_;
  return Admission::Load;
}

WMDocumentSource* WMImportChain::SourceFor(WMLocationScheme scheme) const noexcept {
  if (IsHttp(scheme))
    return http_;
  return scheme == WMLocationScheme::File ? &files_ : nullptr;
}

std::unique_ptr<WMSOAPWSDLDesc> ImportDocument(const std::string& location, const std::string& baseLocation) {
  WMImportChain* chain = WMImportChain::Current();
  return chain ? chain->loader().LoadImportedDocument(location, baseLocation) : nullptr;
}
