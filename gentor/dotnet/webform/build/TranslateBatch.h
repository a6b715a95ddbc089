// runzv2cs.bat, the batch that translates and compiles a Web Forms application in its staging
// folder (the build folder's subfolder named after the application). It probes for the C#
// compiler (exit 3 when missing), removes what the previous build left, puts the new assembly
// information source in place, runs the translator zv2cs (exit 1 when it fails) and the
// build.bat it writes (exit 2). The batch runs in the staging folder and names every file
// relative to it, so no character of the project's folder reaches a command; the application
// name is checked before (letters, digits, "_" and "-" only).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/build/BatchQuoting.h"

struct TranslateBatchInput {
  std::u16string ApplicationName;  // the virtual directory name
  bool DebugBuild = true;
  std::u16string BuildArgument;    // what goes between "call build.bat " and the output file
};

// True for a non-empty name of letters, digits, "_" and "-".
bool IsSafeApplicationName(std::u16string_view name) noexcept;

// The batch's lines, without line ends; empty when the application name is not safe.
std::vector<std::u16string> TranslateBatchLines(const TranslateBatchInput& input);

