// mymkmsi.bat, the first batch of a Web Forms setup package. Run in the build folder, it
// completes the application's virtual file system (<application>_root\file\common), copies the
// application and that file system into "_setup_", fetches the product's setup template and
// lets heat describe "_setup_" in productlist.wxs. The registry file is named Registry.xml
// there, as on a server. The application's own folders are named
// relative to the build folder; the project's files stand quoted with "%" doubled.
#pragma once

#include <string>
#include <vector>

struct SetupResource {
  std::u16string Source;     // a file, or a folder ending with a backslash
  std::u16string Target;     // folder in the virtual file system, as the settings give it
  bool AddSubfolders = false;
};

struct SetupStagingInput {
  std::u16string ApplicationName;
  std::u16string InitialCurrentDirectory;
  std::u16string RegistryFilePath;  // empty: none
  std::vector<SetupResource> Resources;
  std::vector<std::u16string> AssemblyFiles;
  std::vector<std::u16string> Win32DllFiles;
  std::vector<std::u16string> JavaScriptFiles;
  std::vector<std::u16string> ZvdFiles;  // the compiled libraries that exist, full paths
};

// The batch's lines; empty when a text cannot stand in a batch (a double quote or a line break)
// or the application name is not safe: the package then fails before anything runs.
std::vector<std::u16string> SetupStagingBatchLines(const SetupStagingInput& input);
