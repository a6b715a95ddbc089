/*
 * Writes the deployment record as XML and reads it back, with helpers for its path, for library
 * lists and for comparing times. WriteDeployedInfoText sends a DeploymentSnapshot through a Writer
 * that appends to one string, so the order of calls is the order of elements. ReadDeployedInfoText
 * parses the bytes to a tree and gives each child of the root to the reader of its section, which
 * fills a WebFormDeployedInfo by element name. The two sides share nothing but those names, so
 * renaming an element means changing both.
 */
#include "WebFormDeployedInfo.h"

#include "PropertyReader.h"
#include "RecordXml.h"
#include "TextCompare.h"
#include "zv/format.h"

namespace {

// --- writing --------------------------------------------------------------------------------

class Writer {
public:
  // Without arguments, Text returns a copy of all that was written so far; the overload with a
  // name writes an element.
  std::string Text() const { return out_; }
  // Names go out unescaped, so they must be plain XML names. The caller pairs Open and Close with
  // the same name and depth.
  void Open(const char* name, int depth) { out_ += indent(depth) + "<" + name + ">\r\n"; }
  void Close(const char* name, int depth) { out_ += indent(depth) + "</" + name + ">\r\n"; }
  void Empty(const char* name, int depth) { out_ += indent(depth) + "<" + name + "/>\r\n"; }
  // Tags and text share one line because space inside the element would be read back as part of
  // the value.
  void Text(const char* name, std::u16string_view text, int depth) {
    out_ += indent(depth) + "<" + name + ">" + RecordEscape(text) + "</" + name + ">\r\n";
  }
  void Bool(const char* name, bool flag, int depth) { Text(name, flag ? u"true" : u"false", depth); }
  // Writes six children, the least readTime accepts. Numbers are not padded: May is "5".
  void Time(const char* name, const RecordTime& t, int depth) {
    Open(name, depth);
    const std::pair<const char*, int> fields[] = {{"Year", t.Year}, {"Month", t.Month},   {"Day", t.Day},
                                                  {"Hour", t.Hour}, {"Minute", t.Minute}, {"Second", t.Second}};
    for (const auto& [field, value] : fields)
      Text(field, zv::format(u"%d", value), depth + 1);
    Close(name, depth);
  }
  void File(const char* name, const DeployedFile& file, int depth) {
    Open(name, depth);
    Text("FileName", file.FileName, depth + 1);
    Time("ModifyTime", file.ModifyTime, depth + 1);
    Close(name, depth);
  }
  void FileList(const char* name, const DeployedFileList& files) {
    // An empty list still gets its element, as a closed tag. readFileList sees no children there
    // and leaves its list alone.
    if (files.empty())
      return Empty(name, 1);
    Open(name, 1);
    for (const DeployedFile& file : files)
      File("FileType", file, 2);
    Close(name, 1);
  }
  // Appends as given; the caller escapes whatever values it puts in.
  void Raw(const std::string& text) { out_ += text; }

private:
  // Two spaces a level, so depth 2 gives the four spaces that the Configuration items spell out by
  // hand.
  static std::string indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }
  std::string out_;
};

// --- reading --------------------------------------------------------------------------------

// The value of the element's first child when that is a text node, else the empty text.
std::u16string textOf(const RecordXmlNode& element) {
  // Looking at the first child is enough for a plain value, as the parser joins an unbroken run of
  // text into one node.
  return !element.Children.empty() && element.Children.front().IsText ? element.Children.front().Value
                                                                       : std::u16string();
}

// Anything but "true" in some mix of case gives 0, "1" and an empty element included.
std::int32_t boolOf(const RecordXmlNode& element) { return EqualIgnoringCase(textOf(element), u"true") ? 1 : 0; }

std::int32_t intOf(const RecordXmlNode& element) {
  std::int32_t value = 0;
  // Text that ParseInt refuses counts as 0, so a damaged number does not fail the read.
  return PropertyReader::ParseInt(textOf(element), value) ? value : 0;
}

bool named(const RecordXmlNode& node, std::u16string_view name) {
  return !node.IsText && EqualIgnoringCase(node.Name, name);
}

