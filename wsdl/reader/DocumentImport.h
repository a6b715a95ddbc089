// Loading of the documents that a document imports (wsdl:import) or includes (xsd:include,
// xsd:import), with the rules that keep imports finite.
//
// A top-level load opens a WMImportChain for its duration; the handlers that meet an import
// call ImportDocument, which asks the chain's loader for the document. Every document of the
// load is fetched with the request settings the load began with (user agent, extra headers,
// time-out), each network wait bounded also by what is left of the load's time; the caller's
// extra headers go only to documents of the first document's origin. The loader
// asks the chain to admit each location first:
//   - a location already being loaded on the current import chain is skipped: circular imports
//     are legal, and its definitions are already on their way into the model;
//   - a document fetched over http(s) may import only http(s) locations;
//   - the depth of nested imports, the number of documents and the time of one load are
//     capped, and going past a cap is a fault naming the location.
#pragma once

#include "DocumentLocation.h"
#include "DocumentSource.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class WMSOAPWSDLDesc;

class WMImportLoader {
public:
  virtual ~WMImportLoader() = default;
  // Fetches and parses the document at location (as written, relative to baseLocation);
  // null when it cannot be processed.
  virtual std::unique_ptr<WMSOAPWSDLDesc> LoadImportedDocument(const std::string& location,
                                                               const std::string& baseLocation) = 0;
};

class WMImportChain {
public:
  static constexpr size_t kMaxDepth = 32;
  static constexpr size_t kMaxDocuments = 256;
  static constexpr std::chrono::seconds kMaxLoadTime{600};

  enum class Admission { Load, Circular, Refused };

  // Opens the chain of one top-level load of location; the chain is current on this thread
  // until it is destroyed (chains nest: the previous one is current again afterwards).
  WMImportChain(WMImportLoader& loader, WMDocumentSource& files, WMDocumentSource* http, const std::string& location,
                const WMFetchSettings& settings = WMFetchSettings(),
                std::chrono::steady_clock::duration budget = kMaxLoadTime);
  ~WMImportChain();
  WMImportChain(const WMImportChain&) = delete;
  WMImportChain& operator=(const WMImportChain&) = delete;

  static WMImportChain* Current() noexcept;

  // Decides about a resolved import location; throws WMWebServicesDescFault past a cap.
  Admission Admit(const std::string& location);

  // Marks location as being loaded for the lifetime of the scope.
  class Scope {
  public:
    Scope(WMImportChain& chain, const std::string& location) : chain_(chain) { chain_.open_.push_back(location); }
    ~Scope() { chain_.open_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    WMImportChain& chain_;
  };

  // Whether an imported document is being loaded, not the one the load began with.
  bool Importing() const noexcept { return open_.size() > 1; }
  WMImportLoader& loader() noexcept { return loader_; }
  // The source of a location's scheme; null when there is none for it.
  WMDocumentSource* SourceFor(WMLocationScheme scheme) const noexcept;
  // The settings of the load for a fetch of location: the fetch's whole time cut to what is left
  // before the deadline, and the caller's extra headers left out unless location has the origin
  // (scheme, host, port) of the document the load began with, the one they were set for.
  WMFetchSettings FetchSettings(const std::string& location) const;
  // The settings the load began with, for the loader of an imported document.
  const WMFetchSettings& LoadSettings() const noexcept { return settings_; }

private:
  WMImportLoader& loader_;
  WMDocumentSource& files_;
  WMDocumentSource* http_;
  WMFetchSettings settings_;
  std::vector<std::string> open_;  // the locations being loaded, outermost first
  size_t documents_ = 1;
  std::chrono::steady_clock::time_point deadline_;
  WMImportChain* previous_;
};

// Loads an imported document for a handler through the current chain; null when it cannot be
// processed or when no load is in progress.
std::unique_ptr<WMSOAPWSDLDesc> ImportDocument(const std::string& location, const std::string& baseLocation);
