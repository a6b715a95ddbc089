// Everything a Web Forms project remembers, embedded in the generator.
#pragma once

#include "host/ZVIString.h"
#include "host/ZVSession.h"

#pragma pack(push, 1)
struct WebFormProjectSettings {
  WebFormProjectSettings() = default;
  ~WebFormProjectSettings();
  WebFormProjectSettings(const WebFormProjectSettings&) = delete;
  WebFormProjectSettings& operator=(const WebFormProjectSettings&) = delete;

  // Replaces TargetFolderString by a host string of the folder.
  void SetTargetFolderString(const char16_t* folder);

  ZVSession* Session = nullptr;
  ZVIString* TargetFolderString = nullptr;  // the generator's TargetFolder, one reference
};
#pragma pack(pop)
