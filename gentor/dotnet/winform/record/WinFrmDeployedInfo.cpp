/*
 * Turns the settings of a deployment into an XML document and reads such a document back into a
 * record. For writing, DeployedInfoWriter builds an element tree, asks the environment for each
 * file's last write time, and SerializeXml makes the text. For reading, ParseXml gives the tree,
 * tables of names and handlers fill the plain fields, and readList fills the file lists. Element
 * names are matched without regard to case, and unknown ones are skipped. Paths are quoted after
 * all sections are read, and Loaded is set last.
 */
#include "WinFrmDeployedInfo.h"

#include <functional>
#include <utility>

#include "TextCompare.h"
#include "settings/WinFrmEnvironment.h"
#include "settings/WinFrmProjectSettings.h"
#include "settings/SettingsXml.h"
#include "settings/XmlTree.h"
#include "zv/format.h"

namespace {

void writeBool(XmlElement& parent, std::u16string_view name, bool value) {
  parent.AddText(name, value ? u"true" : u"false");
}

// Writes the parts as plain decimal numbers without padding, so March is 3 and not 03. Parts of
// the time outside this table are not recorded.
void writeDateTime(XmlElement& parent, std::u16string_view name, const ZVSystemTime& t) {
  XmlElement& e = parent.Add(name);
  const std::pair<std::u16string_view, std::uint16_t> parts[] = {{u"Year", t.Year},     {u"Month", t.Month},
                                                                 {u"Day", t.Day},       {u"Hour", t.Hour},
                                                                 {u"Minute", t.Minute}, {u"Second", t.Second}};
  for (const auto& [part, value] : parts)
    e.AddText(part, zv::format(u"%u", static_cast<unsigned>(value)));
}

// Parts missing from the element keep the value t already has, so callers start from a zeroed
// time. Numbers are cut to 16 bits and not checked against calendar ranges.
void readDateTime(const XmlElement& e, ZVSystemTime& t) {
  const std::pair<std::u16string_view, std::uint16_t*> parts[] = {{u"Year", &t.Year},     {u"Month", &t.Month},
                                                                   {u"Day", &t.Day},       {u"Hour", &t.Hour},
                                                                   {u"Minute", &t.Minute}, {u"Second", &t.Second}};
  for (const XmlElement& c : e.Children)
    for (const auto& [part, field] : parts)
      if (EqualIgnoringCase(c.Name, part))
        *field = static_cast<std::uint16_t>(XmlIntValue(c.Text));
}

// Builds the document from settings and an environment it only refers to; both must outlive the
// writer.
class DeployedInfoWriter {
public:
  DeployedInfoWriter(const WinFrmProjectSettings& s, const WinFrmEnvironment& env) : s_(s), env_(env) {}

  // path is where the file is looked up, fileName is what gets recorded. They differ for resource
  // files, which are recorded relative to the target folder.
  void Item(XmlElement& list, const std::u16string& path, const std::u16string& fileName, bool folder) const {
    XmlElement& item = list.Add(u"PublishFileType");
    item.AddText(u"FileName", fileName);
    // A file whose time cannot be had gets a zero time rather than being left out, so the list
    // still names it.
    writeDateTime(item, u"ModifyTime", env_.LastWriteTime(path, folder).value_or(ZVSystemTime{}));
  }
  void Files(XmlElement& root, std::u16string_view name, const std::vector<std::u16string>& paths) const {
    XmlElement& list = root.Add(name);
    for (const std::u16string& path : paths)
      Item(list, path, path, false);
  }

