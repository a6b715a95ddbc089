// Stand-in for the C# compiler. Without arguments it prints its banner and exits 0 (the probe a
// translation batch makes). With arguments it reads /out:<file>, /target:<kind> and the source
// names, and writes the output file: a copy of its own image, so that the program it makes runs
// (and, started without arguments, prints the banner and exits 0); the sources need not exist (a
// pattern such as *.cs is taken as given). "@<file>" names a response file (ToolKit.h). On demand (see ToolKit.h) it prints one
// error per source in the compiler's line format, "<file>(<line>,<column>): error CS<n>: <text>",
// writes nothing and exits with the requested code.
#include <windows.h>

#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

bool startsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

int wmain() {
  const std::vector<std::wstring> arguments = zvtool::ArgumentsWithResponseFiles();
  const int fail = zvtool::ToolStart(L"csc");
  if (arguments.empty() || (arguments.size() == 1 && arguments[0] == L"/nologo")) {
    zvtool::PrintLine("Zolvar stand-in C# compiler version 4.0.30319");
    return fail;
  }
  std::wstring out;
  std::vector<std::wstring> sources;
  for (const std::wstring& argument : arguments) {
    if (startsWith(argument, L"/out:"))
      out = argument.substr(5);
    else if (!argument.empty() && argument[0] != L'/' && argument[0] != L'-')
      sources.push_back(argument);
  }
  if (fail) {
    for (const std::wstring& source : sources)
      zvtool::PrintLine(zvtool::Utf8(source) + "(12,5): error CS0103: The name 'undefinedName' does not exist in the current context");
    if (sources.empty())
      zvtool::PrintLine("error CS2008: No source files specified");
    return fail;
  }
  if (sources.empty()) {
    zvtool::PrintLine("error CS2008: No source files specified");
    return 1;
  }
  if (out.empty())
    out = L"out.dll";
  std::string image;
  wchar_t self[MAX_PATH] = {};
  if (!GetModuleFileNameW(nullptr, self, MAX_PATH) || !zvtool::ReadFileBytes(self, image))
    image = std::string("MZ\x90\0stand-in assembly\r\n", 22);
  if (!zvtool::WriteFileBytes(out, image)) {
    zvtool::PrintLine("error CS0016: Could not write to output file '" + zvtool::Utf8(out) + "'");
    return 1;
  }
  return 0;
}
