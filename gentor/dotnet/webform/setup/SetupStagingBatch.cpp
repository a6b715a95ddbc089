#include "SetupStagingBatch.h"

#include "server/ServerStepBatches.h"
#include "build/TranslateBatch.h"

std::vector<std::u16string> SetupStagingBatchLines(const SetupStagingInput& in) {
  if (!IsSafeApplicationName(in.ApplicationName))
    return {};
  BatchQuoter q;
  const std::u16string& app = in.ApplicationName;
  const std::u16string common = app + u"_root\\file\\common\\";
  const std::u16string initial = q(WithoutColons(in.InitialCurrentDirectory));
  // Every line that can fail records it; the batch ends with the failure.
  std::vector<std::u16string> lines = {u"set ZVFAIL=0"};
  const auto add = [&](std::u16string line) {
    lines.push_back(std::move(line));
    AppendFailureCheck(lines);
  };
  add(InitialFolderLine(in, common, q));
  // The system library is there only when the application has compiled libraries (a tree the
  // target made holds it already).
  const std::u16string system = u"\"" + common + u"c\\~pl_\\Quentor.Zolvar.System.zvd\"";
  if (in.InitialFolderTree.empty())
    add(u"if exist " + system + u" xcopy /H /D /Y " + system + u" \"" + common + initial + u"\\\"");
  AppendApplicationFileLines(lines, in, {common, app + u"\\bin", app, u"/S", true}, q);
  add(u"if not exist \"_setup_\\\" mkdir \"_setup_\\\"");
  add(u"xcopy /D /Y /E /H \"" + app + u"_root\\*.*\" \"_setup_\\" + app + u"_root\\\"");
  add(u"xcopy /D /Y /E \"" + app + u"\\*.*\" \"_setup_\\" + app + u"\\\"");
  add(u" xcopy /D /Y \"%ZVNET_HOME%\\bin\\web_sourcefile.wxs\"");
  add(u"rename web_sourcefile.wxs sourcefile.wxs ");
  add(u"\"%ZVNET_HOME%\\bin\\heat.exe\" dir _setup_ -srd -gg -sfrag -scom -sreg -suid -cg MyGroup -template "
      u"fragment -out productlist.wxs");
  lines.push_back(u"exit %ZVFAIL%");
  if (!q.Ok)
    return {};
  return lines;
}
