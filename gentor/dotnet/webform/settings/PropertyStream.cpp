// The Web Forms settings in the project property stream: keys, order and stored forms.
#include <string>
#include <utility>
#include <vector>

#include "HostText.h"
#include "PropertyKeyTable.h"
#include "PropertyReader.h"
#include "PropertyVersion.h"
#include "PropertyWriter.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/barrier.h"
#include "zv/format.h"

namespace {

// A resource entry's stored line is cut to this many characters.
constexpr size_t kResourceLineChars = 519;
// A size the host heap could never hold whole (with the terminator added) is refused.
constexpr std::uint32_t kMaxStreamBytes = 0x7FFFFFF0;

// An empty path stays empty instead of being resolved against the folder. The setters keep the
// same rule in the other direction, so "no path" survives a save and a load.
std::u16string storedForm(const CZV_String& path, const char16_t* folder) {
  return path.IsEmpty() ? std::u16string() : std::u16string(ZVGenResolvePath(TextOf(path), folder));
}

// Writes one line for each entry, empty ones included, so that positions in the list are kept.
std::vector<std::u16string> storedForms(const std::vector<CZV_String>& paths, const char16_t* folder) {
  std::vector<std::u16string> lines;
  for (const CZV_String& path : paths)
    lines.push_back(storedForm(path, folder));
  return lines;
}

// For lists that hold commands and not paths: the texts are stored as they are, without regard to
// the target folder.
std::vector<std::u16string> texts(const std::vector<CZV_String>& holders) {
  std::vector<std::u16string> lines;
  for (const CZV_String& holder : holders)
    lines.push_back(holder.IsEmpty() ? std::u16string() : std::u16string(TextOf(holder)));
  return lines;
}

// The order of the six texts has to be the same here and in takeVersion. A change on one side
// alone would load a text into the wrong field, such as the company into the product name.
VersionProperties versionOf(const WebFormProjectSettings& s) {
  VersionProperties v;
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

// The counterpart of versionOf: overwrites every version field, so v has to hold a value for each,
// as it does when it started from versionOf.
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
  // The limit is tested before the allocation so that size + 2 cannot wrap: 0xFFFFFFFF + 2 would
  // ask for 1 byte in 32 bits.
  if (stream->GetSize(&size) < 0 || size > kMaxStreamBytes)
    return false;
  // Frees the block on every way out, also when text.assign below throws.
  struct HostBlock {
    char* bytes;
    ~HostBlock() { ZVMemFree(bytes); }
  } buffer{static_cast<char*>(ZVMemAlloc(size + 2))};
  if (!buffer.bytes)
    return false;
  std::uint32_t read = 0;
  if (stream->Read(buffer.bytes, size, &read) < 0)
    return false;
  // Takes the smaller of the two sizes, so a short read brings in no unwritten bytes. Halving
  // turns bytes into UTF-16 units and drops an odd last byte: 7 bytes give 3 characters.
  text.assign(reinterpret_cast<const char16_t*>(buffer.bytes), std::min(read, size) / 2);
  return true;
}

// One list's full paths from its stored forms; an empty line stays an empty entry.
std::vector<CZV_String> fullPaths(const std::vector<std::u16string>& items, const char16_t* folder, bool quoted) {
  std::vector<CZV_String> paths;
  for (const std::u16string& item : items) {
    if (item.empty()) {
      paths.emplace_back();
      continue;
    }
    // Combined first and quoted afterwards, so that the quoting is applied to the full path.
    std::u16string path = ZVGenCombinePath(item.c_str(), folder);
    paths.push_back(HostText(quoted ? ZVGenQuotePath(path.c_str()) : path.c_str()));
  }
  return paths;
}

using Generator = ZVIWebformGeneratorImpl;
using Settings = WebFormProjectSettings;
using Key = PropertyKey<Generator>;

// --- accessors of the plain rows ------------------------------------------------------------

template <CZV_String Settings::*Field>
void getText(const Generator& g, PropertyValue& v) {
  // Field is a template argument, so every row of the key table gets a plain function of its own
  // and needs no state beyond the generator.
  v.Text = TextOf(g.Settings.*Field);
}

// A text read becomes a new host string; one that cannot be made counts as a failed read.
template <CZV_String Settings::*Field>
bool setText(Generator& g, PropertyValue& v) {
  // The field has already been replaced when the check below answers false; the old text is not
  // put back here.
  g.Settings.*Field = HostText(v.Text.c_str());
  return !(g.Settings.*Field).IsEmpty();
}

// Unlike setText this does not look at the result and answers true in any case. ReadSettings
// compares the count of failed string makes, which does not depend on a setter's answer.
template <CZV_String Settings::*Field>
bool assignText(Generator& g, PropertyValue& v) {
  (g.Settings.*Field).AssignCopy(v.Text.c_str());
  return true;
}

template <CZV_String Settings::*Field>
void resetText(Generator& g) {
  (g.Settings.*Field).AssignCopy(u"");
}

// A path stored in the form that the target folder turns back into the same path.
template <CZV_String Settings::*Field>
void getStoredPath(const Generator& g, PropertyValue& v) {
  // Pairs with assignStoredPath or setHostStoredPath, which combine with the same TargetFolder;
  // that folder has to be set before either direction runs.
  v.Text = storedForm(g.Settings.*Field, g.TargetFolder);
}

// An empty text clears the path. Without that test it would be combined with the target folder
// like any other text.
template <CZV_String Settings::*Field>
bool assignStoredPath(Generator& g, PropertyValue& v) {
  (g.Settings.*Field).AssignCopy(v.Text.empty() ? u"" : ZVGenCombinePath(v.Text.c_str(), g.TargetFolder));
  return true;
}

// SetupFileName keeps an interface-kind string, as the property pages make it.
template <CZV_String Settings::*Field>
bool setHostStoredPath(Generator& g, PropertyValue& v) {
  g.Settings.*Field = HostText(v.Text.empty() ? u"" : ZVGenCombinePath(v.Text.c_str(), g.TargetFolder));
  return true;
}

template <std::int32_t Settings::*Field>
void getNumber(const Generator& g, PropertyValue& v) {
  v.Number = g.Settings.*Field;
}

template <std::int32_t Settings::*Field>
bool setNumber(Generator& g, PropertyValue& v) {
  // The number is stored as read, with no range check; a row that needs one has its own setter, as
  // setSecurityType is.
  g.Settings.*Field = v.Number;
  return true;
}

template <std::int32_t Settings::*Field>
void resetNumber(Generator& g) {
  g.Settings.*Field = 0;
}

// A flag stored as the text "1" or "0".
template <std::int32_t Settings::*Field>
void getFlagText(const Generator& g, PropertyValue& v) {
  // A value other than 1 is written as "0", so a 2 in the setting comes back as 0.
  v.Text = g.Settings.*Field == 1 ? u"1" : u"0";
}

template <std::int32_t Settings::*Field>
bool setFlagText(Generator& g, PropertyValue& v) {
  // Texts other than "1", the empty one included, count as 0 and do not fail the read.
  g.Settings.*Field = v.Text == u"1" ? 1 : 0;
  return true;
}

template <std::vector<CZV_String> Settings::*Field>
void getStoredPaths(const Generator& g, PropertyValue& v) {
  v.Lines = storedForms(g.Settings.*Field, g.TargetFolder);
}

template <std::vector<CZV_String> Settings::*Field, bool Quoted>
bool setFullPaths(Generator& g, PropertyValue& v) {
  // Replaces the whole list, so entries from before the load do not remain. Quoted is true for the
  // ZVLibraryFiles row and false for the other path lists.
  g.Settings.*Field = fullPaths(v.Lines, g.TargetFolder, Quoted);
  return true;
}

template <std::vector<CZV_String> Settings::*Field>
void getCommands(const Generator& g, PropertyValue& v) {
  v.Lines = texts(g.Settings.*Field);
}

// An entry the list ended early on stays an empty holder.
template <std::vector<CZV_String> Settings::*Field>
bool setCommands(Generator& g, PropertyValue& v) {
  std::vector<CZV_String>& list = g.Settings.*Field;
  // Cleared first because the loop appends; a second load would otherwise double the commands.
  list.clear();
  for (const std::u16string& item : v.Lines)
    list.push_back(item.empty() ? CZV_String() : CZV_String(item.c_str()));
  return true;
}

// --- the rows with a conversion of their own --------------------------------------------------

void getEmptyText(const Generator&, PropertyValue&) {}

// Answers true so that the row counts as read although its text is not kept.
// InitialCurrentDirectory uses it: the key is written from the setting, but a load leaves the
// setting alone.
bool dropText(Generator&, PropertyValue&) { return true; }

void getWindowStyle(const Generator& g, PropertyValue& v) { v.Text = zv::format(u"%d", g.Settings.WebWindowStyle); }

bool setWindowStyle(Generator& g, PropertyValue& v) {
  // The style is stored as decimal text and not as a number row, so a text that ParseInt refuses
  // makes the row fail.
  return PropertyReader::ParseInt(v.Text, g.Settings.WebWindowStyle);
}

bool setSecurityType(Generator& g, PropertyValue& v) {
  // Numbers other than 1 become 0, so a stored 5 loads as 0.
  g.Settings.SecurityType = v.Number == 1 ? 1 : 0;
  return true;
}

// A folder entry carries "*1" or "*0": whether its subfolders come with it.
void getResources(const Generator& g, PropertyValue& v) {
  const Settings& s = g.Settings;
  for (size_t i = 0; i < s.ResourceFiles.size(); ++i) {
    std::u16string line = storedForm(s.ResourceFiles[i], g.TargetFolder);
    std::u16string path = TextOf(s.ResourceFiles[i]);
    // The original path decides whether the entry is a folder, by its closing backslash, and not
    // the stored form. An index beyond the end of ResourceAddSubfolders counts as "*0".
    if (!path.empty() && path.back() == u'\\')
      line += i < s.ResourceAddSubfolders.size() && s.ResourceAddSubfolders[i] ? u"*1" : u"*0";
    v.Lines.push_back(line.substr(0, kResourceLineChars));
  }
}

bool setResources(Generator& g, PropertyValue& v) {
  Settings& s = g.Settings;
  // ResourceFiles, ResourceTargetPaths and ResourceAddSubfolders are parallel lists, joined by
  // index. They are rebuilt together, and each turn of the loop adds one element to all three.
  s.ClearResourceFiles();
  // A copy of the line, because it is cut and trimmed in place below.
  for (std::u16string item : v.Lines) {
    std::int32_t subfolders = 1;
    size_t star = item.find(u'*');
    if (star != std::u16string::npos) {
      // For "img\*0" star is 4, the character after it is "0" and the path becomes "img\". A line
      // without a star, or one that ends with it, means 1: subfolders included.
      subfolders = star + 1 < item.size() && item[star + 1] == u'0' ? 0 : 1;
      item.resize(star);
    }
    ZVTrimString(item.data(), 1);
    // The trimming works on the raw buffer and cannot change the string's size, so the length is
    // measured again up to the null.
    item.resize(std::char_traits<char16_t>::length(item.c_str()));
    // A line with nothing left after trimming stands for the target folder itself.
    s.ResourceFiles.push_back(HostText(item.empty() ? g.TargetFolder : ZVGenCombinePath(item.c_str(), g.TargetFolder)));
    s.ResourceTargetPaths.emplace_back();
    s.ResourceAddSubfolders.push_back(subfolders);
  }
  return true;
}

// --- the named steps --------------------------------------------------------------------------

bool writeConfigSettings(const Generator& g, ZVIGeneratorStream* stream) {
  // The table's steps answer a bool, so these wrappers count ZV_OK alone as success. The writer is
  // a method of the generator, the reader one of its settings.
  return g.WriteWebConfigSettings(stream) == ZV_OK;
}

bool readConfigSettings(Generator& g, PropertyReader& reader) { return g.Settings.ReadWebConfigSettings(reader) == ZV_OK; }

bool writeVersion(const Generator& g, ZVIGeneratorStream* stream) {
  return WriteVersionProperties(stream, versionOf(g.Settings)) == ZV_OK;
}

// The values read before a key that does not match stay assigned.
bool readVersion(Generator& g, PropertyReader& reader) {
  // Starts from the present settings, so a value that the stream does not deliver goes back
  // unchanged through takeVersion.
  VersionProperties version = versionOf(g.Settings);
  bool read = ReadVersionProperties(reader, version) == ZV_OK;
  takeVersion(g.Settings, version);
  return read;
}

// The count, then three keys per entry.
bool writeCustomSecurity(const Generator& g, ZVIGeneratorStream* stream) {
  const std::vector<CustomPermission>& entries = g.Settings.CustomSecurity;
  // The count has to come first: readCustomSecurity needs it to know how many groups of name,
  // detail and default flag follow. A change to the keys or their order has to be made in both
  // functions.
  if (!WritePropertyInt(stream, u"CustomSecurityCount", static_cast<std::int32_t>(entries.size())))
    return false;
  for (const CustomPermission& entry : entries)
    if (!WritePropertyText(stream, u"CustomSecurityName", TextOf(entry.Name)) ||
        !WritePropertyText(stream, u"CustomSecurityDetail", TextOf(entry.PermissionXml)) ||
        !WritePropertyBool(stream, u"CustomSecurityIsDefault", entry.IsDefault))
      return false;
  return true;
}

// The row's default is an empty list, as if the stream had held a count of 0.
void resetCustomSecurity(Generator& g) { g.Settings.CustomSecurity.clear(); }

// Every entry of the count is made, each with its defaults; entries are read while every read
// succeeds. A count beyond what the stream holds (three lines an entry) is not believed.
bool readCustomSecurity(Generator& g, PropertyReader& r) {
  std::int32_t number = 0;
  if (!r.Int(u"CustomSecurityCount", number))
    return false;
  bool ok = true;
  size_t linesLeft = 0;
  // Rest is the text after the count, so its line ends limit how many entries can still follow.
  for (char16_t c : r.Rest())
    linesLeft += c == u'\n';
  // With 7 line ends left, a count of 5 is cut to 7 / 3 = 2. As ok is already false then, the loop
  // makes 2 entries but reads neither. A negative count skips this test and makes no entries.
  if (number > 0 && static_cast<size_t>(number) > linesLeft / 3) {
    ok = false;
    number = static_cast<std::int32_t>(linesLeft / 3);
  }
  std::u16string text;
  for (std::int32_t i = 0; i < number; ++i) {
    CustomPermission entry;
    entry.Name.AssignCopy(u"");
    entry.PermissionXml.AssignCopy(u"");
    // The assignment inside the condition keeps the outcome in ok. After the first failure no
    // further read is tried, and the entries still to come keep their empty texts.
    if (ok && (ok = r.Text(u"CustomSecurityName", text)))
      entry.Name.AssignCopy(text.c_str());
    if (ok && (ok = r.Text(u"CustomSecurityDetail", text)))
      entry.PermissionXml.AssignCopy(text.c_str());
    ok = ok && r.Bool(u"CustomSecurityIsDefault", entry.IsDefault);
    // Added even when its reads failed, so the list reaches the accepted count.
    g.Settings.CustomSecurity.push_back(entry);
  }
  return ok;
}

// The Web Forms keys in stream order. VirtualDirectoryName may be missing at the front; the
// signing and security rows take their defaults whenever a row before them did not read.
const Key kWebFormKeys[] = {
    {u"VirtualDirectoryName", PropertyKind::Text, getText<&Settings::VirtualDirectoryName>,
     setText<&Settings::VirtualDirectoryName>, nullptr, nullptr, nullptr, true},
    {u"TargetName", PropertyKind::Text, getEmptyText, setText<&Settings::TargetName>},
    {u"IsFullBuild", PropertyKind::Text, getFlagText<&Settings::IsFullBuild>, setFlagText<&Settings::IsFullBuild>},
    {u"BuildSetupFile", PropertyKind::Text, getFlagText<&Settings::BuildSetupFile>,
     setFlagText<&Settings::BuildSetupFile>},
    {u"SetupFileName", PropertyKind::Text, getStoredPath<&Settings::SetupFileName>, setHostStoredPath<&Settings::SetupFileName>},
    {u"ServerName", PropertyKind::Text, getText<&Settings::ServerName>, setText<&Settings::ServerName>},
    {u"InitialCurrentDirectory", PropertyKind::Text, getText<&Settings::InitialCurrentDirectory>, dropText},
    {u"CommandLineParameters", PropertyKind::Text, getText<&Settings::CommandLineParameters>,
     setText<&Settings::CommandLineParameters>},
    {u"WebWindowStyle", PropertyKind::Text, getWindowStyle, setWindowStyle},
    {u"UseIISDefaultDirectory", PropertyKind::Bool, getNumber<&Settings::UseIISDefaultDirectory>,
     setNumber<&Settings::UseIISDefaultDirectory>},
    {u"DeployDestination", PropertyKind::Text, getText<&Settings::DeployDestination>,
     setText<&Settings::DeployDestination>},
    {u"RenderFileManagerIcon", PropertyKind::Bool, getNumber<&Settings::RenderFileManagerIcon>,
     setNumber<&Settings::RenderFileManagerIcon>},
    {u"RenderMailManagerIcon", PropertyKind::Bool, getNumber<&Settings::RenderMailManagerIcon>,
     setNumber<&Settings::RenderMailManagerIcon>},
    {u"ResourceFiles", PropertyKind::List, getResources, setResources},
    {u"AssemblyFiles", PropertyKind::List, getStoredPaths<&Settings::AssemblyFiles>,
     setFullPaths<&Settings::AssemblyFiles, false>},
    {u"ZVLibraryFiles", PropertyKind::List, getStoredPaths<&Settings::ZVLibraryFiles>,
     setFullPaths<&Settings::ZVLibraryFiles, true>},
    {u"JavaScriptFiles", PropertyKind::List, getStoredPaths<&Settings::JavaScriptFiles>,
     setFullPaths<&Settings::JavaScriptFiles, false>},
    {u"Win32DllFiles", PropertyKind::List, getStoredPaths<&Settings::Win32DllFiles>,
     setFullPaths<&Settings::Win32DllFiles, false>},
    {u"DebugBuild", PropertyKind::Bool, getNumber<&Settings::DebugBuild>, setNumber<&Settings::DebugBuild>},
    {u"EnableDebugSymbol", PropertyKind::Bool, getNumber<&Settings::EnableDebugSymbol>,
     setNumber<&Settings::EnableDebugSymbol>},
    {u"PostBuildCmdLines", PropertyKind::List, getCommands<&Settings::PostBuildCmdLines>,
     setCommands<&Settings::PostBuildCmdLines>},
    {u"PostBuildRCmdLines", PropertyKind::List, getCommands<&Settings::PostBuildRCmdLines>,
     setCommands<&Settings::PostBuildRCmdLines>},
    {u"WebConfigSettings", PropertyKind::Step, nullptr, nullptr, nullptr, writeConfigSettings, readConfigSettings},
    {u"ProductName", PropertyKind::Step, nullptr, nullptr, nullptr, writeVersion, readVersion},
    {u"RegistryFilename", PropertyKind::Text, getStoredPath<&Settings::RegistryFilename>,
     assignStoredPath<&Settings::RegistryFilename>},
    {u"SignAssembly", PropertyKind::Bool, getNumber<&Settings::SignAssembly>, setNumber<&Settings::SignAssembly>,
     resetNumber<&Settings::SignAssembly>},
    {u"StrongnameKeyfile", PropertyKind::Text, getStoredPath<&Settings::StrongnameKeyfile>,
     assignStoredPath<&Settings::StrongnameKeyfile>, resetText<&Settings::StrongnameKeyfile>},
    {u"DelaySignOnly", PropertyKind::Bool, getNumber<&Settings::DelaySignOnly>, setNumber<&Settings::DelaySignOnly>,
     resetNumber<&Settings::DelaySignOnly>},
    {u"KeyContainerName", PropertyKind::Text, getText<&Settings::KeyContainerName>,
     assignText<&Settings::KeyContainerName>, resetText<&Settings::KeyContainerName>},
    {u"SecurityType", PropertyKind::Int, getNumber<&Settings::SecurityType>, setSecurityType,
     resetNumber<&Settings::SecurityType>},
    {u"CustomSecurityCount", PropertyKind::Step, nullptr, nullptr, resetCustomSecurity, writeCustomSecurity,
     readCustomSecurity},
};

}  // namespace

