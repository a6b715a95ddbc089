// A probe generator over the framework: its build runs the given post-build commands through the
// framework's command runner, and its property sheet has one page that counts applies.
#pragma once

#include <windows.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "HostObject.h"
#include "TestGenerator.h"
#include "host/ZVGBaseProperties.h"
#include "host/hostshared.h"

// Resources of the test program (deploy_probe.rc).
#define ProbePageDialog 501
#define ProbeSheetCaption 502

// ProbePage stores a pointer to the probe and the probe creates the page, so one of the two has to
// be declared ahead.
class DeployProbe;

class ProbePage final : public PropBasePage {
public:
  explicit ProbePage(DeployProbe* probe);
  std::int32_t LoadPage() override { return 1; }
  std::int32_t SavePage() override;

private:
  DeployProbe* probe_;
};

// A test fills the public fields before the run and reads the recorded ones after it. DoDeploy
// uses Commands, CancelFirst and BuildThrows; ExpandMacros and GetDeployLogPath answer from Macros
// and DeployLog.
class DeployProbe final : public GeneratorStub {
public:
  std::vector<std::u16string> Commands;
  std::vector<std::pair<std::u16string, std::u16string>> Macros;
  bool CommandsSucceeded = false;
  // Starts as true, so the test that expects a disabled window fails if DoDeploy did not get to
  // look.
  bool MainWindowEnabledDuringBuild = true;
  bool ProgressShownDuringBuild = false;
  std::u16string DeployLog;  // the deploy log whose summaries a finished run reports
  int Applied = 0;
  // -1 means SetObjects was not called, which a count of 0 could not tell apart.
  int ObjectsSet = -1;
  bool BuildThrows = false;  // the build runs out of memory half-way
  bool CancelFirst = false;  // the run's cancel event is signalled before the commands start

  ZVSTATUS ZV_STDCALL DoDeploy(ZVIGeneratorBaseImpl*) override {
    if (Session && Session->MainWindow)
      MainWindowEnabledDuringBuild = IsWindowEnabled(static_cast<HWND>(Session->MainWindow)) != 0;
    HWND progress = FindWindowW(L"#32770", L"Deploying");
    // The dialog can exist and still be hidden, so finding it is not enough.
    ProgressShownDuringBuild = progress && IsWindowVisible(progress);
    if (CancelFirst)
      SetEvent(static_cast<HANDLE>(CancelEvent));
    // The holders own the command texts and must live until RunCommand returns, since it gets only
    // a pointer to the first one.
    std::vector<CZV_String> list;
    for (const std::u16string& command : Commands)
      list.emplace_back(command.c_str());
    CommandsSucceeded = RunCommand(static_cast<std::int32_t>(list.size()), list.data(), CancelEvent);
    DeploySucceeded = CommandsSucceeded ? 1 : 0;
    // Thrown after DeploySucceeded is set, so the run has a success on record when the exception
    // arrives.
    if (BuildThrows)
      throw std::bad_alloc();
    return ZV_OK;
  }
  ZVMacroPair* ZV_STDCALL ExpandMacros(std::int32_t* count) override {
    *count = static_cast<std::int32_t>(Macros.size());
    ZVMacroPair* pairs = NewMacroPairs(*count);
    // Testing pairs in the condition keeps a failed allocation from being written to. The pairs
    // point into the strings of Macros, so Macros must not change while they are in use.
    for (std::int32_t i = 0; pairs && i < *count; ++i) {
      pairs[i].Name = Macros[i].first.c_str();
      pairs[i].Value = Macros[i].second.c_str();
    }
    return pairs;
  }
  void ZV_STDCALL GetDeployLogPath(CZV_String* path) override { *path = DeployLog.c_str(); }
  void ZV_STDCALL Destroy(std::uint32_t flags) override { DestroyHostObject(this, flags); }
  std::int32_t ZV_STDCALL ValidateProperties() override { return 1; }
  ZVSTATUS ZV_STDCALL RunApplication(ZVHWND, void*) override { return ZV_OK; }
  void* ZV_STDCALL GetProperties() override { return nullptr; }
  ZVGBaseProperties* ZV_STDCALL CreatePropertySheet() override {
    ZVGBaseProperties* sheet = HostNew<ZVGBaseProperties>(GetModuleHandleW(nullptr), this, ProbeSheetCaption);
    // An array of one page pointer; PageCount below has to match its length.
    sheet->Pages = static_cast<PropBasePage**>(ZVMemAlloc(sizeof(PropBasePage*)));
    sheet->Pages[0] = HostNew<ProbePage>(this);
    sheet->PageCount = 1;
    return sheet;
  }
  ZVSTATUS ZV_STDCALL SetObjects(ZVIUnknown**, std::int32_t count) override {
    ObjectsSet = count;
    return ZV_OK;
  }
};

inline ProbePage::ProbePage(DeployProbe* probe) : PropBasePage(probe, ProbePageDialog, 32, 0), probe_(probe) {}

// Defined after DeployProbe because it needs the complete class to reach Applied; inline because
// the definition sits in a header.
inline std::int32_t ProbePage::SavePage() {
  ++probe_->Applied;
  return 1;
}
