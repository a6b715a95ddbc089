// The translator's input files as both .NET targets have them written: the assembly information
// source and projectinfo.txt (their texts: TranslatorInputText.h), and the build call's
// argument.
#include <windows.h>

#include <string>

#include "TranslatorInputText.h"
#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

std::u16string textOf(const char16_t* text) { return text ? text : u""; }

// Reads the text without releasing the string, so the caller's reference stays as it was. A null
// string, a failed GetText and a null text all give the empty text.
std::u16string textOf(ZVIString* string) {
  const char16_t* text = nullptr;
  if (!string || string->GetText(&text) < 0 || !text)
    return {};
  return text;
}

std::int32_t writeFile(const std::u16string& path, const std::string& bytes) {
  // Share mode 0 keeps others from opening the file while it is half written, and CREATE_ALWAYS
  // replaces an earlier build's content.
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 0;
  DWORD written = 0;
  // The count is compared as well, so that a write reporting success with fewer bytes still counts
  // as failed.
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  // A file cut short would be read as a whole one; it is removed instead.
  if (!CloseHandle(file) || !ok) {
    // CloseHandle stands first in the condition, so the handle is closed by now even after a
    // failed write; with share mode 0 an open handle would make this delete fail.
    DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return 0;
  }
  return 1;
}

}  // namespace

std::int32_t ZVGenWriteAssemblyInfo(const char16_t* folder, const char16_t* fileName, const char16_t* productName,
                                    const char16_t* companyName, const char16_t* description, const char16_t* copyright,
                                    const char16_t* assemblyVersion, const char16_t* fileVersion,
                                    const char16_t* productVersion, std::uint8_t signAssembly) {
  if (!folder || !fileName || !fileName[0])
    return 0;
  // An empty folder gets no backslash, so the file name is then used as it stands.
  std::u16string path = folder;
  if (!path.empty() && path.back() != u'\\')
    path += u'\\';
  // The values are matched to the fields by position, and the first seven share one type: a
  // swapped pair would compile and put, say, the company into the description.
  const AssemblyInfoValues values{textOf(productName), textOf(companyName),     textOf(description),
                                  textOf(copyright),   textOf(assemblyVersion), textOf(fileVersion),
                                  textOf(productVersion), signAssembly != 0};
  return writeFile(path + fileName, Utf8SourceBytes(AssemblyInfoSource(values)));
}

std::int32_t ZVGenWriteProjectInfo(const ZVBuildFileSet* files, const char16_t* path) {
  if (!files || !path || !path[0])
    return 0;
  ProjectInfoValues v;
  v.Kind = files->Kind;
  // An unset string becomes the empty text, so its line is still written with nothing after the
  // equals sign.
  v.LibraryList = textOf(files->Libraries);
  v.TargetBaseName = textOf(files->TargetBaseName);
  v.DebugBuild = files->DebugBuild != 0;
  v.EnableDebugSymbol = files->EnableDebugSymbol != 0;
  v.DashesInIdentifiers = files->DashesInIdentifiers != 0;
  v.OutputFolder = textOf(files->OutputFolder);
  v.ReferenceAssemblies = textOf(files->ReferenceAssemblies);
  v.VirtualDirectoryName = textOf(files->VirtualDirectoryName);
  v.Manifest = textOf(files->Manifest);
  v.IsFullBuild = files->IsFullBuild != 0;
  v.StrongnameKeyfile = textOf(files->StrongnameKeyfile);
  v.DelaySignOnly = files->DelaySignOnly != 0;
  v.KeyContainerName = textOf(files->KeyContainerName);
  v.SecurityFile = textOf(files->SecurityFile);
  return writeFile(path, Utf16FileBytes(ProjectInfoText(v)));
}

// The translator's build.bat takes the configuration it builds.
std::int32_t ZVGenWriteBuildCall(const char16_t* configuration, ZVIString** out) {
  if (!out)
    return 0;
  *out = nullptr;
  const std::u16string text = textOf(configuration);
  // The comparison is exact and case-sensitive: "Debug" or an empty configuration is refused, and
  // out stays null.
  if (text != u"debug" && text != u"release")
    return 0;
  return ZVCreateString(text.c_str(), out) >= 0 ? 1 : 0;
}