// Writes the number of pairs under "WebConfigSettings" and then each pair under its own key. Those
// keys are data and not fixed names, so the count is what tells where the pairs end. A failure
// part way leaves what was written before it in the stream.
ZVSTATUS ZVIWebformGeneratorImpl::WriteWebConfigSettings(ZVIGeneratorStream* stream) const {
  if (!WritePropertyInt(stream, u"WebConfigSettings", static_cast<std::int32_t>(Settings.ConfigSettings.size())))
    return ZV_FAIL;
  for (const ConfigSetting& pair : Settings.ConfigSettings) {
    std::u16string key = TextOf(pair.Key);
    if (!WritePropertyText(stream, key, TextOf(pair.Value)))
      return ZV_FAIL;
  }
  return ZV_OK;
}

// The work is done in WriteSettings; the barrier stands between it and the host, with ZV_FAIL as
// the answer for a call that does not finish.
ZVSTATUS ZVIWebformGeneratorImpl::SaveProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return WriteSettings(stream); });
}

// ReadSettings rethrows after it has put the settings back, so exceptions do arrive at this
// barrier.
ZVSTATUS ZVIWebformGeneratorImpl::LoadProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return ReadSettings(stream); });
}

ZVSTATUS ZVIWebformGeneratorImpl::WriteSettings(ZVIGeneratorStream* stream) {
  // The rows go out in the order of the table, which is also the order ReadPropertyKeys is given.
  // A row that is moved changes the stored format.
  if (!stream || !WritePropertyKeys(stream, *this, kWebFormKeys))
    return ZV_FAIL;
  if (!ProjectName.GetText() || !ProjectName.GetText()[0]) {
    ReadProjectName(stream);
    Settings.ProjectNameCopy = ProjectName;
  }
  if (!SaveRunInfo(stream))
    return ZV_FAIL;
  // Cleared last: a save that failed on the keys or the run information has returned before this
  // and leaves the project marked as modified.
  IsModified = 0;
  return ZV_OK;
}

