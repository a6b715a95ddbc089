// The batch lines that complete a Web Forms application from the project's files, shared by the
// setup package (into the build folder) and the server deployment (into the web root): the
// initial current directory of the application's virtual file system, the registry file as
// "Registry.xml", the resources, the assemblies and Win32 DLLs in "bin", the JavaScript files
// beside the pages and the compiled libraries in "c\~pl_". Project texts stand quoted with "%"
// doubled; one that cannot stand in a batch (a double quote, CR or LF) is noted by the quoter.
#pragma once

#include <string>
#include <vector>

struct SetupResource {
  std::u16string Source;     // a file, or a folder ending with a backslash
  std::u16string Target;     // folder in the virtual file system, as the settings give it
  bool AddSubfolders = false;
};

struct ApplicationFileSet {
  std::u16string ApplicationName;
  std::u16string InitialCurrentDirectory;
  std::u16string RegistryFilePath;  // empty: none
  std::vector<SetupResource> Resources;
  std::vector<std::u16string> AssemblyFiles;
  std::vector<std::u16string> Win32DllFiles;
  std::vector<std::u16string> JavaScriptFiles;
  std::vector<std::u16string> ZvdFiles;  // the compiled libraries that exist
  // Where no batch can name the initial current directory (a letter its code page lacks), the
  // target makes the folder's tree below this folder of the build folder, with the files it is to
  // hold, and the batch copies the tree; empty: the batch makes the folder by its name.
  std::u16string InitialFolderTree;
};

// Quotes project texts for a batch; `Ok` turns false for one that cannot stand there.
class BatchQuoter {
public:
  std::u16string operator()(const std::u16string& text);
  bool Ok = true;
};

std::u16string WithoutColons(const std::u16string& text);

// Where the lines put the files: `Common` ends with a backslash ("<app>_root\file\common\"),
// `Bin` and `Application` do not. `FolderSwitch` copies a resource folder with its subfolders.
struct ApplicationFileTargets {
  std::u16string Common;
  std::u16string Bin;
  std::u16string Application;
  const char16_t* FolderSwitch = u"/S";
  bool RecordFailures = false;  // each copy line followed by the failure check
};

// The line that makes the initial current directory below `common` (ends with a backslash): by
// its name, or as a copy of the build folder's tree (ApplicationFileSet::InitialFolderTree).
std::u16string InitialFolderLine(const ApplicationFileSet& files, const std::u16string& common, BatchQuoter& quote);

// The lines after the initial current directory's "mkdir": registry file, resources,
// assemblies, Win32 DLLs, JavaScript files and compiled libraries, in this order.
void AppendApplicationFileLines(std::vector<std::u16string>& lines, const ApplicationFileSet& files,
                                const ApplicationFileTargets& targets, BatchQuoter& quote);
