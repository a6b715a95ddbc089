#include "SetupStagingBatch.h"

#include "TranslateBatch.h"

namespace {

std::u16string withoutColons(std::u16string text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u':')
      out += c;
  return out;
}

// Quoted texts of the project; `ok` turns false for one that cannot stand in a batch.
class Quoter {
public:
  std::u16string operator()(const std::u16string& text) {
    std::u16string quoted = BatchQuoted(text);
    if (quoted.empty() && !text.empty())
      ok = false;
    return quoted;
  }
  bool ok = true;
};

}  // namespace

std::vector<std::u16string> SetupStagingBatchLines(const SetupStagingInput& in) {
  if (!IsSafeApplicationName(in.ApplicationName))
    return {};
  Quoter q;
  const std::u16string& app = in.ApplicationName;
  const std::u16string common = app + u"_root\\file\\common\\";
  const std::u16string initial = q(withoutColons(in.InitialCurrentDirectory));
  std::vector<std::u16string> lines = {
      u"if not exist \"" + common + initial + u"\" mkdir \"" + common + initial + u"\"",
      u"xcopy /H /D /Y \"" + common + u"c\\~pl_\\Quentor.Zolvar.System.zvd\" \"" + common + initial + u"\\\"",
  };
  if (!in.RegistryFilePath.empty())
    lines.push_back(u"copy /Y \"" + q(in.RegistryFilePath) + u"\" \"" + common + u"Registry.xml\"");
  for (const SetupResource& r : in.Resources) {
    const bool folder = !r.Source.empty() && r.Source.back() == u'\\';
    const std::u16string command = r.AddSubfolders && folder ? u"xcopy /H /S /D /Y" : u"xcopy /H /D /Y";
    lines.push_back(command + u" \"" + q(r.Source + (folder ? u"*.*" : u"")) + u"\" \"" + common +
                    q(withoutColons(r.Target)) + u"\\\"");
  }
  for (const std::u16string& file : in.AssemblyFiles)
    lines.push_back(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + app + u"\\bin\\\"");
  for (const std::u16string& file : in.Win32DllFiles)
    lines.push_back(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + app + u"\\bin\\\"");
  for (const std::u16string& file : in.JavaScriptFiles)
    lines.push_back(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + app + u"\\\"");
  for (const std::u16string& file : in.ZvdFiles)
    lines.push_back(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + common + u"c\\~pl_\\\"");
  lines.push_back(u"if not exist \"_setup_\\\" mkdir \"_setup_\\\"");
  lines.push_back(u"xcopy /D /Y /E /H \"" + app + u"_root\\*.*\" \"_setup_\\" + app + u"_root\\\"");
  lines.push_back(u"xcopy /D /Y /E \"" + app + u"\\*.*\" \"_setup_\\" + app + u"\\\"");
  lines.push_back(u" xcopy /D /Y \"%ZVNET_HOME%\\bin\\web_sourcefile.wxs\"");
  lines.push_back(u"rename web_sourcefile.wxs sourcefile.wxs ");
  lines.push_back(u"\"%ZVNET_HOME%\\bin\\heat.exe\" dir _setup_ -srd -gg -sfrag -scom -sreg -suid -cg MyGroup -template "
                  u"fragment -out productlist.wxs");
  lines.push_back(u"if errorlevel 1 exit 1");
  lines.push_back(u"if not errorlevel 0 exit 1");
  if (!q.ok)
    return {};
  return lines;
}