// Fewer than six children leave the time as it was.
void readTime(const RecordXmlNode& element, RecordTime& time) {
  if (element.Children.size() < 6)
    return;
  // Cleared first, so a field whose element is missing reads as 0 and not as part of an older
  // time.
  time = RecordTime{};
  const std::pair<const char16_t*, std::uint16_t*> fields[] = {{u"Year", &time.Year},     {u"Month", &time.Month},
                                                               {u"Day", &time.Day},       {u"Hour", &time.Hour},
                                                               {u"Minute", &time.Minute}, {u"Second", &time.Second}};
  for (const RecordXmlNode& child : element.Children)
    for (const auto& [name, field] : fields)
      if (named(child, name))
        *field = static_cast<std::uint16_t>(intOf(child));
}

// True when exactly two children were FileName or ModifyTime.
bool readFileItem(const RecordXmlNode& element, std::u16string& fileName, RecordTime& time) {
  // Too few children leave both outputs untouched. Later on they may be set even if the answer is
  // false: readFileList then drops the entry, while ReadDeployedInfoText ignores the answer for
  // the registry file and keeps what was read.
  if (element.Children.size() < 2)
    return false;
  int found = 0;
  for (const RecordXmlNode& child : element.Children) {
    if (named(child, u"FileName")) {
      fileName = textOf(child);
      ++found;
    } else if (named(child, u"ModifyTime")) {
      readTime(child, time);
      ++found;
    }
  }
  return found == 2;
}

// N is taken from the table, so each section can pass one of its own length. Elements missing from
// the section leave their fields alone, unknown ones are skipped, and the last of a repeated one
// wins.
template <size_t N>
void readTexts(const RecordXmlNode& section, const std::pair<const char16_t*, std::u16string*> (&texts)[N]) {
  for (const RecordXmlNode& child : section.Children)
    for (const auto& [name, field] : texts)
      if (named(child, name))
        *field = textOf(child);
}

// ZVDFileName is accepted here although WriteDeployedInfoText writes no such element; reading a
// record from that writer leaves the field as it was.
void readGeneral(const RecordXmlNode& section, WebFormDeployedInfo& info) {
  const std::pair<const char16_t*, std::u16string*> texts[] = {{u"ZVTargetFolder", &info.ZVTargetFolder},
                                                               {u"ZVTargetName", &info.ZVTargetName},
                                                               {u"ZVDFileName", &info.ZVDFileName},
                                                               {u"WebAppName", &info.WebAppName},
                                                               {u"OutputPath", &info.OutputPath}};
  readTexts(section, texts);
  const std::pair<const char16_t*, std::int32_t*> flags[] = {
      {u"DebugBuild", &info.DebugBuild}, {u"FullBuild", &info.FullBuild}, {u"EnableDebugSymbol", &info.EnableDebugSymbol}};
  for (const RecordXmlNode& child : section.Children) {
    for (const auto& [name, field] : flags)
      if (named(child, name))
        *field = boolOf(child);
    if (named(child, u"DeployTime"))
      readTime(child, info.DeployTime);
  }
}

void readVersion(const RecordXmlNode& section, WebFormDeployedInfo& info) {
  const std::pair<const char16_t*, std::u16string*> texts[] = {
      {u"ProductName", &info.ProductName},
      {u"Description", &info.Description},
      {u"CopyRight", &info.CopyRight},
      {u"CompanyName", &info.CompanyName},
      {u"ProductVersionString", &info.ProductVersionString},
      {u"FileVersionString", &info.FileVersionString},
      {u"AssemblyVersionString", &info.AssemblyVersionString}};
  readTexts(section, texts);
}

// A missing flag element leaves its field as it was; one that is present sets 0 or 1.
void readSign(const RecordXmlNode& section, WebFormDeployedInfo& info) {
  const std::pair<const char16_t*, std::u16string*> texts[] = {{u"StrongnameKeyfile", &info.StrongnameKeyfile},
                                                               {u"KeyContainerName", &info.KeyContainerName}};
  readTexts(section, texts);
  for (const RecordXmlNode& child : section.Children) {
    if (named(child, u"SignAssembly"))
      info.SignAssembly = boolOf(child);
    else if (named(child, u"DelaySignOnly"))
      info.DelaySignOnly = boolOf(child);
  }
}

