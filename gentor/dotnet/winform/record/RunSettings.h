// The run settings of a desktop project as its settings imply them: the deployed executable,
// started in the output folder.
#pragma once

#include <string>

struct WinFrmProjectSettings;
class WinFrmEnvironment;

struct WinFrmRunSettings {
  std::u16string Application;
  std::u16string StartIn;
};

WinFrmRunSettings DeriveRunSettings(const WinFrmProjectSettings& settings, const WinFrmEnvironment& environment);
