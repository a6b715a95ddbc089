// What every page of the Web Forms sheet adds to genshared's page: the settings it edits.
#pragma once

#include "settings/WebFormProjectSettings.h"
#include "host/ZVGBaseProperties.h"

class WebFormPage : public PropBasePage {
public:
  WebFormPage(void* generator, std::int32_t dialogTemplate, std::int32_t helpNumber, WebFormProjectSettings* settings)
      : PropBasePage(generator, dialogTemplate, 32, helpNumber), Settings(settings) {}

protected:
  WebFormProjectSettings* Settings;

  // Writes into a control without marking the page changed.
  template <class Write>
  void Untracked(Write write) {
    const std::int32_t was = TrackChanges;
    TrackChanges = 0;
    write();
    TrackChanges = was;
  }
};
