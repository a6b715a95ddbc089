/*
 * Puts the batch together in the order cmd has to run it: the virtual file system is filled before
 * it is copied into "_setup_", and heat reads that folder last. One BatchQuoter serves the whole
 * batch, including the lines AppendApplicationFileLines adds.
 */
#include "SetupStagingBatch.h"

#include "TranslateBatch.h"

std::vector<std::u16string> SetupStagingBatchLines(const SetupStagingInput& in) {
  // The name goes into the lines as it is, without the quoter, so it has to be checked before any
  // line is built.
  if (!IsSafeApplicationName(in.ApplicationName))
    return {};
  BatchQuoter q;
  const std::u16string& app = in.ApplicationName;
  const std::u16string common = app + u"_root\\file\\common\\";
  const std::u16string initial = q(WithoutColons(in.InitialCurrentDirectory));
  std::vector<std::u16string> lines = {
      u"if not exist \"" + common + initial + u"\" mkdir \"" + common + initial + u"\"",
      u"xcopy /H /D /Y \"" + common + u"c\\~pl_\\Quentor.Zolvar.System.zvd\" \"" + common + initial + u"\\\"",
  };
  AppendApplicationFileLines(lines, in, {common, app + u"\\bin", app, u"/S", false}, q);
  lines.push_back(u"if not exist \"_setup_\\\" mkdir \"_setup_\\\"");
  lines.push_back(u"xcopy /D /Y /E /H \"" + app + u"_root\\*.*\" \"_setup_\\" + app + u"_root\\\"");
  lines.push_back(u"xcopy /D /Y /E \"" + app + u"\\*.*\" \"_setup_\\" + app + u"\\\"");
  lines.push_back(u" xcopy /D /Y \"%ZVNET_HOME%\\bin\\web_sourcefile.wxs\"");
  lines.push_back(u"rename web_sourcefile.wxs sourcefile.wxs ");
  lines.push_back(u"\"%ZVNET_HOME%\\bin\\heat.exe\" dir _setup_ -srd -gg -sfrag -scom -sreg -suid -cg MyGroup -template "
                  u"fragment -out productlist.wxs");
  // "errorlevel 1" is true from 1 upwards and "not errorlevel 0" for negative codes, so together
  // they catch any failure of heat.
  lines.push_back(u"if errorlevel 1 exit 1");
  lines.push_back(u"if not errorlevel 0 exit 1");
  // Asked once, after the last text has gone through the quoter.
  if (!q.Ok)
    return {};
  return lines;
}