// Items are added to those already in `info`, so start from an empty Configuration. Their order is
// kept because configurationChanged pairs items by position. An item without a Key or Value
// attribute gets the empty text for it.
void readConfiguration(const RecordXmlNode& section, WebFormDeployedInfo& info) {
  for (const RecordXmlNode& child : section.Children)
    if (named(child, u"Item"))
      info.Configuration.push_back({child.Attribute(u"Key"), child.Attribute(u"Value")});
}

// A section of another name replaces the list of that name; a list the record does not keep
// (JavaScriptFiles among them) is read and dropped.
void readFileList(const RecordXmlNode& section, WebFormDeployedInfo& info) {
  // A section without children returns before any list is replaced, so that list keeps what it
  // held. Text nodes under the root end here too.
  if (section.Children.empty() || section.IsText)
    return;
  DeployedFileList files;
  for (const RecordXmlNode& child : section.Children) {
    DeployedFile file;
    // An entry needs both its name and its time element to be kept. A dropped one shortens the
    // list, which the later comparison sees as a changed count.
    if (named(child, u"FileType") && readFileItem(child, file.FileName, file.ModifyTime))
      files.push_back(std::move(file));
  }
  const std::pair<const char16_t*, DeployedFileList*> kept[] = {{u"LibList", &info.LibList},
                                                                {u"ResourceFiles", &info.ResourceFiles},
                                                                {u"ReferenceAssemblyFiles", &info.ReferenceAssemblyFiles},
                                                                {u"ZVLibraryFiles", &info.ZVLibraryFiles},
                                                                {u"Win32LibraryFiles", &info.Win32LibraryFiles}};
  // The table's names are distinct, so `files` is moved from once at most.
  for (const auto& [name, list] : kept)
    if (named(section, name))
      *list = std::move(files);
}

bool isAbsoluteFolder(std::u16string_view folder) {
  // OR with 0x20 folds the drive letter to lower case. "C:\" is the shortest that passes; "C:" and
  // "C:work" do not.
  const bool drive = folder.size() >= 3 && (folder[0] | 0x20) >= u'a' && (folder[0] | 0x20) <= u'z' &&
                     folder[1] == u':' && folder[2] == u'\\';
  // The third character must not be a backslash, so two backslashes need the start of a server
  // name after them.
  const bool unc = folder.size() >= 3 && folder[0] == u'\\' && folder[1] == u'\\' && folder[2] != u'\\';
  return drive || unc;
}

}  // namespace

// Gives the empty text when there is no usable path. A relative folder is refused, as the result
// would hang on the current directory. "C:\Work" and "Shop" give "C:\Work\_build\Deploy\Shop.xml".
std::u16string DeployedInfoPath(std::u16string_view projectFolder, std::u16string_view projectName) {
  if (!isAbsoluteFolder(projectFolder) || projectName.empty())
    return {};
  std::u16string path(projectFolder);
  // back() is valid here, since isAbsoluteFolder lets through only folders of three characters or
  // more.
  if (path.back() != u'\\')
    path += u'\\';
  return path + u"_build\\Deploy\\" + std::u16string(projectName) + u".xml";
}

// Empty pieces are dropped and spaces are kept: "a;;b;" gives "a" and "b".
std::vector<std::u16string> SplitLibraryList(std::u16string_view list) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(u';', start);
    if (end == std::u16string_view::npos)
      end = list.size();
    if (end > start)
      pieces.emplace_back(list.substr(start, end - start));
    // With no separator left, end is the list's size, so start becomes size + 1 and the loop ends.
    start = end + 1;
  }
  return pieces;
}

// Exact to the second and the same in either direction. Neither time has to be a valid date, so
// all-zero times can be compared as well.
bool DeployTimeDiffers(const RecordTime& a, const RecordTime& b) noexcept {
  return a.Year != b.Year || a.Month != b.Month || a.Day != b.Day || a.Hour != b.Hour || a.Minute != b.Minute ||
         a.Second != b.Second;
}

