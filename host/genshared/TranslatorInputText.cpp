/*
 * Turns the two value records into the texts of the translator's input files, and those texts into
 * the bytes to store. Each text is built from a table of names and values, in table order, and
 * each value is cleaned on the way so that it cannot end its literal or its line early. Encoding
 * is a separate step, so the caller has to pair the C# source with the UTF-8 function and the
 * project information with the UTF-16 one.
 */
#include "TranslatorInputText.h"

#include <utility>

#include "zv/utf8.h"

namespace {

// A C# string literal's content: a line break would end the literal, so it is left out.
std::u16string csharpLiteral(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\r' || c == u'\n')
      continue;
    // The backslash goes in front of the character it escapes: a\b"c becomes a\\b\"c.
    if (c == u'\\' || c == u'"')
      out += u'\\';
    out += c;
  }
  return out;
}

// A project information value is one line.
std::u16string oneLine(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n')
      out += c;
  return out;
}

const char16_t* flag(bool on) { return on ? u"1" : u"0"; }

}  // namespace

std::u16string AssemblyInfoSource(const AssemblyInfoValues& v) {
  std::u16string t = u"using System.Reflection;\r\n";
  // The table points into v instead of copying. The product name serves as both title and product.
  const std::pair<const char16_t*, const std::u16string*> attributes[] = {
      {u"AssemblyTitle", &v.ProductName},          {u"AssemblyProduct", &v.ProductName},
      {u"AssemblyCompany", &v.CompanyName},        {u"AssemblyDescription", &v.Description},
      {u"AssemblyCopyright", &v.Copyright},        {u"AssemblyVersion", &v.AssemblyVersion},
      {u"AssemblyFileVersion", &v.FileVersion},    {u"AssemblyInformationalVersion", &v.ProductVersion}};
  for (const auto& [name, value] : attributes)
    t += u"[assembly: " + std::u16string(name) + u"(\"" + csharpLiteral(*value) + u"\")]\r\n";
  // The key itself reaches the compiler through the project information; the source only says
  // whether the assembly is to be signed.
  t += v.SignAssembly ? u"// Signed: the build gives the compiler the strong-name key.\r\n"
                      : u"// Not signed.\r\n";
  return t;
}

std::u16string ProjectInfoText(const ProjectInfoValues& v) {
  // Values are held as strings here, since the kind and the flags have to be turned into text
  // first. Any kind other than kProjectKindWinForm is written as WebForm.
  const std::pair<const char16_t*, std::u16string> lines[] = {
      {u"Kind", v.Kind == kProjectKindWinForm ? u"WinForm" : u"WebForm"},
      {u"LibraryList", v.LibraryList},
      {u"TargetBaseName", v.TargetBaseName},
      {u"DebugBuild", flag(v.DebugBuild)},
      {u"DebugSymbols", flag(v.EnableDebugSymbol)},
      {u"DashesInIdentifiers", flag(v.DashesInIdentifiers)},
      {u"OutputFolder", v.OutputFolder},
      {u"ReferenceAssemblies", v.ReferenceAssemblies},
      {u"VirtualDirectoryName", v.VirtualDirectoryName},
      {u"Manifest", v.Manifest},
      {u"FullBuild", flag(v.IsFullBuild)},
      {u"KeyFile", v.StrongnameKeyfile},
      {u"DelaySign", flag(v.DelaySignOnly)},
      {u"KeyContainer", v.KeyContainerName},
      {u"SecurityFile", v.SecurityFile},
  };
  std::u16string t;
  for (const auto& [key, value] : lines)
    t += std::u16string(key) + u"=" + oneLine(value) + u"\r\n";
  return t;
}

std::string Utf16FileBytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte first: U+20AC is stored as AC 20. Surrogates pass through as two separate units.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

std::string Utf8SourceBytes(const std::u16string& text) { return "\xEF\xBB\xBF" + zv::Utf8FromWide(text); }
