/*
 * Keeps the state of one top-level load, so that handlers deep inside the parser can import
 * documents without being passed a loader. Creating a chain makes it current on its thread, and
 * ImportDocument finds the loader through it. Admit rules on a location first; a Scope then holds
 * the location in the open list while it is loaded, which is what the circular and depth checks
 * read.
 */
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
  LenientUtf8ToWString(location, wide);
  throw WMWebServicesDescFault(kSchemaErrorTitle, zv::format(pattern, wide));
}

}  // namespace

WMImportChain::WMImportChain(WMImportLoader& loader, WMDocumentSource& files, WMDocumentSource* http,
                             const std::string& location, const WMFetchSettings& settings,
                             std::chrono::steady_clock::duration budget)
    : loader_(loader),
      files_(files),
      http_(http),
      settings_(settings),
      open_{location},
      deadline_(std::chrono::steady_clock::now() + budget),
      previous_(current) {
  current = this;
}

WMImportChain::~WMImportChain() { current = previous_; }

WMImportChain* WMImportChain::Current() noexcept { return current; }

WMImportChain::Admission WMImportChain::Admit(const std::string& location) {
  // Tested before the caps, so a circular import is reported as such even when a cap has been
  // reached.
  if (std::find(open_.begin(), open_.end(), location) != open_.end())
    return Admission::Circular;
  if (!open_.empty() && IsHttp(FindLocationScheme(open_.back())) && !IsRemoteLocation(location))
    return Admission::Refused;  // a remote document never reaches into local files
  // The open list includes the first document, so with a depth of 32 at most 31 imports can be
  // nested below it.
  if (open_.size() >= kMaxDepth)
    ThrowCap(u"Imports are nested too deeply at '%s'.", location);
  // The count starts at 1 for the first document, which leaves 255 imports under a cap of 256.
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

WMFetchSettings WMImportChain::FetchSettings(const std::string& location) const {
  using std::chrono::milliseconds;
  // Works on a copy, so headers dropped for one origin are still there for the next fetch from the
  // first document's origin.
  WMFetchSettings settings = settings_;
  const std::string origin = LocationOrigin(location);
  if (origin.empty() || origin != LocationOrigin(open_.front()))
    settings.extraHeaders.clear();
  const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
  // Time already used up becomes 1 ms rather than 0 or a wrapped negative number. With 5 seconds
  // left the fetch gets 5000 ms, unless its own limit is lower.
  const uint32_t leftMs = left <= 0 ? 1u : static_cast<uint32_t>(std::min<long long>(left, UINT32_MAX));
  settings.totalLimitMs = std::min(settings.totalLimitMs, leftMs);
  return settings;
}

std::unique_ptr<WMSOAPWSDLDesc> ImportDocument(const std::string& location, const std::string& baseLocation) {
  WMImportChain* chain = WMImportChain::Current();
  return chain ? chain->loader().LoadImportedDocument(location, baseLocation) : nullptr;
}
