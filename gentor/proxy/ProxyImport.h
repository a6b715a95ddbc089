// The import step of a proxy build: the generated sources of one list are written as entries of
// the deployment library, imported and compiled through the host's library, virtual-machine and
// compiler services, and what went wrong is left in the build's messages. Entries that fail to
// compile but stay in the library are listed once as possibly unusable; an entry the compiler
// threw out leaves its source and its errors in the temporary folder.
//
// The host's services are injected (ProxyLibraryHost), so the whole step is portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ProxyProject.h"
#include "ZVGStringList.h"
#include "host/ZVTypes.h"

class ProxyLibraryHost {
public:
  virtual ~ProxyLibraryHost() = default;

  virtual void SetStatusMessage(const std::u16string& text) = 0;
  // A message to the user under the wizard's caption (an output line when a site is set).
  virtual void ShowMessage(const std::u16string& text) = 0;
  // The overwrite question, always asked in a message box; true when the user chose OK.
  virtual bool AskOverwrite(const std::u16string& question) = 0;
  virtual bool LibraryFileExists(const std::u16string& path) = 0;
  // True when the site's target has a session; otherwise the user has been told.
  virtual bool HasTargetSession() = 0;
  // Releases an existing library from the target session, then creates or empties it.
  virtual void ResetLibrary(const std::u16string& path, bool exists, const std::u16string& comments) = 0;
  // A compile session over the library alone: 0 opened, 3 when none could be opened, negative
  // without a target session.
  virtual std::int32_t OpenCompileSession(const std::u16string& path) = 0;
  virtual void CloseCompileSession() = 0;

  // An entry name between the form of the export header and the library's form.
  virtual std::u16string LibraryForm(const std::u16string& name) = 0;
  virtual std::u16string SourceForm(const std::u16string& name) = 0;
  virtual bool LibraryLocked(const std::u16string& path, const std::u16string& libraryName) = 0;

  enum class EntryOpen { Open, LibraryFailed, EntryFailed };
  // Opens the library for writing and creates the entry; the library is closed again on failure.
  virtual EntryOpen CreateEntry(const std::u16string& path, const std::u16string& name,
                                const std::u16string& comment) = 0;
  virtual std::int32_t WriteEntry(const char16_t* text, std::uint32_t bytes) = 0;  // the bytes written
  virtual void CloseEntry() = 0;  // the entry and its library

  virtual bool ImportEntry(const std::u16string& path, const std::u16string& libraryName) = 0;
  virtual void EndImport() = 0;  // ends an import or compile step
  virtual bool CompileEntry(const std::u16string& path, const std::u16string& libraryName) = 0;
  virtual std::vector<std::u16string> CompileErrors() = 0;  // of the compile that just failed
  // 0 when the entry (library form) is in the library, -12 when it is not, other: unreadable.
  virtual std::int32_t FindEntry(const std::u16string& path, const std::u16string& libraryName) = 0;

  virtual std::u16string TempFolder() = 0;  // with its trailing backslash
  virtual bool SaveTextFile(const std::u16string& path, const std::u16string& text) = 0;
};

// The lists and flags a build keeps across its imports.
struct ProxyImportLists {
  ZVGStringList& Messages;
  ZVGStringList& Unusable;  // objects already listed under the rebuild warning
  ZVGStringList& Done;      // entry names handled in the current pass
};

class ProxyImport {
public:
  // `capture`, when given, receives the capture file's blocks.
  ProxyImport(ProxyLibraryHost& host, const ZVGWPGServerInfo& info, ProxyImportLists lists, std::string* capture)
      : host_(host), info_(info), lists_(lists), capture_(capture) {}

  // Imports and compiles every source of the list; `libraryPrepared` tells whether this build has
  // already created or emptied the library (and is set when it does). The answer is that of the
  // last compile, or the failure that stopped the import.
  ZVSTATUS Run(const ZVGStringList* sources, std::int32_t& libraryPrepared);

  // The three passes over one source of the list, and the check of its text.
  ZVSTATUS WriteLibraryEntry(const ZVGStringList& sources, std::int32_t index);
  ZVSTATUS CompileEntryFirstPass(const ZVGStringList& sources, std::int32_t index);
  ZVSTATUS CompileEntry(const ZVGStringList& sources, std::int32_t index);
  // 0 with the entry name (empty for the module list), or 0x80043C00 with the warning added once.
  ZVSTATUS CheckGeneratedSource(const ZVGStringList& sources, std::int32_t index, std::u16string& name);

private:
  void SaveFatalCompile(const char16_t* source, const std::u16string& name, const std::vector<std::u16string>& errors);
  void ListUnusable(const ZVGStringList& sources, const std::vector<std::int32_t>& failed);

  ProxyLibraryHost& host_;
  const ZVGWPGServerInfo& info_;
  ProxyImportLists lists_;
  std::string* capture_;
};

// The capture file's block for one compile.
std::string CompileCaptureBlock(const char16_t* source, bool succeeded);
