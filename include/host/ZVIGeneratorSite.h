// The IDE's side of one generator: output lines, deploy brackets and the target.
//
// Slots 3, 4, 6 and 8 are fixed by the .NET generators. The proxy wizard also names
// StatusChanged, AddMessage and AddLinkedMessage without numbers; they take the slots after 8.
// Slots 5 and 7 have no caller in this system.
#pragma once

#include "host/ZVITarget.h"

class ZVIGenerator;

class ZVIGeneratorSite : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL EndDeploy(ZVIGenerator* generator) = 0;        // 3
  virtual ZVSTATUS ZV_STDCALL BeginDeploy(ZVIGenerator* generator) = 0;      // 4
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;                               // 5
  virtual ZVSTATUS ZV_STDCALL WriteOutput(ZVIString* line) = 0;              // 6: one output-window line
  virtual ZVSTATUS ZV_STDCALL Reserved7() = 0;                               // 7
  virtual ZVSTATUS ZV_STDCALL GetTarget(ZVITarget** out) = 0;                // 8: one reference
  // 9: the generator's status message changed; the IDE reads ZVIGenerator::GetStatusMessage.
  virtual ZVSTATUS ZV_STDCALL StatusChanged(ZVIGenerator* generator) = 0;
  virtual ZVSTATUS ZV_STDCALL AddMessage(ZVIString* text) = 0;                       // 10
  virtual ZVSTATUS ZV_STDCALL AddLinkedMessage(ZVIString* text, ZVIString* link) = 0;  // 11
};
