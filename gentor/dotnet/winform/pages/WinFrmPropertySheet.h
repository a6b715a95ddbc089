// The desktop project's property sheet: twelve pages over the generator's settings record. The
// publishing pages (8 to 11) are shown only for a smart client project.
#pragma once

#include "settings/WinFrmProjectSettings.h"
#include "host/ZVGBaseProperties.h"

class ZVIWinFrmGeneratorImpl;

// Adds nothing that needs destroying: the base destroys the pages.
class WinFrmPropertySheet : public ZVGBaseProperties {
public:
  WinFrmPropertySheet(ZVHINSTANCE instance, WinFrmProjectSettings* settings, ZVIWinFrmGeneratorImpl* generator);

  WinFrmProjectSettings* Settings;
};
