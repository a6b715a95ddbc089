/*
 * Holds one reference to TargetFolderString: the setter creates the new string before releasing
 * the old, and failed creation leaves null.
 */
#include "WebFormProjectSettings.h"

#include "host/hostvm.h"

WebFormProjectSettings::~WebFormProjectSettings() {
  if (TargetFolderString)
    TargetFolderString->Release();
}

void WebFormProjectSettings::SetTargetFolderString(const char16_t* folder) {
  ZVIString* text = nullptr;
  if (CreateZVIString(folder ? folder : u"", &text) < 0)
    text = nullptr;
  if (TargetFolderString)
    TargetFolderString->Release();
  TargetFolderString = text;
}
