// One outside process of a desktop build, a command of the generator's run.
#pragma once

#include <cstdint>
#include <string>

#include "host/ZVTypes.h"

struct WinFrmProcessOutcome {
  bool Started = false;
  bool Cancelled = false;     // the cancel event ended the process
  std::uint32_t ExitCode = 0;
};

class ZVIGeneratorBaseImpl;

// Starts the program `name` of the system folder ("cmd.exe", "xcopy.exe") with the command line
// `arguments` in `folder` (none: the caller's), as a command of the generator's run: it waits for
// the program or for the run's cancel event (which ends the program with everything it started);
// a program that ended by itself is kept until the run ends, so that a cancel later in the run
// also ends what it left running.
WinFrmProcessOutcome RunSystemProgram(ZVIGeneratorBaseImpl& run, const char16_t* name, const std::u16string& arguments,
                                      const char16_t* folder);

// RunSystemProgram of cmd.exe with the argument text.
WinFrmProcessOutcome RunCommandProcessor(ZVIGeneratorBaseImpl& run, const std::u16string& arguments,
                                         const char16_t* folder);

// Whether the manual-reset cancel event is signalled.
bool IsCancelled(ZVHANDLE cancelEvent);
