// The Web Forms settings in the project property stream: keys, order and stored forms.
#include <string>
#include <vector>

#include "HostText.h"
#include "PropertyReader.h"
#include "PropertyVersion.h"
#include "PropertyWriter.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

// A resource entry's stored line is cut to this many characters.
constexpr size_t kResourceLineChars = 519;

// The form in which a path goes into the stream, resolved against folder. Loading goes the other
// way with ZVGenCombinePath. An empty path stays empty text.
std::u16string storedForm(const CZV_String& path, const char16_t* folder) {
  return path.IsEmpty() ? std::u16string() : std::u16string(ZVGenResolvePath(TextOf(path), folder));
}

// Gives one line for each path, empty ones included, so the count and the positions survive a save
// and a load.
std::vector<std::u16string> storedForms(const std::vector<CZV_String>& paths, const char16_t* folder) {
  std::vector<std::u16string> lines;
  for (const CZV_String& path : paths)
    lines.push_back(storedForm(path, folder));
  return lines;
}

// For lists that are not paths, such as the post-build lines: the texts go out as they are,
// without regard to the target folder.
std::vector<std::u16string> texts(const std::vector<CZV_String>& holders) {
  std::vector<std::u16string> lines;
  for (const CZV_String& holder : holders)
    lines.push_back(holder.IsEmpty() ? std::u16string() : std::u16string(TextOf(holder)));
  return lines;
}

VersionProperties versionOf(const WebFormProjectSettings& s) {
  VersionProperties v;
  // This order fixes which index of Texts means which field. takeVersion repeats it, so a change
  // has to be made in both.
  const CZV_String* texts[6] = {&s.ProductName, &s.CompanyName, &s.Description,
                                &s.Copyright, &s.ProductVersionString, &s.FileVersionString};
  for (int i = 0; i < 6; ++i)
    v.Texts[i] = TextOf(*texts[i]);
  for (int i = 0; i < 4; ++i) {
    v.AssemblyVersion[i] = s.AssemblyVersion[i];
    v.ProductVersion[i] = s.ProductVersion[i];
    v.FileVersion[i] = s.FileVersion[i];
  }
  return v;
}

// The reverse of versionOf: copies the six texts and the three four-part version numbers back into
// the settings.
void takeVersion(WebFormProjectSettings& s, const VersionProperties& v) {
  CZV_String* texts[6] = {&s.ProductName, &s.CompanyName, &s.Description,
                          &s.Copyright, &s.ProductVersionString, &s.FileVersionString};
  for (int i = 0; i < 6; ++i)
    texts[i]->AssignCopy(v.Texts[i].c_str());
  for (int i = 0; i < 4; ++i) {
    s.AssemblyVersion[i] = v.AssemblyVersion[i];
    s.ProductVersion[i] = v.ProductVersion[i];
    s.FileVersion[i] = v.FileVersion[i];
  }
}

// The whole stream as text; false when the stream or the host heap fails.
bool readStream(ZVIGeneratorStream* stream, std::u16string& text) {
  std::uint32_t size = 0;
  if (stream->GetSize(&size) < 0)
    return false;
  // Two bytes more than the stream's size, so that an empty stream still asks for a block that is
  // not zero bytes long.
  auto* buffer = static_cast<char*>(ZVMemAlloc(size + 2));
  if (!buffer)
    return false;
  std::uint32_t read = 0;
  bool ok = stream->Read(buffer, size, &read) >= 0;
  // Sizes are in bytes and a character takes two, so the count is halved. An odd last byte is
  // dropped: 7 bytes give 3 characters.
  if (ok)
    text.assign(reinterpret_cast<const char16_t*>(buffer), std::min(read, size) / 2);
  ZVMemFree(buffer);
  return ok;
}

