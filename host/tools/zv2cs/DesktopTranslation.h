// The translator's desktop mode: the project information says "Kind=WinForm".
#pragma once

#include <map>
#include <string>

// Writes the desktop translation into the build folder `folder` (ends with a backslash); the
// exit code: 0 done, 1 a file could not be written.
int TranslateDesktop(const std::wstring& folder, std::map<std::string, std::string>& values);

// The translator's log.txt: UTF-16 little-endian after a byte-order mark; no finding, or one
// record when ZV_TOOL_ZV2CS_FINDING names an unsupported feature.
std::string TranslatorLog();

// The compiler's response file, UTF-8 after a byte-order mark: the switches (UTF-8), the output
// file and the referenced assemblies (";" between them) quoted, then every source. The batches
// name it instead of the paths, which their code page may lack.
std::string CompilerResponse(const std::string& switches, const std::string& out, const std::string& references);
