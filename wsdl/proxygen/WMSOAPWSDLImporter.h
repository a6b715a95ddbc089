// The engine under its second name: the reader makes one, with the default settings, for each
// document that an import or include names, and takes over its description after LoadImport.
#pragma once

#include "WMSOAPWSDLClient.h"

class WMSOAPWSDLImporter : public WMSOAPWSDLClient {};
