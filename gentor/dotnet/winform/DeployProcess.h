// One outside process of a desktop build, waited for together with the build's cancel event.
#pragma once

#include <cstdint>
#include <string>

#include "host/ZVTypes.h"

struct WinFrmProcessOutcome {
  bool Started = false;
  bool Cancelled = false;     // the cancel event ended the process
  std::uint32_t ExitCode = 0;
};

// Starts the program `name` of the system folder ("cmd.exe", "xcopy.exe") with the command line
// `arguments` in `folder` (none: the caller's), waits for it or for the cancel event (which ends
// it with everything it started).
WinFrmProcessOutcome RunSystemProgram(const char16_t* name, const std::u16string& arguments, const char16_t* folder,
                                      ZVHANDLE cancelEvent);

// RunSystemProgram of cmd.exe with the argument text.
WinFrmProcessOutcome RunCommandProcessor(const std::u16string& arguments, const char16_t* folder, ZVHANDLE cancelEvent);

// Whether the manual-reset cancel event is signalled.
bool IsCancelled(ZVHANDLE cancelEvent);
