// mymkmsi.bat, the first batch of a Web Forms setup package. Run in the build folder, it
// completes the application's virtual file system (<application>_root\file\common), copies the
// application and that file system into "_setup_", fetches the product's setup template and
// lets heat describe "_setup_" in productlist.wxs. The registry file is named Registry.xml
// there, as on a server. The application's own folders are named
// relative to the build folder; the project's files stand quoted with "%" doubled. Every line
// that can fail records its failure, and the batch ends with it.
#pragma once

#include <string>
#include <vector>

#include "build/ApplicationFileLines.h"

// The application, its virtual file system and its libraries, as the package holds them.
using SetupStagingInput = ApplicationFileSet;

// The batch's lines; empty when a text cannot stand in a batch (a double quote or a line break)
// or the application name is not safe: the package then fails before anything runs.
std::vector<std::u16string> SetupStagingBatchLines(const SetupStagingInput& input);