// One list's full paths from its stored forms; an empty line stays an empty entry.
std::vector<CZV_String> fullPaths(const std::vector<std::u16string>& items, const char16_t* folder, bool quoted) {
  std::vector<CZV_String> paths;
  for (const std::u16string& item : items) {
    if (item.empty()) {
      paths.emplace_back();
      continue;
    }
    std::u16string path = ZVGenCombinePath(item.c_str(), folder);
    // Quoting comes last, so that the quotes enclose the whole combined path and not just the
    // stored part.
    paths.push_back(HostText(quoted ? ZVGenQuotePath(path.c_str()) : path.c_str()));
  }
  return paths;
}

}  // namespace

// Writes the number of pairs first, then each pair under its own key. The keys are chosen by the
// project, so the count is what tells where the pairs end.
ZVSTATUS ZVIWebformGeneratorImpl::WriteWebConfigSettings(ZVIGeneratorStream* stream) {
  if (!WritePropertyInt(stream, u"WebConfigSettings", static_cast<std::int32_t>(Settings.ConfigSettings.size())))
    return ZV_FAIL;
  for (const ConfigSetting& pair : Settings.ConfigSettings) {
    std::u16string key = TextOf(pair.Key);
    if (!WritePropertyText(stream, key, TextOf(pair.Value)))
      return ZV_FAIL;
  }
  return ZV_OK;
}

// Writes the settings in the same order in which LoadProperties asks for them; keep both sides in
// step when adding a key. Resource lines are prepared first, because a folder also carries its
// subfolder flag.
ZVSTATUS ZVIWebformGeneratorImpl::SaveProperties(ZVIGeneratorStream* stream) {
  if (!stream)
    return ZV_FAIL;
  WebFormProjectSettings& s = Settings;
  std::vector<std::u16string> resources;
  for (size_t i = 0; i < s.ResourceFiles.size(); ++i) {
    std::u16string line = storedForm(s.ResourceFiles[i], TargetFolder);
    std::u16string path = TextOf(s.ResourceFiles[i]);
    if (!path.empty() && path.back() == u'\\')
      line += i < s.ResourceAddSubfolders.size() && s.ResourceAddSubfolders[i] ? u"*1" : u"*0";
    resources.push_back(line.substr(0, kResourceLineChars));
  }
  // The chain stops at the first write that fails, so the stream may then hold only the leading
  // keys.
  bool ok = WritePropertyText(stream, u"VirtualDirectoryName", TextOf(s.VirtualDirectoryName)) &&
            WritePropertyText(stream, u"TargetName", u"") &&
            WritePropertyText(stream, u"IsFullBuild", s.IsFullBuild == 1 ? u"1" : u"0") &&
            WritePropertyText(stream, u"BuildSetupFile", s.BuildSetupFile == 1 ? u"1" : u"0") &&
            WritePropertyText(stream, u"SetupFileName", storedForm(s.SetupFileName, TargetFolder).c_str()) &&
            WritePropertyText(stream, u"ServerName", TextOf(s.ServerName)) &&
            WritePropertyText(stream, u"InitialCurrentDirectory", TextOf(s.InitialCurrentDirectory)) &&
            WritePropertyText(stream, u"CommandLineParameters", TextOf(s.CommandLineParameters)) &&
            WritePropertyInt(stream, u"WebWindowStyle", s.WebWindowStyle) &&
            WritePropertyBool(stream, u"UseIISDefaultDirectory", s.UseIISDefaultDirectory) &&
            WritePropertyText(stream, u"DeployDestination", TextOf(s.DeployDestination)) &&
            WritePropertyBool(stream, u"RenderFileManagerIcon", s.RenderFileManagerIcon) &&
            WritePropertyBool(stream, u"RenderMailManagerIcon", s.RenderMailManagerIcon) &&
            WritePropertyList(stream, u"ResourceFiles", resources) &&
            WritePropertyList(stream, u"AssemblyFiles", storedForms(s.AssemblyFiles, TargetFolder)) &&
            WritePropertyList(stream, u"ZVLibraryFiles", storedForms(s.ZVLibraryFiles, TargetFolder)) &&
            WritePropertyList(stream, u"JavaScriptFiles", storedForms(s.JavaScriptFiles, TargetFolder)) &&
            WritePropertyList(stream, u"Win32DllFiles", storedForms(s.Win32DllFiles, TargetFolder)) &&
            WritePropertyBool(stream, u"DebugBuild", s.DebugBuild) &&
            WritePropertyBool(stream, u"EnableDebugSymbol", s.EnableDebugSymbol) &&
            WritePropertyList(stream, u"PostBuildCmdLines", texts(s.PostBuildCmdLines)) &&
            WritePropertyList(stream, u"PostBuildRCmdLines", texts(s.PostBuildRCmdLines)) &&
            WriteWebConfigSettings(stream) == ZV_OK && WriteVersionProperties(stream, versionOf(s)) == ZV_OK &&
            WritePropertyText(stream, u"RegistryFilename", storedForm(s.RegistryFilename, TargetFolder).c_str()) &&
            WritePropertyBool(stream, u"SignAssembly", s.SignAssembly) &&
            WritePropertyText(stream, u"StrongnameKeyfile", storedForm(s.StrongnameKeyfile, TargetFolder).c_str()) &&
            WritePropertyBool(stream, u"DelaySignOnly", s.DelaySignOnly) &&
            WritePropertyText(stream, u"KeyContainerName", TextOf(s.KeyContainerName)) &&
            WritePropertyInt(stream, u"SecurityType", s.SecurityType) &&
            WritePropertyInt(stream, u"CustomSecurityCount", static_cast<std::int32_t>(s.CustomSecurity.size()));
  // Each permission takes exactly three lines. ReadSigningKeys relies on this when it checks the
  // count against the lines left.
  for (size_t i = 0; ok && i < s.CustomSecurity.size(); ++i) {
    const CustomPermission& entry = s.CustomSecurity[i];
    ok = WritePropertyText(stream, u"CustomSecurityName", TextOf(entry.Name)) &&
         WritePropertyText(stream, u"CustomSecurityDetail", TextOf(entry.PermissionXml)) &&
         WritePropertyBool(stream, u"CustomSecurityIsDefault", entry.IsDefault);
  }
  if (!ok)
    return ZV_FAIL;
  // A project without a name takes it from the stream, and the copy in the settings is updated
  // along with it.
  if (!ProjectName.GetText() || !ProjectName.GetText()[0]) {
    ReadProjectName(stream);
    s.ProjectNameCopy = ProjectName;
  }
  if (!SaveRunInfo(stream))
    return ZV_FAIL;
  // Cleared only after the run info is written as well, so a failed save leaves the project marked
  // as modified.
  IsModified = 0;
  return ZV_OK;
}

