// The check of a Web Forms project's settings before a deploy run: every check runs and reports
// its own error; the run is refused when any failed.
#include <windows.h>

#include <string>

#include "HostText.h"
#include "ModuleInstance.h"
#include "build/TranslateBatch.h"
#include "common/build/AssemblyReferences.h"
#include "RunResources.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// The zeroed buffer makes an id that cannot be loaded come out as an empty text, and a string
// longer than 511 characters is cut to fit.
std::u16string resourceText(unsigned id) {
  wchar_t buffer[512] = {};
  LoadStringW(static_cast<HINSTANCE>(ModuleInstance), id, buffer, 512);
  return zv::u16string(buffer);
}

}  // namespace

std::int32_t ZVIWebformGeneratorImpl::ValidateProperties() {
  try {
    // Starts as passed; a failing check sets it to 0 and nothing sets it back to 1, so later
    // successes cannot hide an earlier failure.
    std::int32_t answer = 1;
    auto fail = [&](const std::u16string& text) {
      ReportErrorText(text.c_str());
      answer = 0;
    };
    // A refusal genshared gave: one reference to its text, shown and given back.
    auto failWith = [&](ZVIString* refusal) {
      CZV_String text;
      text.Attach(refusal);
      fail(TextOf(text));
    };
    auto requireFiles = [&](const std::vector<CZV_String>& files, unsigned id) {
      // An empty list passes, and each missing file gets its own message with its name after the
      // resource text.
      for (const CZV_String& file : files)
        if (!ZVGenFileExists(TextOf(file)))
          fail(resourceText(id) + TextOf(file));
    };
    const WebFormProjectSettings& s = Settings;
    if (!ZVGenIsValidWebAppName(TextOf(s.VirtualDirectoryName)))
      fail(resourceText(ValidateAppNameId));
    requireFiles(s.ResourceFiles, ValidateResourceId);
    // The settings are held by const reference, so the library check gets the array of a local
    // copy.
    std::vector<CZV_String> libraries = s.ZVLibraryFiles;
    // The result is also kept in the member, apart from the overall answer. A failure clears the
    // answer without a message from this method.
    LibrariesOnTargetList = GetLibraryList(static_cast<std::int32_t>(libraries.size()), libraries.data(), false) ? 1 : 0;
    if (!LibrariesOnTargetList)
      answer = 0;
    requireFiles(s.JavaScriptFiles, ValidateJavaScriptId);
    // genshared judges each entry against the application's own assembly file.
    const std::u16string ownDll = std::u16string(TextOf(s.VirtualDirectoryName)) + u".dll";
    for (const CZV_String& dll : s.Win32DllFiles) {
      ZVIString* refusal = nullptr;
      if (ZVGenFindLibraryFile(TextOf(dll), ownDll.c_str(), &refusal))
        failWith(refusal);
      // Runs whatever the check above found, so one entry can be reported twice.
      if (!ZVGenFileExists(TextOf(dll)))
        fail(resourceText(ValidateWin32DllId) + TextOf(dll));
    }
    if (!TextOf(s.InitialCurrentDirectory)[0])
      fail(resourceText(ValidateStartFolderId));
    // A setup build needs a usable setup file name; otherwise the server name must not be empty.
    // The field that is not used is not checked.
    if (s.BuildSetupFile == 1) {
      ZVIString* refusal = nullptr;
      if (!ZVGenSplitPath(TextOf(s.SetupFileName), &refusal))
        failWith(refusal);
    } else if (!TextOf(s.ServerName)[0]) {
      fail(resourceText(ValidateServerId));
    }
    requireFiles(GetReferencedAssemblies(Session), ValidateAssemblyId);
    // The registry file is optional: an empty name skips the check. The message shows the path the
    // search gave, not the name as entered.
    if (TextOf(s.RegistryFilename)[0]) {
      ZVIString* found = nullptr;
      ZVGenFindRegistryFile(TargetFolder, TextOf(s.RegistryFilename), &found);
      CZV_String path;
      path.Attach(found);
      if (!ZVGenFileExists(TextOf(path)))
        fail(resourceText(ValidateRegistryId) + TextOf(path));
    }
    return answer;
  } catch (...) {
    // An exception refuses the run too, but reports no text of its own.
    return 0;
  }
}
