/*
 * Maps the desktop project settings onto the two value sets a build hands over: the assembly's
 * attributes come from the settings alone, the file set from the settings together with the
 * target's WinFrmProjectInfo.
 */
#include "ProjectInfo.h"

#include "settings/WinFrmProjectSettings.h"

AssemblyInfoArguments WinFrmAssemblyInfo(const WinFrmProjectSettings& s) {
  return {s.ProductName,
          s.CompanyName,
          s.Description,
          s.CopyRight,
          FormatVersion(s.AssemblyVersion),
          FormatVersion(s.FileVersion),
          FormatVersion(s.ProductVersion),
          s.SignAssembly != 0};
}

BuildFileSetValues WinFrmBuildFileSet(const WinFrmProjectSettings& s, const WinFrmProjectInfo& info) {
  BuildFileSetValues v;
  v.Kind = 1;
  v.Libraries = info.ApplicationName;
  v.TargetBaseName = info.ApplicationName;
  v.DebugBuild = s.DebugBuild == 1;
  v.EnableDebugSymbol = s.EnableDebugSymbol == 1;
  v.DashesInIdentifiers = info.DashesInIdentifiers;
  v.OutputFolder = info.BuildFolder;
  v.ReferenceAssemblies = JoinedPaths(s.ReferenceAssemblyFiles);
  // Three parts joined by semicolons: mode, execution level, UI access. CreateManifest 2, level L
  // and UIAccess set give "2;L;true"; a mode other than 1 or 2 is written as "0".
  v.Manifest = s.CreateManifest == 1 ? u"1" : s.CreateManifest == 2 ? u"2" : u"0";
  v.Manifest += u";" + s.ExecutionLevel + u";" + (s.UIAccess ? u"true" : u"false");
  v.IsFullBuild = info.FullBuild;
  // The key settings count only for a signed assembly.
  if (s.SignAssembly) {
    v.StrongnameKeyfile = s.StrongnameKeyfile;
    v.DelaySignOnly = s.DelaySignOnly != 0;
    v.KeyContainerName = s.KeyContainerName;
  }
  return v;
}
