/*
 * Passes prepared build values to genshared, which writes the files, and turns its integer answers
 * into bool. Plain texts go over as character pointers, while the project record needs ZVIString
 * objects, which local holders keep for the length of the call.
 */
#include "TranslatorInputWriter.h"

#include "CZV_String.h"
#include "host/genshared.h"

namespace {

// A text for the record: held by `holder` while the record is used.
ZVIString* held(CZV_String& holder, const std::u16string& text) {
  // The answer is the holder's own pointer, so a holder must serve one text and outlive the use of
  // the record.
  holder = text.c_str();
  return holder.Get();
}

}  // namespace

bool WriteAssemblyInfoFile(const std::u16string& folder, const std::u16string& fileName, const AssemblyInfoArguments& a) {
  return ZVGenWriteAssemblyInfo(folder.c_str(), fileName.c_str(), a.ProductName.c_str(), a.CompanyName.c_str(),
                                a.Description.c_str(), a.Copyright.c_str(), a.AssemblyVersion.c_str(),
                                a.FileVersion.c_str(), a.ProductVersion.c_str(), a.SignAssembly ? 1 : 0) != 0;
}

bool WriteProjectInfoFile(const BuildFileSetValues& v, const std::u16string& path) {
  // One holder per text field, nine in all; a new text field needs another holder and its own
  // index.
  CZV_String texts[9];
  ZVBuildFileSet set{};
  set.Kind = v.Kind;
  set.Libraries = held(texts[0], v.Libraries);
  set.TargetBaseName = held(texts[1], v.TargetBaseName);
  set.DebugBuild = v.DebugBuild ? 1 : 0;
  set.EnableDebugSymbol = v.EnableDebugSymbol ? 1 : 0;
  set.DashesInIdentifiers = v.DashesInIdentifiers ? 1 : 0;
  set.OutputFolder = held(texts[2], v.OutputFolder);
  set.ReferenceAssemblies = held(texts[3], v.ReferenceAssemblies);
  set.VirtualDirectoryName = held(texts[4], v.VirtualDirectoryName);
  set.Manifest = held(texts[5], v.Manifest);
  set.IsFullBuild = v.IsFullBuild ? 1 : 0;
  set.StrongnameKeyfile = held(texts[6], v.StrongnameKeyfile);
  set.DelaySignOnly = v.DelaySignOnly ? 1 : 0;
  set.KeyContainerName = held(texts[7], v.KeyContainerName);
  set.SecurityFile = held(texts[8], v.SecurityFile);
  return ZVGenWriteProjectInfo(&set, path.c_str()) != 0;
}

std::u16string BuildCallArgument(bool debug) {
  ZVIString* out = nullptr;
  CZV_String holder;
  // A failed call or a null result leaves the holder empty, and the answer is then the empty text.
  if (ZVGenWriteBuildCall(debug ? u"debug" : u"release", &out) && out)
    holder.Attach(out);
  return holder.GetText() ? holder.GetText() : u"";
}