// Keys 2 to 25; false at the first key that does not read, the fields read so far kept.
bool ZVIWebformGeneratorImpl::ReadSettingsKeys(PropertyReader& r) {
  WebFormProjectSettings& s = Settings;
  std::u16string text;
  std::vector<std::u16string> items;
  auto readText = [&](const char16_t* key, CZV_String& field) {
    if (!r.Text(key, text))
      return false;
    field = HostText(text.c_str());
    return !field.IsEmpty();
  };
  // Only the exact text "1" sets the flag, and any other text clears it. It fails only when the
  // key cannot be read.
  auto readFlagText = [&](const char16_t* key, std::int32_t& field) {
    if (!r.Text(key, text))
      return false;
    field = text == u"1" ? 1 : 0;
    return true;
  };
  // The field is replaced after the list has been read, so a failed read leaves its old paths in
  // place.
  auto readPaths = [&](const char16_t* key, std::vector<CZV_String>& field, bool quoted) {
    if (!r.List(key, items))
      return false;
    field = fullPaths(items, TargetFolder, quoted);
    return true;
  };
  if (!readText(u"TargetName", s.TargetName) || !readFlagText(u"IsFullBuild", s.IsFullBuild) ||
      !readFlagText(u"BuildSetupFile", s.BuildSetupFile) || !r.Text(u"SetupFileName", text))
    return false;
  // An empty line means that there is no setup file, so it is not combined with the folder.
  s.SetupFileName = HostText(text.empty() ? u"" : ZVGenCombinePath(text.c_str(), TargetFolder));
  if (!readText(u"ServerName", s.ServerName) || !r.Text(u"InitialCurrentDirectory", text) ||
      !readText(u"CommandLineParameters", s.CommandLineParameters) || !r.Text(u"WebWindowStyle", text) ||
      !PropertyReader::ParseInt(text, s.WebWindowStyle) || !r.Bool(u"UseIISDefaultDirectory", s.UseIISDefaultDirectory) ||
      !readText(u"DeployDestination", s.DeployDestination) || !r.Bool(u"RenderFileManagerIcon", s.RenderFileManagerIcon) ||
      !r.Bool(u"RenderMailManagerIcon", s.RenderMailManagerIcon) || !r.List(u"ResourceFiles", items))
    return false;
  // Cleared only once the new list has been read. The loop below then adds one element to each of
  // three vectors for every item.
  s.ClearResourceFiles();
  for (std::u16string item : items) {
    // A line without a star counts as including subfolders.
    std::int32_t subfolders = 1;
    size_t star = item.find(u'*');
    if (star != std::u16string::npos) {
      // For img\*0 the star is at index 4 and the character after it is 0, so subfolders becomes 0
      // and the item is cut back to img\. A star followed by anything else, or by nothing, gives
      // 1. File names cannot contain a star, so it is free to serve as the marker.
      subfolders = star + 1 < item.size() && item[star + 1] == u'0' ? 0 : 1;
      item.resize(star);
    }
    ZVTrimString(item.data(), 1);
    // The trimming works on the raw characters, so the string object has to be told its new
    // length, up to the first NUL.
    item.resize(std::char_traits<char16_t>::length(item.c_str()));
    // An empty item stands for the target folder itself.
    s.ResourceFiles.push_back(HostText(item.empty() ? TargetFolder : ZVGenCombinePath(item.c_str(), TargetFolder)));
    s.ResourceTargetPaths.emplace_back();
    // Files, target paths and flags belong together by index, so none of the three may be skipped
    // for an item; SaveProperties pairs file and flag this way.
    s.ResourceAddSubfolders.push_back(subfolders);
  }
  // Only the ZVLibraryFiles paths are quoted; the other three lists stay plain.
  if (!readPaths(u"AssemblyFiles", s.AssemblyFiles, false) || !readPaths(u"ZVLibraryFiles", s.ZVLibraryFiles, true) ||
      !readPaths(u"JavaScriptFiles", s.JavaScriptFiles, false) || !readPaths(u"Win32DllFiles", s.Win32DllFiles, false) ||
      !r.Bool(u"DebugBuild", s.DebugBuild) || !r.Bool(u"EnableDebugSymbol", s.EnableDebugSymbol))
    return false;
  // Both lists are read alike, Debug first as in the stream. The address of the list picks the
  // key.
  for (auto* list : {&s.PostBuildCmdLines, &s.PostBuildRCmdLines}) {
    if (!r.List(list == &s.PostBuildCmdLines ? u"PostBuildCmdLines" : u"PostBuildRCmdLines", items))
      return false;
    list->clear();
    for (const std::u16string& item : items)
      list->push_back(item.empty() ? CZV_String() : CZV_String(item.c_str()));
  }
  // Starts from the present values, so a version field that is not read keeps what it had.
  // takeVersion runs even after a failed version read and thus keeps the part that succeeded.
  VersionProperties version = versionOf(s);
  bool versionRead = false;
  if (s.ReadWebConfigSettings(r) == ZV_OK) {
    versionRead = ReadVersionProperties(r, version) == ZV_OK;
    takeVersion(s, version);
  }
  // The version counts as unread too when the web config pairs before it failed.
  if (!versionRead || !r.Text(u"RegistryFilename", text))
    return false;
  s.RegistryFilename.AssignCopy(text.empty() ? u"" : ZVGenCombinePath(text.c_str(), TargetFolder));
  return true;
}

