/*
 * Joins the output folder and the resolved executable name with a backslash to form the
 * application path.
 */
#include "RunSettings.h"

#include "settings/WinFrmEnvironment.h"
#include "settings/WinFrmProjectSettings.h"

WinFrmRunSettings DeriveRunSettings(const WinFrmProjectSettings& s, const WinFrmEnvironment& environment) {
  return {s.OutputPath + u"\\" + environment.ResolvePath(s.ExeFileName, s.ZVTargetFolder), s.OutputPath};
}
