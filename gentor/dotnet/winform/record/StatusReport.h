// The status report: a readable summary of a desktop project's settings, in headed sections of
// "label :  value" lines and list lines, CR LF after each line.
#pragma once

#include <string>

struct WinFrmProjectSettings;
class WinFrmEnvironment;

std::u16string StatusReportText(const WinFrmProjectSettings& settings, const WinFrmEnvironment& environment);
