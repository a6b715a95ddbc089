// Has genshared write the translator's input files of a build (one writer for both targets).
#pragma once

#include <string>

#include "TranslatorInput.h"

// {folder}\{fileName}; false when it was not written.
bool WriteAssemblyInfoFile(const std::u16string& folder, const std::u16string& fileName,
                           const AssemblyInfoArguments& arguments);
// projectinfo.txt at `path`; false when it was not written.
bool WriteProjectInfoFile(const BuildFileSetValues& values, const std::u16string& path);
// What goes between "call build.bat " and the compiler output's path for the configuration.
std::u16string BuildCallArgument(bool debug);
