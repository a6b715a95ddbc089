/*
 * Builds the text of the two files from the project settings: C# attribute lines, and lines of the
 * form key=value. Each value first passes through a helper that keeps it from breaking the format,
 * csharpLiteral for the one and oneLine for the other.
 */
#include "WinFrmProjectInfo.h"

#include "WinFrmProjectSettings.h"

namespace {

// A C# string literal's content.
std::u16string csharpLiteral(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    // Escapes what would end or alter the literal: a\b"c becomes a\\b\"c.
    if (c == u'\\' || c == u'"')
      out += u'\\';
    // A regular C# string literal cannot run over a line end, so line breaks are dropped.
    if (c == u'\r' || c == u'\n')
      continue;
    out += c;
  }
  return out;
}

// A projectinfo value: one line.
std::u16string oneLine(const std::u16string& text) {
  std::u16string out;
  // A line break inside a value would start a new line and could be read as another key.
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n')
      out += c;
  return out;
}

}  // namespace

std::u16string AssemblyInfoText(const WinFrmProjectSettings& s) {
  std::u16string t = u"using System.Reflection;\r\n";
  const std::pair<const char16_t*, std::u16string> attributes[] = {
      {u"AssemblyTitle", s.ProductName},           {u"AssemblyProduct", s.ProductName},
      {u"AssemblyCompany", s.CompanyName},         {u"AssemblyDescription", s.Description},
      {u"AssemblyCopyright", s.CopyRight},         {u"AssemblyVersion", FormatVersion(s.AssemblyVersion)},
      {u"AssemblyFileVersion", FormatVersion(s.FileVersion)},
      {u"AssemblyInformationalVersion", FormatVersion(s.ProductVersion)}};
  for (const auto& [name, value] : attributes)
    t += u"[assembly: " + std::u16string(name) + u"(\"" + csharpLiteral(value) + u"\")]\r\n";
  return t;
}

std::u16string ProjectInfoText(const WinFrmProjectSettings& s, const WinFrmProjectInfo& info) {
  std::u16string references;
  // The separator goes before each entry but the first: a.dll;b.dll.
  for (const std::u16string& assembly : s.ReferenceAssemblyFiles)
    references += (references.empty() ? u"" : u";") + assembly;
  // Joins three parts: CreateManifest 2 with level asInvoker and no UI access gives
  // 2;asInvoker;false. Values other than 1 and 2 become 0.
  std::u16string manifest = s.CreateManifest == 1 ? u"1" : s.CreateManifest == 2 ? u"2" : u"0";
  manifest += u";" + s.ExecutionLevel + u";" + (s.UIAccess ? u"true" : u"false");
  // With SignAssembly off, both key entries are empty and DelaySign is 0, even if the settings
  // still hold values for them.
  const std::pair<const char16_t*, std::u16string> lines[] = {
      {u"Kind", u"WinForm"},
      {u"ApplicationName", info.ApplicationName},
      {u"OutputFolder", info.BuildFolder},
      {u"DebugBuild", s.DebugBuild == 1 ? u"1" : u"0"},
      {u"DebugSymbols", s.EnableDebugSymbol == 1 ? u"1" : u"0"},
      {u"DashesInIdentifiers", info.DashesInIdentifiers ? u"1" : u"0"},
      {u"ReferenceAssemblies", references},
      {u"Manifest", manifest},
      {u"FullBuild", info.FullBuild ? u"1" : u"0"},
      {u"KeyFile", s.SignAssembly ? s.StrongnameKeyfile : u""},
      {u"DelaySign", s.SignAssembly && s.DelaySignOnly ? u"1" : u"0"},
      {u"KeyContainer", s.SignAssembly ? s.KeyContainerName : u""},
  };
  std::u16string t;
  for (const auto& [key, value] : lines)
    t += std::u16string(key) + u"=" + oneLine(value) + u"\r\n";
  return t;
}
