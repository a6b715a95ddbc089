// The generator framework object: one reference-counted object answering the IDE's five
// generator interfaces, with the defaults of every operation a concrete generator keeps and the
// twelve operations of its own (slots 23 to 34 of the ZVIGenerator table) that the deploy run
// and the property window call.
//
// The object is byte-packed and its fields are public, in the order the IDE's generators share:
// the desktop target's code reads them as the Web Forms code does.
//
// Every operation the IDE calls answers a status and lets no exception out (zv/barrier.h): an
// operation that can throw runs its body inside zv::Barrier, and a concrete generator does the
// same in the operations it adds or replaces.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CZV_String.h"
#include "GeneratorMessage.h"
#include "MacroPair.h"
#include "ZVRunInfo.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorMessage.h"
#include "host/ZVIGeneratorRunProject.h"
#include "host/ZVIGeneratorUI.h"
#include "host/ZVSession.h"
#include "host/genshared.h"

class ZVGBaseProperties;

#pragma pack(push, 1)
class ZVIGeneratorBaseImpl : public ZVIGenerator,
                             public ZVIGeneratorDef,
                             public ZVIGeneratorRunProject,
                             public ZVIGeneratorUI,
                             public ZVIGeneratorMessage {
public:
  ZVHANDLE CancelEvent = nullptr;
  CZV_String TargetBaseName;
  CZV_String TargetLibraryList;  // while empty, InitTargetInfo still has work to do
  ZVRunInfo* RunInfo = nullptr;
  std::uint16_t ReferenceCount = 0;
  ZVHICON CachedIcon = nullptr;
  ZVIString* StatusMessage = nullptr;
  ZVIGeneratorSite* Site = nullptr;
  ZVIUnknown* PageSite = nullptr;
  ZVHWND ParentWindow = nullptr;
  ZVHWND SheetWindow = nullptr;
  ZVGBaseProperties* PropertySheet = nullptr;
  CZV_String ProjectName;
  std::int32_t IsModified = 0;
  volatile std::uint8_t CancelRequested = 0;
  volatile std::uint8_t DeploySucceeded = 0;
  ZVSession* Session = nullptr;
  char16_t TargetFolder[ZV_PATH_CHARS] = {};
  char16_t TargetInfoFolder[ZV_PATH_CHARS] = {};
  char16_t ProjectFolder[ZV_PATH_CHARS] = {};
  GeneratorMessageList WarningList;
  GeneratorMessageList ErrorList;
  GeneratorMessageList UnsupportedList;
  ZVINameList* MessageListCache = nullptr;
  // The painter's saved selection while no property sheet holds it (the body of the UI-state
  // stream, as read): handed to the sheet when one is made, written back unchanged until then.
  std::u16string KeptUIState;
  // The run's commands that ended by themselves (process, thread), kept until the run ends.
  std::vector<std::pair<ZVHANDLE, ZVHANDLE>> EndedProcesses;

  // The out status is left untouched: construction reports no failure.
  explicit ZVIGeneratorBaseImpl(ZVSTATUS* status);

  // Own operations, slots 23 to 34 of the ZVIGenerator table. They are declared before any
  // operation of the four other interfaces so that no other operation takes one of these slots.
  virtual ZVSTATUS ZV_STDCALL DoDeploy(ZVIGeneratorBaseImpl* generator) = 0;  // 23: on the worker thread
  virtual void ZV_STDCALL ReportBuildLog();                                  // 24
  virtual void ZV_STDCALL GetDeployLogPath(CZV_String* path);                // 25
  // 26: the macros of the post-build commands (host-allocated, freed by the caller); none: 0.
  virtual ZVMacroPair* ZV_STDCALL ExpandMacros(std::int32_t* count);
  // 27: the deleting destructor; each concrete generator implements it with DestroyHostObject.
  virtual void ZV_STDCALL Destroy(std::uint32_t flags) = 0;
  virtual std::int32_t ZV_STDCALL ValidateProperties() = 0;                  // 28: nonzero: the run may go on
  virtual ZVSTATUS ZV_STDCALL RunApplication(ZVHWND owner, void* settings) = 0;  // 29
  virtual void* ZV_STDCALL GetProperties() = 0;                              // 30: the settings record
  virtual ZVSTATUS ZV_STDCALL OpenPropertyWindow();                          // 31
  virtual ZVSTATUS ZV_STDCALL ApplyPropertyWindow();                         // 32
  virtual ZVSTATUS ZV_STDCALL RestoreObjects();                              // 33
  virtual ZVGBaseProperties* ZV_STDCALL CreatePropertySheet() = 0;           // 34

  // ZVIUnknown, shared by the five tables.
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override;
  std::uint32_t ZV_STDCALL Release() override;

  // ZVIGenerator defaults.
  ZVSTATUS ZV_STDCALL InitNew() override;
  ZVSTATUS ZV_STDCALL GetIsModified(std::int32_t* modified) override;
  ZVSTATUS ZV_STDCALL SetObjects(ZVIUnknown** objects, std::int32_t count) override;
  ZVSTATUS ZV_STDCALL Deploy() override;
  ZVSTATUS ZV_STDCALL GetStatusMessage(ZVIString** message) override;
  ZVSTATUS ZV_STDCALL Operation12(std::intptr_t value) override;
  ZVSTATUS ZV_STDCALL GetFlag13(std::int32_t* flag) override;
  ZVSTATUS ZV_STDCALL Operation14(std::intptr_t value, std::int32_t* out) override;
  ZVSTATUS ZV_STDCALL Operation15(std::int32_t* out) override;
  ZVSTATUS ZV_STDCALL GetFlag16(std::int32_t* flag) override;
  ZVSTATUS ZV_STDCALL SetSite(ZVIGeneratorSite* site) override;

  // ZVIGeneratorRunProject defaults: each answers 1.
  ZVSTATUS ZV_STDCALL RunDeployed() override;
  ZVSTATUS ZV_STDCALL RunProject() override;
  ZVSTATUS ZV_STDCALL Publish() override;
  ZVSTATUS ZV_STDCALL GetCanPublish(std::uint8_t* canPublish) override;

  // ZVIGeneratorUI.
  ZVSTATUS ZV_STDCALL CreatePages(std::int32_t flag, ZVHWND parent) override;
  ZVSTATUS ZV_STDCALL ResizePages() override;
  ZVSTATUS ZV_STDCALL SaveState(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL LoadState(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL SetPageSite(ZVIUnknown* site) override;
  ZVSTATUS ZV_STDCALL ApplyPages() override;
  ZVSTATUS ZV_STDCALL Operation5(std::intptr_t a, std::intptr_t b) override;

  // ZVIGeneratorMessage.
  ZVSTATUS ZV_STDCALL GetMessages(ZVINameList** list) override;
  ZVSTATUS ZV_STDCALL ShowMessages() override;

  // Reads the target's library list, base name and folder through the site, once per object.
  void InitTargetInfo();
  // Takes the project's name from the IDE's stream.
  void ReadProjectName(ZVIGeneratorStream* stream);
  // One line of the IDE's output window; ZV_FAIL without a site.
  ZVSTATUS WriteOutput(const char16_t* text);
  // The run settings of the stream's project, in the IDE's profile; false when ProjectFolder is
  // empty (the profile is then left alone) or the profile fails.
  bool LoadRunInfo(ZVIGeneratorStream* stream);
  bool SaveRunInfo(ZVIGeneratorStream* stream);
  // Starts the run settings' program with its arguments in its start folder, not waiting for
  // it; a missing program or a failed start is shown in a message box. True when started.
  bool StartRunApplication();

  // Messages of a build, each with an optional object link; callable from the deploy worker.
  void AddWarning(const char16_t* text, const char16_t* link);
  void AddError(const char16_t* text, const char16_t* link);
  void AddUnsupported(const char16_t* text, const char16_t* link);
  void ClearMessages();
  // With a site the text goes to the error list (the caption in the link's place); without one
  // it is shown in a message box, whose answer is returned.
  int ReportError(ZVHWND owner, const char16_t* text, const char16_t* caption, unsigned style);
  // An error without link: the error list with a site, else a message box with the error icon.
  void ReportErrorText(const char16_t* text);
  // With a site the warning goes to the warning list; without one it is dropped.
  void ReportWarning(const char16_t* text, const char16_t* link);

  // The findings of the build's tools turned into messages. The translator log is deleted once
  // read; false when it could not be read.
  bool ReportToolLog(const CZV_String& path);
  void ReportDeployLogSummaries(const char16_t* path);
  void ReportCompilerLog(const char16_t* path);
  void ReportFileAsWarnings(const char16_t* path);

  // The deploy run's modeless progress dialog (genshared's), the IDE main window disabled.
  ZVHWND OpenProgressDialog();
  // Whether the IDE's editor service is there (the progress dialog is shown, tool logs read).
  bool HasOutputService();
  // Whether the IDE may start a build or a run now.
  bool IsIdeReady();

  // Runs the post-build commands one after the other through cmd.exe on the deploy worker; false
  // when one ended with exit code 1, was not found (9009) or could not start; true otherwise,
  // also when cancelled (a cancel signalled before a command starts runs no further command).
  bool RunCommand(std::int32_t count, const CZV_String* commands, ZVHANDLE cancelEvent);

  // A command of the run that ended by itself: a program it started (with "start") may still
  // run in its job. The generator keeps both handles until the run ends; a cancelled run then
  // ends such programs too, a finished one leaves them.
  void KeepEndedProcess(ZVHANDLE process, ZVHANDLE thread);

  // How a command of the run that WaitForCommand waited for came to an end.
  enum class CommandEnd { Ended, Cancelled, WaitFailed };
  // Waits for a started command of the run (both handles are handed over) or for the cancel
  // event (none: no cancel). A cancel or a failed wait ends the command with everything it
  // started; a command that ended by itself is kept until the run ends (KeepEndedProcess), and
  // `exitCode` then holds its exit code (1 when it cannot be read).
  CommandEnd WaitForCommand(ZVHANDLE process, ZVHANDLE thread, ZVHANDLE cancelEvent, std::uint32_t& exitCode);

  // True when every library file is on the target's library list (none to check: true).
  bool GetLibraryList(std::int32_t count, const CZV_String* files, bool interactive);
  // Builds the ZVD files of the libraries that need one; true when every build succeeded.
  bool BuildZvdFiles(std::int32_t count, const CZV_String* libraries, const char16_t* zvdFolder, bool incremental);

protected:
  // Runs the framework's part of destruction; the concrete generator's destructor runs first.
  ~ZVIGeneratorBaseImpl();

private:
  ZVSTATUS RunDeploy();
  ZVSTATUS WriteUIState(ZVIGeneratorStream* stream);
  ZVSTATUS ReadUIState(ZVIGeneratorStream* stream);
  // The selection of a UI-state body into the property sheet, which must exist.
  void InstallUIState(const std::u16string& body);
  ZVSTATUS RefuseDeploy();
  void WriteOutputFile(const wchar_t* path);
  ZVSTATUS CheckSavedLibraries();
};
#pragma pack(pop)