  // Each section is filled completely before the next one is added to root, so no reference to a
  // section is used after root's child list has grown again.
  XmlElement Document(std::u16string_view libraryList, const ZVSystemTime& now) const {
    XmlElement root(u"ZVProject");
    root.Attributes.emplace_back(u"Type", u"WinForm");
    XmlElement& g = root.Add(u"General");
    g.AddText(u"ZVTargetFolder", s_.ZVTargetFolder);
    g.AddText(u"ZVTargetName", s_.ZVTargetName);
    g.AddText(u"ZVDFileName", s_.ZVDFileName);
    g.AddText(u"ExeFileName", s_.ExeFileName);
    g.AddText(u"OutputPath", s_.OutputPath);
    // These three settings count as true only when they are exactly 1; other nonzero values are
    // written as false.
    writeBool(g, u"DebugBuild", s_.DebugBuild == 1);
    writeBool(g, u"EnableDebugSymbol", s_.EnableDebugSymbol == 1);
    writeBool(g, u"FullBuild", s_.FullBuild == 1);
    writeDateTime(g, u"DeployTime", now);

    std::vector<std::u16string> libraries;
    // Splits at semicolons and skips empty pieces. For "a;;b" the starts are 0, 2 and 3: "a" is
    // taken, the empty piece at 2 is skipped, "b" is taken, and the next start, 5, is past the
    // size of 4 and ends the loop. An empty list passes once and adds nothing.
    for (std::size_t start = 0; start <= libraryList.size();) {
      // The last piece has no semicolon after it; find then gives npos, which min turns into the
      // end of the text.
      std::size_t end = std::min(libraryList.find(u';', start), libraryList.size());
      if (end > start)
        libraries.emplace_back(libraryList.substr(start, end - start));
      start = end + 1;
    }
    Files(root, u"LibList", libraries);
    XmlElement& resources = root.Add(u"ResourceFiles");
    for (const WinFrmResourceFile& file : s_.ResourceFiles) {
      std::u16string path = s_.ZVTargetFolder + u"\\" + file.FileName;
      // A trailing backslash marks a folder entry, and the time lookup is told so.
      Item(resources, path, file.FileName, !path.empty() && path.back() == u'\\');
    }
    Files(root, u"ReferenceAssemblyFiles", s_.ReferenceAssemblyFiles);
    Files(root, u"ZVLibraryFiles", s_.ZVLibraryFiles);
    Files(root, u"Win32LibraryFiles", s_.Win32LibraryFiles);

    XmlElement& v = root.Add(u"Version");
    v.AddText(u"ProductName", s_.ProductName);
    v.AddText(u"Description", s_.Description);
    v.AddText(u"CopyRight", s_.CopyRight);
    v.AddText(u"CompanyName", s_.CompanyName);
    v.AddText(u"ProductVersionString", s_.ProductVersionString);
    v.AddText(u"FileVersionString", s_.FileVersionString);
    v.AddText(u"AssemblyVersionString", FormatVersion(s_.AssemblyVersion));

    XmlElement& sign = root.Add(u"Sign");
    writeBool(sign, u"SignAssembly", s_.SignAssembly);
    // No key file stays no key file: combining the empty text would record the target folder.
    sign.AddText(u"StrongnameKeyfile",
                 s_.StrongnameKeyfile.empty() ? std::u16string() : env_.CombinePath(s_.StrongnameKeyfile, s_.ZVTargetFolder));
    writeBool(sign, u"DelaySignOnly", s_.DelaySignOnly);
    sign.AddText(u"KeyContainerName", s_.KeyContainerName);
    return root;
  }

private:
  const WinFrmProjectSettings& s_;
  const WinFrmEnvironment& env_;
};

using Handler = std::function<void(const XmlElement&)>;

// Children are handled in document order, so when a name occurs twice the later element overwrites
// the earlier one. The break ends the table search, not the walk through the children.
void dispatch(const XmlElement& parent, const std::vector<std::pair<std::u16string_view, Handler>>& table) {
  for (const XmlElement& child : parent.Children)
    for (const auto& [name, handler] : table)
      if (EqualIgnoringCase(child.Name, name)) {
        handler(child);
        break;
      }
}

// The handler keeps a reference to the field, so it must not outlive the record. The tables here
// live only for one dispatch call.
Handler textField(std::u16string& field) {
  return [&field](const XmlElement& e) { field = e.Text; };
}
// Serves both the 32-bit and the 8-bit flags of the record. Text other than "true" sets 0, so an
// empty element clears a default of 1.
template <typename T>
Handler flag(T& field) {
  return [&field](const XmlElement& e) { field = XmlBoolValue(e.Text) ? 1 : 0; };
}

// A list section replaces its list only when it has children; items without both parts are skipped.
void readList(const XmlElement& section, WinFrmFileList& list) {
  if (section.Children.empty())
    return;
  // Names and times are added together, which keeps the two vectors the same length and index i
  // about the same file. A section with children but no acceptable item leaves an empty list.
  WinFrmFileList read;
  for (const XmlElement& item : section.Children) {
    std::u16string name;
    // Declared inside the loop so that parts missing from one item are zero and not left over from
    // the item before.
    ZVSystemTime time{};
    if (EqualIgnoringCase(item.Name, u"PublishFileType") && ReadFileItem(item, name, time)) {
      read.FileNames.push_back(std::move(name));
      read.ModifyTimes.push_back(time);
    }
  }
  list = std::move(read);
}

}  // namespace

