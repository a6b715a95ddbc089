// What the system's process list shows: tests check that a command ended with its children;
// and a command run with its output caught, as a test reads what a tool printed.
#pragma once

#include <string>

namespace zvide {

// Whether a process with this program file name (without case, "ping.exe") runs now.
bool ProcessRunning(const wchar_t* name);

// Runs `commandLine` (the program found as CreateProcess finds it) in `folder` (empty: the
// current one), its standard output and error written to the file `output`, and waits for it:
// its exit code, 0xFFFFFFFF when it could not start.
unsigned long RunCaught(std::wstring commandLine, const std::wstring& folder, const std::wstring& output);

}  // namespace zvide
