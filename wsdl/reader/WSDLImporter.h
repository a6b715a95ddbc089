// The loader under its second name: the chain makes one, with the settings of the load in
// progress, for each document that an import or include names, and takes its description.
#pragma once

#include "WSDLLoader.h"

class WMSOAPWSDLImporter : public WMWSDLLoader {
public:
  explicit WMSOAPWSDLImporter(const WMFetchSettings& settings);

  // Null when the document cannot be processed; an empty description for a location already
  // being loaded on the chain (its definitions are on their way into the model).
  std::unique_ptr<WMSOAPWSDLDesc> Import(const std::string& location, const std::string& importingBaseLocation) {
    return LoadImport(location, importingBaseLocation);
  }
};
