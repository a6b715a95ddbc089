// The import step's services over the host: the generator's messages and target session, and
// the library, virtual-machine and compiler functions of hostshared, hostlibrary, hostvm and
// hostcompiler.
#pragma once

#include "ProxyImport.h"

class ZVIWPGGeneratorImpl;
struct ZVTargetInfo;

// A compile session as the generator hands it around: the virtual machine's session and the
// compiler context attached to it.
struct ProxyCompileSession {
  void* Session = nullptr;
  void* Compiler = nullptr;
};

class HostLibraryServices final : public ProxyLibraryHost {
public:
  explicit HostLibraryServices(ZVIWPGGeneratorImpl& generator) : generator_(generator) {}
  ~HostLibraryServices() override;

  // The session the passes work in (the generator's slots hand it in).
  void UseSession(ProxyCompileSession* session) { session_ = session; }

  void SetStatusMessage(const std::u16string& text) override;
  void ShowMessage(const std::u16string& text) override;
  bool AskOverwrite(const std::u16string& question) override;
  bool LibraryFileExists(const std::u16string& path) override;
  bool HasTargetSession() override;
  void ResetLibrary(const std::u16string& path, bool exists, const std::u16string& comments) override;
  std::int32_t OpenCompileSession(const std::u16string& path) override;
  void CloseCompileSession() override;
  std::u16string LibraryForm(const std::u16string& name) override;
  std::u16string SourceForm(const std::u16string& name) override;
  bool LibraryLocked(const std::u16string& path, const std::u16string& libraryName) override;
  EntryOpen CreateEntry(const std::u16string& path, const std::u16string& name, const std::u16string& comment) override;
  std::int32_t WriteEntry(const char16_t* text, std::uint32_t bytes) override;
  void CloseEntry() override;
  bool ImportEntry(const std::u16string& path, const std::u16string& libraryName) override;
  void EndImport() override;
  bool CompileEntry(const std::u16string& path, const std::u16string& libraryName) override;
  std::vector<std::u16string> CompileErrors() override;
  std::int32_t FindEntry(const std::u16string& path, const std::u16string& libraryName) override;
  std::u16string TempFolder() override;
  bool SaveTextFile(const std::u16string& path, const std::u16string& text) override;

private:
  void* LibraryContext();

  ZVIWPGGeneratorImpl& generator_;
  ProxyCompileSession* session_ = nullptr;
  void* library_ = nullptr;  // the library an entry is being written into
};