std::string WriteDeployedInfoText(const DeploymentSnapshot& s) {
  Writer w;
  w.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  // The name stands in a double-quoted attribute, so quotes and line breaks in it must be escaped.
  w.Raw("<ZVProject Type=\"WebForm\" Name=\"" + RecordEscape(s.ProjectName) + "\">\r\n");
  w.Open("General", 1);
  w.Text("ZVTargetFolder", s.TargetFolder, 2);
  w.Text("ZVTargetName", s.TargetName, 2);
  w.Text("WebAppName", s.WebAppName, 2);
  // The server name is stored under OutputPath, and CompareWithRecord compares it with
  // ProjectState::ServerName again.
  w.Text("OutputPath", s.ServerName, 2);
  // Just the value 1 is written as true; other numbers become false, and boolOf later reads these
  // back as 1 and 0.
  w.Bool("DebugBuild", s.DebugBuild == 1, 2);
  w.Bool("EnableDebugSymbol", s.EnableDebugSymbol == 1, 2);
  w.Bool("FullBuild", s.FullBuild == 1, 2);
  w.Time("DeployTime", s.DeployTime, 2);
  w.Close("General", 1);
  // JavaScriptFiles is written like the others, but readFileList has no place for it and drops it.
  const std::pair<const char*, const DeployedFileList*> lists[] = {{"LibList", &s.LibList},
                                                                   {"ResourceFiles", &s.ResourceFiles},
                                                                   {"ReferenceAssemblyFiles", &s.ReferenceAssemblyFiles},
                                                                   {"ZVLibraryFiles", &s.ZVLibraryFiles},
                                                                   {"Win32LibraryFiles", &s.Win32LibraryFiles},
                                                                   {"JavaScriptFiles", &s.JavaScriptFiles}};
  for (const auto& [name, files] : lists)
    w.FileList(name, *files);
  w.Open("Version", 1);
  // The names must follow the order of s.VersionTexts, as the loop joins them by index. Adding a
  // text means changing this array, the loop's bound and readVersion together.
  const char* versionNames[6] = {"ProductName",          "Description",      "CopyRight",
                                 "CompanyName",          "ProductVersionString", "FileVersionString"};
  for (int i = 0; i < 6; ++i)
    w.Text(versionNames[i], s.VersionTexts[i], 2);
  w.Text("AssemblyVersionString",
         zv::format(u"%d.%d.%d.%d", s.AssemblyVersion[0], s.AssemblyVersion[1], s.AssemblyVersion[2],
                    s.AssemblyVersion[3]),
         2);
  w.Close("Version", 1);
  if (s.Configuration.empty()) {
    w.Empty("Configuration", 1);
  } else {
    w.Open("Configuration", 1);
    // Key and Value are attributes, which readConfiguration fetches by these exact names; unlike
    // element names, their case matters.
    for (const RecordConfigItem& item : s.Configuration)
      w.Raw("    <Item Key=\"" + RecordEscape(item.Key) + "\" Value=\"" + RecordEscape(item.Value) + "\"/>\r\n");
    w.Close("Configuration", 1);
  }
  // Written even if there is no registry file, with an empty FileName, so the reader still finds
  // both children.
  w.File("RegistryFile", s.RegistryFile, 1);
  w.Open("Sign", 1);
  w.Bool("SignAssembly", s.SignAssembly == 1, 2);
  w.Text("StrongnameKeyfile", s.StrongnameKeyfile, 2);
  w.Bool("DelaySignOnly", s.DelaySignOnly == 1, 2);
  w.Text("KeyContainerName", s.KeyContainerName, 2);
  w.Close("Sign", 1);
  w.Raw("</ZVProject>\r\n");
  return w.Text();
}

bool ReadDeployedInfoText(std::string_view utf8, WebFormDeployedInfo& info) {
  // Stays 0 if the parse fails, and the other fields are then untouched.
  info.Valid = 0;
  RecordXmlNode root;
  if (!ParseRecordXml(utf8, root))
    return false;
  // Sections may come in any order, and a missing one leaves its fields as they were. Names not
  // matched here fall through to readFileList.
  for (const RecordXmlNode& child : root.Children) {
    if (named(child, u"General"))
      readGeneral(child, info);
    else if (named(child, u"Version"))
      readVersion(child, info);
    else if (named(child, u"RegistryFile"))
      readFileItem(child, info.RegistryFileName, info.RegistryFileTime);
    else if (named(child, u"Configuration"))
      readConfiguration(child, info);
    else if (named(child, u"Sign"))
      readSign(child, info);
    else
      readFileList(child, info);
  }
  // Tells that the text was well-formed XML and its sections were read, not that each expected
  // section was there.
  info.Valid = 1;
  return true;
}
