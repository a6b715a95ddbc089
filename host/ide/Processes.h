// What the system's process list shows: tests check that a command ended with its children.
#pragma once

namespace zvide {

// Whether a process with this program file name (without case, "ping.exe") runs now.
bool ProcessRunning(const wchar_t* name);

}  // namespace zvide
