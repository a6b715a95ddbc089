// The Web Forms project's property sheet: eleven pages over the generator's one settings record.
#pragma once

#include "settings/WebFormProjectSettings.h"
#include "host/ZVGBaseProperties.h"

// Adds nothing that needs destroying: the generator destroys its sheet through the base.
class WebFormPropertySheet : public ZVGBaseProperties {
public:
  WebFormPropertySheet(ZVHINSTANCE instance, WebFormProjectSettings* settings, class ZVIWebformGeneratorImpl* generator);

  WebFormProjectSettings* Settings;
};
