/*
 * Weighs the settings against what the run found on disk and against the last deployment's record.
 * DecideBuild goes from the cheapest reason for a full build to the last, and once ForceFull is
 * set the later tests are skipped, so the user is not asked needlessly. Build carries out the
 * decision and afterwards passes it to ReadiesOutputFolder.
 */
#include "BuildDecision.h"

#include "record/WinFrmDeployedInfo.h"
#include "settings/WinFrmProjectSettings.h"

bool WinFrmBuildDecision::Full(const WinFrmProjectSettings& settings) const {
  return settings.FullBuild == 1 || ForceFull;
}

namespace {

bool signSettingsChanged(const WinFrmProjectSettings& s, const WinFrmDeployedInfo& r) {
  if ((s.SignAssembly != 0) != (r.SignAssembly != 0))
    return true;
  if (!s.SignAssembly || !r.SignAssembly)
    return false;
  if (s.KeyContainerName != r.KeyContainerName)
    return true;
  // The container names are equal here, so an empty recorded name means neither side has one and
  // the key file decides.
  if (r.KeyContainerName.empty() && s.StrongnameKeyfile != r.StrongnameKeyfile)
    return true;
  return (s.DelaySignOnly != 0) != (r.DelaySignOnly != 0);
}

}  // namespace

WinFrmBuildDecision DecideBuild(const WinFrmProjectSettings& s, const WinFrmBuildFacts& facts) {
  WinFrmBuildDecision d;
  const WinFrmDeployedInfo* recorded = facts.Recorded && facts.Recorded->Loaded ? facts.Recorded : nullptr;
  // A new folder sets ForceFull even when FullBuild is 1, which matters later to
  // ReadiesOutputFolder.
  if (facts.ConfigurationFolderNew)
    d.ForceFull = true;
  else if (s.FullBuild == 0 && !facts.ProgramExists)
    d.ForceFull = true;

  if (s.DebugBuild != 0 && s.FullBuild == 0 && !d.ForceFull && recorded &&
      s.EnableDebugSymbol != recorded->EnableDebugSymbol && facts.AskFullBuildForDebugSymbols)
    d.ForceFull = facts.AskFullBuildForDebugSymbols();

  if (s.FullBuild == 0 && !d.ForceFull && recorded) {
    if (signSettingsChanged(s, *recorded)) {
      d.SignChanged = true;
      d.ForceFull = true;
    } else if (recorded->FullBuild && s.DelaySignOnly) {
      d.ForceFull = true;
    }
  }

  // Only an incremental debug build needs the kept sources; Build falls back to ForceFull when
  // copying them fails.
  if (!d.ForceFull && s.FullBuild == 0 && s.DebugBuild == 1) {
    if (facts.KeptSourcesExist)
      d.RestoreKeptSources = true;
    else
      d.ForceFull = true;
  }
  return d;
}

bool ReadiesOutputFolder(const WinFrmProjectSettings& s, const WinFrmBuildDecision& decision,
                         const WinFrmDeployedInfo* recorded) {
  return decision.ForceFull || (recorded && recorded->DebugBuild != s.DebugBuild);
}