ZVSTATUS ZVIWebformGeneratorImpl::ReadSettings(ZVIGeneratorStream* stream) {
  // Runs before the stream is tested, so the target information is set up even when the load then
  // fails.
  InitTargetInfo();
  std::u16string text;
  // Takes the settings from one text in memory. The project name and the run information are read
  // from the stream itself, by calls of their own.
  if (!stream || !readStream(stream, text))
    return ZV_FAIL;
  ReadProjectName(stream);
  // Set before the copy below is made, so putting the old settings back does not undo the new
  // project name.
  Settings.ProjectNameCopy = ProjectName;
  // The settings are read whole or not at all: a text that could not be made, or memory that
  // ran out on the way, leaves the settings as they were.
  WebFormProjectSettings before(Settings);
  // Noted before the first row is read. A changed count afterwards shows that some string could
  // not be made, even where the setter answered true, as assignText does.
  const std::uint32_t failures = CZV_String::FailedMakes();
  bool ok = false;
  try {
    PropertyReader reader(text);
    ok = ReadPropertyKeys(reader, *this, kWebFormKeys);
  } catch (...) {
    // The partly read settings move into before and are destroyed with it, and the old ones return
    // without a new copy, which might need the memory that has just run out.
    std::swap(Settings, before);
    throw;
  }
  // Restoring depends on this count, not on ok. When a key merely does not match, the rows read up
  // to there stay in place.
  if (CZV_String::FailedMakes() != failures) {
    std::swap(Settings, before);
    return ZV_FAIL;
  }
  // Reached once the settings are kept. The run information is reset first, so that values from an
  // earlier project do not remain where the stream has none.
  ResetRunInfo();
  LoadRunInfo(stream);
  ZVSTATUS result = ok ? ZV_OK : ZV_FAIL;
  if (PropertySheet)
    result = OpenPropertyWindow();
  // The record of the last deployment, when its file exists.
  LoadDeployedInfo();
  return result;
}
