/*
 * Composes batch lines as text and runs nothing. Project texts pass through one BatchQuoter, whose
 * Ok stays false after the first refusal, so a caller can compose all lines and check once at the
 * end.
 */
#include "ApplicationFileLines.h"

#include "server/ServerStepBatches.h"
#include "TranslateBatch.h"

std::u16string BatchQuoter::operator()(const std::u16string& text) {
  std::u16string quoted = BatchQuoted(text);
  // An empty result means a refusal only when the text was not empty itself.
  if (quoted.empty() && !text.empty())
    Ok = false;
  return quoted;
}

// Turns a drive into a plain folder name: "C:\data" becomes "C\data", which can stand below
// `common`.
std::u16string WithoutColons(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u':')
      out += c;
  return out;
}

std::u16string InitialFolderLine(const ApplicationFileSet& in, const std::u16string& common, BatchQuoter& q) {
  if (!in.InitialFolderTree.empty())
    return u"xcopy /E /I /H /D /Y \"" + q(in.InitialFolderTree) + u"\\*.*\" \"" + common + u"\"";
  const std::u16string initial = q(WithoutColons(in.InitialCurrentDirectory));
  return u"if not exist \"" + common + initial + u"\" mkdir \"" + common + initial + u"\"";
}

void AppendApplicationFileLines(std::vector<std::u16string>& lines, const ApplicationFileSet& in,
                                const ApplicationFileTargets& to, BatchQuoter& q) {
  const auto add = [&](std::u16string line) {
    lines.push_back(std::move(line));
    // The check must directly follow its copy line to see that command's result.
    if (to.RecordFailures)
      AppendFailureCheck(lines);
  };
  if (!in.RegistryFilePath.empty())
    add(u"copy /Y \"" + q(in.RegistryFilePath) + u"\" \"" + to.Common + u"Registry.xml\"");
  for (const SetupResource& r : in.Resources) {
    // A final backslash marks a folder, and "*.*" then selects its files. With AddSubfolders and
    // the default switch, "C:\img\" for "C:\pics" gives xcopy /H /S /D /Y "C:\img\*.*" to
    // "C\pics\" below Common.
    const bool folder = !r.Source.empty() && r.Source.back() == u'\\';
    const std::u16string command = r.AddSubfolders && folder ? u"xcopy /H " + std::u16string(to.FolderSwitch) + u" /D /Y"
                                                             : std::u16string(u"xcopy /H /D /Y");
    add(command + u" \"" + q(r.Source + (folder ? u"*.*" : u"")) + u"\" \"" + to.Common + q(WithoutColons(r.Target)) +
        u"\\\"");
  }
  // The backslash added after the target tells xcopy that it is a folder, so it does not stop to
  // ask.
  for (const auto* list : {&in.AssemblyFiles, &in.Win32DllFiles})
    for (const std::u16string& file : *list)
      add(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + to.Bin + u"\\\"");
  for (const std::u16string& file : in.JavaScriptFiles)
    add(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + to.Application + u"\\\"");
  for (const std::u16string& file : in.ZvdFiles)
    add(u"xcopy /H /D /Y \"" + q(file) + u"\" \"" + to.Common + u"c\\~pl_\\\"");
}
