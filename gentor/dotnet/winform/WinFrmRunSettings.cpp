/*
 * Joins the output path with the resolved executable name and returns both paths.
 */
#include "WinFrmRunSettings.h"

#include "WinFrmEnvironment.h"
#include "WinFrmProjectSettings.h"

WinFrmRunSettings DeriveRunSettings(const WinFrmProjectSettings& s, const WinFrmEnvironment& environment) {
  return {s.OutputPath + u"\\" + environment.ResolvePath(s.ExeFileName, s.ZVTargetFolder), s.OutputPath};
}
