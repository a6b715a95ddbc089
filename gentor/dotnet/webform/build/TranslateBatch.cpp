/*
 * Composes the batch as a list of lines in the order they run: probe, cleanup, translation,
 * compilation. Nothing is written or executed here. The name check comes first, because the name
 * is pasted into commands; a refused name gives an empty list, which the caller must treat as a
 * failure.
 */
#include "TranslateBatch.h"

#include "WebAppName.h"

namespace {

std::u16string deleteLine(const std::u16string& path) { return u"if exist \"" + path + u"\" del \"" + path + u"\""; }

std::u16string removeFolderLine(const std::u16string& path) {
  return u"if exist \"" + path + u"\" rd /s /q \"" + path + u"\"";
}

}  // namespace

bool IsSafeApplicationName(std::u16string_view name) noexcept { return IsAcceptableWebAppName(name); }

std::vector<std::u16string> TranslateBatchLines(const TranslateBatchInput& in) {
  if (!IsSafeApplicationName(in.ApplicationName))
    return {};
  // cmd sets 9009 when a command is not found, and "if errorlevel" is true for that value or a
  // higher one.
  std::vector<std::u16string> lines = {
      u"if \"%NET_FRAMEWORK_ZV170%\" == \"\" set NET_FRAMEWORK_ZV170=%windir%\\Microsoft.NET\\Framework\\v4.0.30319",
      u"%NET_FRAMEWORK_ZV170%\\csc",
      u" if errorlevel 9009 exit 3",
  };
  // What the previous build left in the staging folder (the C# sources only for a release build).
  for (const char16_t* pattern : {u"*.asmx", u"*.html", u"*.css", u"*.cs", u"*.aspx", u"*.htm", u"*.js", u"*.resx",
                                  u"*.asax", u"build.bat", u"web.config"})
    if (in.DebugBuild == false || std::u16string_view(pattern) != u"*.cs")
      lines.push_back(deleteLine(pattern));
  for (const char16_t* folder : {u"bin", u"images", u"scripts", u"temp"})
    lines.push_back(removeFolderLine(folder));
  const std::u16string common = u"..\\" + in.ApplicationName + u"_root\\file\\common\\";
  lines.push_back(deleteLine(common + u"Registry.xml"));
  // One line for each of the 26 folders, such as "..\Shop_root\file\common\a".
  for (char16_t letter = u'a'; letter <= u'z'; ++letter)
    lines.push_back(removeFolderLine(common + letter));
  // A rename that fails (a path too long, a locked file) would build without the assembly's
  // attributes and deploy the ".bak" file.
  lines.push_back(u"rename \"AssemblyInfo.bak\" \"AssemblyInfo.cs\"");
  lines.push_back(u"if not exist \"AssemblyInfo.cs\" exit 5");
  lines.push_back(u"\"%ZVNET_HOME%\\bin\\zv2cs\" @\"..\\projectinfo.txt\"");
  lines.push_back(u"if ERRORLEVEL 1 exit 1");
  // The line before catches codes of 1 and up; this one catches negative codes, which a crashed
  // program returns.
  lines.push_back(u"if not ERRORLEVEL 0 exit 1");
  // Without "call" the batch would not come back from build.bat, and the checks below would not
  // run.
  lines.push_back(u"call build.bat " + in.BuildArgument + u" \"..\\csc_output_file_name.txt\"");
  lines.push_back(u"if ERRORLEVEL 1 exit 2");
  lines.push_back(u"if not ERRORLEVEL 0 exit 2");
  if (!in.DebugBuild)
    lines.push_back(deleteLine(u"*.cs"));
  return lines;
}