// Keys 26 to 32: each field takes its default first and is read only while every read of this
// load has succeeded.
bool ZVIWebformGeneratorImpl::ReadSigningKeys(PropertyReader& r, bool ok) {
  WebFormProjectSettings& s = Settings;
  std::u16string text;
  std::int32_t number = 0;
  s.SignAssembly = 0;
  ok = ok && r.Bool(u"SignAssembly", s.SignAssembly);
  s.StrongnameKeyfile.AssignCopy(u"");
  // The assignment inside the condition is intended: a failed read clears ok, which stops all
  // later reads while the later defaults are still set.
  if (ok && (ok = r.Text(u"StrongnameKeyfile", text)))
    s.StrongnameKeyfile.AssignCopy(text.empty() ? u"" : ZVGenCombinePath(text.c_str(), TargetFolder));
  s.DelaySignOnly = 0;
  ok = ok && r.Bool(u"DelaySignOnly", s.DelaySignOnly);
  s.KeyContainerName.AssignCopy(u"");
  if (ok && (ok = r.Text(u"KeyContainerName", text)))
    s.KeyContainerName.AssignCopy(text.c_str());
  s.SecurityType = 0;
  // Any number other than 1 is taken as 0.
  if (ok && (ok = r.Int(u"SecurityType", number)))
    s.SecurityType = number == 1 ? 1 : 0;
  s.CustomSecurity.clear();
  number = 0;
  ok = ok && r.Int(u"CustomSecurityCount", number);
  // Each entry takes three lines: a count beyond what the stream holds is not believed.
  size_t linesLeft = 0;
  for (char16_t c : r.Rest())
    linesLeft += c == u'\n';
  // With a count of 5 and 7 lines left, 7 / 3 allows 2 entries: ok becomes false and number
  // becomes 2. This keeps a damaged count from filling memory with entries.
  if (number > 0 && static_cast<size_t>(number) > linesLeft / 3) {
    ok = false;
    number = static_cast<std::int32_t>(linesLeft / 3);
  }
  // A failed read does not end the loop; the remaining entries are added with empty texts. A
  // negative count adds none.
  for (std::int32_t i = 0; i < number; ++i) {
    CustomPermission entry;
    entry.Name.AssignCopy(u"");
    entry.PermissionXml.AssignCopy(u"");
    if (ok && (ok = r.Text(u"CustomSecurityName", text)))
      entry.Name.AssignCopy(text.c_str());
    if (ok && (ok = r.Text(u"CustomSecurityDetail", text)))
      entry.PermissionXml.AssignCopy(text.c_str());
    ok = ok && r.Bool(u"CustomSecurityIsDefault", entry.IsDefault);
    s.CustomSecurity.push_back(entry);
  }
  return ok;
}

// Target info is initialised before anything can fail. The text is then read in one piece and
// taken apart key by key, while the project name and run info are read from the stream itself.
ZVSTATUS ZVIWebformGeneratorImpl::LoadProperties(ZVIGeneratorStream* stream) {
  InitTargetInfo();
  std::u16string text;
  if (!stream || !readStream(stream, text))
    return ZV_FAIL;
  PropertyReader r(text);
  std::u16string value;
  // A missing directory name keeps the old value and does not count as a failure.
  if (r.Text(u"VirtualDirectoryName", value))
    Settings.VirtualDirectoryName = HostText(value.c_str());
  ReadProjectName(stream);
  Settings.ProjectNameCopy = ProjectName;
  bool ok = ReadSettingsKeys(r);
  // Called even when the earlier keys failed, because it also sets the defaults of the signing and
  // security fields.
  ok = ReadSigningKeys(r, ok);
  ResetRunInfo();
  LoadRunInfo(stream);
  ZVSTATUS result = ok ? ZV_OK : ZV_FAIL;
  // When there is a property sheet, the status of reopening the window replaces that of the load.
  if (PropertySheet)
    result = OpenPropertyWindow();
  LoadDeployedInfo();
  return result;
}