// Children with other names do not count. The outputs are written while counting, so after a false
// result they may hold partial data and must be thrown away, as readList does.
bool ReadFileItem(const XmlElement& item, std::u16string& fileName, ZVSystemTime& time) {
  int names = 0, times = 0;
  for (const XmlElement& c : item.Children) {
    if (EqualIgnoringCase(c.Name, u"FileName")) {
      ++names;
      fileName = c.Text;
    } else if (EqualIgnoringCase(c.Name, u"ModifyTime")) {
      ++times;
      readDateTime(c, time);
    }
  }
  return names == 1 && times == 1;
}

std::u16string WriteDeployedInfoXml(const WinFrmProjectSettings& settings, std::u16string_view libraryList,
                                    const ZVSystemTime& deployTime, const WinFrmEnvironment& environment) {
  return SerializeXml(DeployedInfoWriter(settings, environment).Document(libraryList, deployTime), u"UTF-8", true);
}

// Elements missing from the text leave their fields alone, so a reused record would mix old and
// new values. On a parse failure info is untouched and Loaded keeps its value.
bool ReadDeployedInfoXml(std::u16string_view text, WinFrmDeployedInfo& info, const WinFrmEnvironment& environment) {
  std::optional<XmlElement> root = ParseXml(text);
  if (!root)
    return false;
  // Maps each list section to its place in the record; a new file list needs a row here and a
  // matching Files or Item call in the writer.
  const std::pair<std::u16string_view, WinFrmFileList*> lists[] = {{u"LibList", &info.LibList},
                                                                   {u"ResourceFiles", &info.ResourceFiles},
                                                                   {u"ReferenceAssemblyFiles", &info.ReferenceAssemblyFiles},
                                                                   {u"ZVLibraryFiles", &info.ZVLibraryFiles},
                                                                   {u"Win32LibraryFiles", &info.Win32LibraryFiles}};
  for (const XmlElement& section : root->Children) {
    if (EqualIgnoringCase(section.Name, u"General")) {
      dispatch(section, {{u"ZVTargetFolder", textField(info.ZVTargetFolder)},
                         {u"ZVTargetName", textField(info.ZVTargetName)},
                         {u"ZVDFileName", textField(info.ZVDFileName)},
                         {u"ExeFileName", textField(info.ExeFileName)},
                         {u"OutputPath", textField(info.OutputPath)},
                         {u"DebugBuild", flag(info.DebugBuild)},
                         {u"EnableDebugSymbol", flag(info.EnableDebugSymbol)},
                         {u"FullBuild", flag(info.FullBuild)},
                         {u"DeployTime", [&info](const XmlElement& e) { readDateTime(e, info.DeployTime); }}});
    } else if (EqualIgnoringCase(section.Name, u"Version")) {
      dispatch(section, {{u"ProductName", textField(info.ProductName)},
                         {u"CompanyName", textField(info.CompanyName)},
                         {u"Description", textField(info.Description)},
                         {u"CopyRight", textField(info.CopyRight)},
                         {u"AssemblyVersionString", textField(info.AssemblyVersionString)},
                         {u"ProductVersionString", textField(info.ProductVersionString)},
                         {u"FileVersionString", textField(info.FileVersionString)}});
    } else if (EqualIgnoringCase(section.Name, u"Sign")) {
      dispatch(section, {{u"SignAssembly", flag(info.SignAssembly)},
                         {u"StrongnameKeyfile", textField(info.StrongnameKeyfile)},
                         {u"DelaySignOnly", flag(info.DelaySignOnly)},
                         {u"KeyContainerName", textField(info.KeyContainerName)}});
    } else {
      for (const auto& [name, list] : lists)
        if (EqualIgnoringCase(section.Name, name))
          readList(section, *list);
    }
  }
  // Done after the loop so that each path is quoted once, however often or in whatever order the
  // sections occur.
  info.OutputPath = environment.QuotePath(info.OutputPath);
  for (std::u16string& library : info.LibList.FileNames)
    library = environment.QuotePath(library);
  // Set only when everything else is in place, so 1 means a completed read.
  info.Loaded = 1;
  return true;
}
