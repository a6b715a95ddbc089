/*
 * Fills in the two WiX sources and makes the batch lines that compile them. Both fill functions
 * first cut the text to its first tag, then give out the GUIDs, then replace the remaining
 * placeholders by plain text search, without parsing the XML. The batch expects the filled texts
 * as productlist.wxs and sourcefile.wxs in the folder it runs in, beside the tool files it copies
 * there.
 */
#include "SetupSources.h"

#include <iterator>

#include "build/TranslateBatch.h"

namespace {

std::string fromFirstTag(std::string_view text) {
  const size_t at = text.find('<');
  // A text without any tag gives an empty string, on which the later replacements do nothing.
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

// Every occurrence replaced in text order; the search goes on after the inserted text.
template <typename Value>
void replaceAll(std::string& text, std::string_view pattern, Value value) {
  for (size_t at = text.find(pattern); at != std::string::npos;) {
    // The value is asked for once per occurrence, which is how each GUID placeholder gets a GUID
    // of its own.
    const std::string inserted = value();
    text.replace(at, pattern.size(), inserted);
    at = text.find(pattern, at + inserted.size());
  }
}

void giveGuids(std::string& text, const GuidSource& newGuid) { replaceAll(text, "PUT-GUID-HERE", newGuid); }

}  // namespace

std::string FillProductList(std::string_view source, std::string_view folderName, const GuidSource& newGuid) {
  std::string text = fromFirstTag(source);
  giveGuids(text, newGuid);
  // Six characters are replaced, so "TARGETDIR" keeps its "DIR" and becomes "INSTALLDIR".
  if (const size_t at = text.find("TARGETDIR"); at != std::string::npos)
    text.replace(at, 6, "INSTALL");
  replaceAll(text, "SourceDir", [&] { return std::string(folderName); });
  return text;
}

std::string FillSetupSource(std::string_view source, std::string_view applicationName, const GuidSource& newGuid) {
  std::string text = fromFirstTag(source);
  giveGuids(text, newGuid);
  const std::string name(applicationName);
  replaceAll(text, "$VirtualDirectory$", [&] { return name; });
  replaceAll(text, "$ProductName$", [&] { return name; });
  replaceAll(text, "$Version$", [] { return std::string("1.0.0"); });
  replaceAll(text, "$Company$", [] { return std::string("Quentor, Inc."); });
  return text;
}

std::vector<std::u16string> WixCompileBatchLines(std::u16string_view applicationName) {
  if (!IsSafeApplicationName(applicationName))
    return {};
  // The tools' failures are recorded and the batch ends with them.
  const std::u16string recordFailure[] = {u"if errorlevel 1 set ZVFAIL=1", u"if not errorlevel 0 set ZVFAIL=1"};
  std::vector<std::u16string> lines = {
      u"set ZVFAIL=0",
      u"xcopy /D /Y \"%ZVNET_HOME%\\bin\\wixui_installdir.wxs\"",
      u"xcopy /D /Y \"%ZVNET_HOME%\\zvmsi\\Bitmaps\\*.*\" Bitmaps\\",
      u"xcopy /D /Y \"%ZVNET_HOME%\\bin\\License.rtf\"",
      u"xcopy /D /Y \"%ZVNET_HOME%\\bin\\MsiCA.dll\"",
      u"\"%ZVNET_HOME%\\bin\\candle\" -fips wixui_installdir.wxs sourcefile.wxs productlist.wxs ",
  };
  // "if errorlevel 1" holds for codes of 1 and more; "not errorlevel 0" catches the negative ones,
  // so a tool that ends with -1 also sets ZVFAIL.
  lines.insert(lines.end(), std::begin(recordFailure), std::end(recordFailure));
  lines.push_back(u"\"%ZVNET_HOME%\\bin\\light\" wixui_installdir.wixobj sourcefile.wixobj productlist.wixobj "
                  u"-ext WixUIExtension -ext WixIIsExtension -loc \"%ZVNET_HOME%\\bin\\wixui_en-us.wxl\"  -out \"" +
                  std::u16string(applicationName) + u".msi\"");
  lines.insert(lines.end(), std::begin(recordFailure), std::end(recordFailure));
  lines.push_back(u"exit %ZVFAIL%");
  return lines;
}
