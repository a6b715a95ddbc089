// The tolerant reader of the PublishProperty document. Each section is a table of element names
// and what the element sets; names are compared without regard to case, unknown elements are
// skipped, and a later element of a name wins over an earlier one.
#include <functional>
#include <utility>

#include "TextCompare.h"
#include "WinFrmEnvironment.h"
#include "SettingsXml.h"
#include "XmlTree.h"
#include "common/pages/PageText.h"

namespace {

using Handler = std::function<void(const XmlElement&)>;
using Table = std::vector<std::pair<std::u16string_view, Handler>>;

// Calls the handler of the first table row whose name matches, for each child in document order.
// The sections and nearly all of their fields are read through this function.
void dispatch(const XmlElement& parent, const Table& table) {
  for (const XmlElement& child : parent.Children)
    for (const auto& [name, handler] : table)
      if (EqualIgnoringCase(child.Name, name)) {
        handler(child);
        break;
      }
}

// Writes straight into the caller's settings, so a scalar field without an element keeps the value
// it had before. ZVTargetFolder must be set before Read, because relative paths are combined with
// it while the elements are being read.
class SettingsReader {
public:
  SettingsReader(WinFrmProjectSettings& s, const WinFrmEnvironment& env) : s_(s), env_(env) {}

  // Reads the sections in whatever order the document has them, then completes the output and
  // library paths.
  void Read(const XmlElement& root) {
    const Table sections = {
        {u"General", [this](const XmlElement& e) { General(e); }},
        {u"Publish", [this](const XmlElement& e) { Publish(e); }},
        {u"Update", [this](const XmlElement& e) { Update(e); }},
        {u"Notify", [this](const XmlElement& e) { Notify(e); }},
        {u"ResourceFiles", [this](const XmlElement& e) { Resources(e); }},
        {u"Prerequisites", [this](const XmlElement& e) { Prerequisites(e); }},
        {u"Security", [this](const XmlElement& e) { Security(e); }},
        {u"ReferenceAssemblyFiles", [this](const XmlElement& e) { ReferenceAssemblies(e); }},
        {u"ZVLibraryFiles", [this](const XmlElement& e) { PathList(e, s_.ZVLibraryFiles); }},
        {u"Win32LibraryFiles", [this](const XmlElement& e) { PathList(e, s_.Win32LibraryFiles); }},
        {u"PostBuildCmdLines", [this](const XmlElement& e) { Lines(e, s_.PostBuildCmdLines); }},
        {u"PostBuildRCmdLines", [this](const XmlElement& e) { Lines(e, s_.PostBuildRCmdLines); }},
        {u"Sign", [this](const XmlElement& e) { Sign(e); }},
    };
    dispatch(root, sections);
    // Runs even when the document has no OutputPath element, so a path that was already in the
    // settings is combined and quoted too. It must follow dispatch, which may replace the path.
    s_.OutputPath = env_.QuotePath(env_.CombinePath(s_.OutputPath, s_.ZVTargetFolder));
    // Also covers libraries kept from before because their section was missing or empty.
    for (std::u16string& library : s_.ZVLibraryFiles)
      library = env_.QuotePath(env_.CombinePath(library, s_.ZVTargetFolder));
  }

private:
  // Handlers of the value forms.
  static Handler Text(std::u16string& field) {
    // The field is held by reference and written only when the element is met. The handler must
    // not outlive the settings.
    return [&field](const XmlElement& e) { field = e.Text; };
  }
  static Handler Int(std::int32_t& field) {
    // Text that does not begin with a number stores 0; the range is left to whoever uses the
    // field.
    return [&field](const XmlElement& e) { field = XmlIntValue(e.Text); };
  }
  static Handler Bool(std::uint8_t& field) {
    // Text other than "true" clears the field, so an empty element is not the same as a missing
    // one.
    return [&field](const XmlElement& e) { field = XmlBoolValue(e.Text) ? 1 : 0; };
  }
  // The same rule as Bool, for settings stored as 32-bit numbers.
  static Handler Flag(std::int32_t& field) {
    return [&field](const XmlElement& e) { field = XmlBoolValue(e.Text) ? 1 : 0; };
  }
  // Reads the four parts from child elements. A part that is missing keeps its earlier number, so
  // a partial element changes only what it names.
  static Handler Version(WinFrmVersion& v) {
    return [&v](const XmlElement& e) {
      auto number = [](std::uint32_t& n) {
        // Capturing the reference parameter binds to the version's own field, so the inner handler
        // stays valid after number has returned. A negative text wraps: "-1" becomes 4294967295.
        return [&n](const XmlElement& c) { n = static_cast<std::uint32_t>(XmlIntValue(c.Text)); };
      };
      dispatch(e, {{u"Major", number(v.Major)},
                   {u"Minor", number(v.Minor)},
                   {u"Build", number(v.Build)},
                   {u"Revision", number(v.Revision)}});
    };
  }
  // An empty element must stay empty: combining an empty text would turn "no file" into the target
  // folder. Other paths are combined with the target folder in the settings.
  std::u16string FullPath(const XmlElement& e) const {
    return e.HasChildNodes() ? env_.CombinePath(e.Text, s_.ZVTargetFolder) : std::u16string();
  }
  Handler Path(std::u16string& field) const {
    // The path is built when the element is read, not when the table is built, so it uses the
    // target folder of that moment.
    return [this, &field](const XmlElement& e) { field = FullPath(e); };
  }
  // For elements that are known but not taken over. The effect equals having no row at all; the
  // row shows that the name was considered.
  static Handler Ignore() {
    return [](const XmlElement&) {};
  }

  void General(const XmlElement& g) {
    std::u16string storedFolder;  // the project's folder is where it is opened now
    // The stored folder goes into a local that is dropped, so the ZVDFileName and OutputPath rows
    // are combined with the current folder wherever the element stands.
    dispatch(g, {{u"ZVTargetFolder", Text(storedFolder)},
                 {u"ZVTargetName", Text(s_.ZVTargetName)},
                 {u"ZVDFileName", Path(s_.ZVDFileName)},
                 {u"ExeFileName", Text(s_.ExeFileName)},
                 {u"ProductName", Text(s_.ProductName)},
                 {u"Description", Text(s_.Description)},
                 {u"CopyRight", Text(s_.CopyRight)},
                 {u"CompanyName", Text(s_.CompanyName)},
                 {u"ProductVersionString", Text(s_.ProductVersionString)},
                 {u"FileVersionString", Text(s_.FileVersionString)},
                 {u"OutputPath", Path(s_.OutputPath)},
                 {u"NoPromptForRebuild", Bool(s_.NoPromptForRebuild)},
                 {u"ProductVersion", Version(s_.ProductVersion)},
                 {u"FileVersion", Version(s_.FileVersion)},
                 {u"AssemblyVersion", Version(s_.AssemblyVersion)},
                 {u"FileVersionAsProduct", Bool(s_.FileVersionAsProduct)},
                 {u"AssemblyVersionAsProduct", Bool(s_.AssemblyVersionAsProduct)},
                 {u"EnableSmartClient", Bool(s_.EnableSmartClient)},
                 {u"DebugBuild", Flag(s_.DebugBuild)},
                 {u"EnableDebugSymbol", Flag(s_.EnableDebugSymbol)},
                 {u"FullBuild", Flag(s_.FullBuild)}});
  }

  // The password and its encrypted flag may come in either order, so both are collected in locals
  // and judged only after all children are read. Ends in one of three states: plain password
  // stored, cipher text decrypted and stored, or password empty with the cipher text kept aside.
  void FtpSite(const XmlElement& f) {
    WinFrmFtpSite& ftp = s_.PublishFtpSite;
    // Without the flag element the password is taken as plain text.
    std::uint8_t encrypted = 0;
    std::u16string password;
    dispatch(f, {{u"Server", Text(ftp.Server)},
                 {u"Directory", Text(ftp.Directory)},
                 {u"Port", Int(ftp.Port)},
                 {u"UserName", Text(ftp.UserName)},
                 {u"Password", Text(password)},
                 {u"bPasswordEncryped", Bool(encrypted)},
                 {u"Anonymous", Bool(ftp.Anonymous)},
                 {u"PassiveMode", Bool(ftp.PassiveMode)}});
    // Cleared first so that cipher text from an earlier read cannot remain beside a new password.
    ftp.PasswordKeptAside.clear();
    // An empty password is stored as it is, whatever the flag says; there is nothing to decrypt.
    if (!encrypted || password.empty()) {
      ftp.Password = password;
      return;
    }
    // Cipher text that cannot be decrypted here is kept aside, never taken as the password.
    std::optional<std::u16string> plain = env_.UnprotectText(password);
    ftp.Password = plain ? *plain : std::u16string();
    if (!plain)
      ftp.PasswordKeptAside = password;
  }

  // The values are kept as text, the validity dates included; none is parsed or compared here.
  void Certificate(const XmlElement& c) {
    WinFrmCertificate& cert = s_.Certificate;
    dispatch(c, {{u"HashCode", Text(cert.HashCode)},
                 {u"IssueBy", Text(cert.IssueBy)},
                 {u"IssueTo", Text(cert.IssueTo)},
                 {u"ValidFrom", Text(cert.ValidFrom)},
                 {u"ValidTo", Text(cert.ValidTo)},
                 {u"KeyUsages", Text(cert.KeyUsages)}});
  }

  // Web addresses are taken as text, while file locations go through Path and become full paths.
  // Both location modes are stored unchecked, so users of them must handle unknown numbers.
  void Publish(const XmlElement& p) {
    dispatch(p, {{u"PublishFtpSite", [this](const XmlElement& e) { FtpSite(e); }},
                 {u"PublishVersion", Version(s_.PublishVersion)},
                 {u"LastPublishedVersion", Version(s_.LastPublishedVersion)},
                 {u"PublishWebSite", Text(s_.PublishWebSite)},
                 {u"PublishFilePath", Path(s_.PublishFilePath)},
                 {u"PublishLocationMode", Int(s_.PublishLocationMode)},
                 {u"PublishDescription", Text(s_.PublishDescription)},
                 {u"InstallWebSite", Text(s_.InstallWebSite)},
                 {u"InstallFilePath", Path(s_.InstallFilePath)},
                 {u"InstallLocationMode", Int(s_.InstallLocationMode)},
                 {u"PublishVersionAutoIncrement", Bool(s_.PublishVersionAutoIncrement)},
                 {u"GeneratePublishPage", Bool(s_.GeneratePublishPage)},
                 {u"OpenPublishPage", Bool(s_.OpenPublishPage)},
                 {u"PublishPageName", Text(s_.PublishPageName)},
                 {u"CertificateFileName", Path(s_.CertificateFileName)},
                 {u"Certificate", [this](const XmlElement& e) { Certificate(e); }},
                 {u"SignManifests", Bool(s_.SignManifests)},
                 {u"ValidPublishLocation", Ignore()},
                 {u"InstallLink", Ignore()}});
  }

  void Update(const XmlElement& u) {
    // UpdateWebSite and UpdateUNCPath are both kept whatever UpdateFromWebSite says, so switching
    // the source does not lose the other one.
    dispatch(u, {{u"UpdateMinVersion", Version(s_.UpdateMinVersion)},
                 {u"UpdateMode", Int(s_.UpdateMode)},
                 {u"UpdateWebSite", Text(s_.UpdateWebSite)},
                 {u"UpdateUNCPath", Path(s_.UpdateUNCPath)},
                 {u"UpdateFromWebSite", Bool(s_.UpdateFromWebSite)},
                 {u"UpdateFrequencyCount", Int(s_.UpdateFrequencyCount)},
                 {u"UpdateFrequencyUnit", Text(s_.UpdateFrequencyUnit)},
                 {u"UpdateEverytime", Bool(s_.UpdateEverytime)},
                 {u"NeedUpdateMinVersion", Bool(s_.NeedUpdateMinVersion)},
                 {u"IsOnlineOnly", Bool(s_.IsOnlineOnly)},
                 {u"ValidUpdateLink", Ignore()}});
  }

  void Notify(const XmlElement& n) {
    // An empty icon or background element gives an empty path through FullPath, not the target
    // folder.
    dispatch(n, {{u"ShowIcon", Bool(s_.ShowIcon)},
                 {u"IconFileName", Path(s_.IconFileName)},
                 {u"BackgroundFileName", Path(s_.BackgroundFileName)},
                 {u"UseDefaultIcon", Bool(s_.UseDefaultIcon)},
                 {u"UseDefaultBackgroundFile", Bool(s_.UseDefaultBackgroundFile)},
                 {u"WindowTitle", Text(s_.WindowTitle)}});
  }

  // An entry with a Status other than 0 or 1, or with an unknown child, is dropped; so is one
  // whose name is only blanks and tabs (it names no file, and no deployment could use it).
  void Resources(const XmlElement& r) {
    // An empty section keeps the list already in the settings.
    if (r.Children.empty())
      return;
    // Collected apart and moved in at the end, so the new list replaces the old one instead of
    // extending it. If all items are dropped, the list becomes empty.
    std::vector<WinFrmResourceFile> files;
    for (const XmlElement& item : r.Children) {
      if (!EqualIgnoringCase(item.Name, u"PublishFileType"))
        continue;
      WinFrmResourceFile file;
      // An item needs no Status element: without one, the initial Status of WinFrmResourceFile
      // stays and is not tested.
      bool accepted = true;
      for (const XmlElement& c : item.Children) {
        if (EqualIgnoringCase(c.Name, u"FileName")) {
          file.FileName = c.Text;
        } else if (EqualIgnoringCase(c.Name, u"Recursive")) {
          file.Recursive = XmlBoolValue(c.Text) ? 1 : 0;
        } else if (EqualIgnoringCase(c.Name, u"Status")) {
          file.Status = XmlIntValue(c.Text);
          accepted = file.Status == 0 || file.Status == 1;
        } else {
          accepted = false;
        }
        // Leaving at once makes a refusal final. Otherwise a valid Status after a bad one would
        // set accepted back to true.
        if (!accepted)
          break;
      }
      if (accepted && !IsBlankText(file.FileName))
        files.push_back(std::move(file));
    }
    s_.ResourceFiles = std::move(files);
  }

  // Every child takes a place; entries of other names stay empty.
  void Prerequisites(const XmlElement& p) {
    // Sized for all children but filled from the front: with PrerequisiteType, another name,
    // PrerequisiteType, places 0 and 1 are filled and place 2 stays empty. A section without
    // children clears the list, unlike the resource and path lists.
    std::vector<WinFrmPrerequisite> items(p.Children.size());
    std::size_t next = 0;
    for (const XmlElement& c : p.Children) {
      if (!EqualIgnoringCase(c.Name, u"PrerequisiteType"))
        continue;
      // next cannot pass the end, because there are as many places as children.
      WinFrmPrerequisite& item = items[next++];
      dispatch(c, {{u"FolderName", Text(item.FolderName)},
                   {u"Description", Text(item.Description)},
                   {u"bIsOverWrite", Bool(item.bIsOverWrite)}});
    }
    s_.Prerequisites = std::move(items);
  }

  void Security(const XmlElement& s) {
    // UIAccess is read as a number and not as a word: "1" sets it, while "true" has no leading
    // digit, reads as 0 and clears it.
    dispatch(s, {{u"CreateManifest", Int(s_.CreateManifest)},
                 {u"UIAccess", [this](const XmlElement& e) { s_.UIAccess = XmlIntValue(e.Text) == 1 ? 1 : 0; }},
                 {u"ExecutionLevel", Text(s_.ExecutionLevel)},
                 {u"SecurityTypeID",
                  [this](const XmlElement& e) {
                    std::int32_t id = XmlIntValue(e.Text);
                    // Only 1 to 3 are kept; a value such as 7 or -1 becomes 0.
                    s_.SecurityTypeID = id >= 1 && id <= 3 ? id : 0;
                  }},
                 {u"CustomPermissions", [this](const XmlElement& e) { Permissions(e); }}});
  }

  // Replaces the whole list, also with an empty one. Each entry keeps the index of its child: with
  // Permission, another name, Permission, places 0 and 2 are filled and place 1 stays empty, where
  // Prerequisites would close the gap.
  void Permissions(const XmlElement& list) {
    s_.CustomPermissions.assign(list.Children.size(), WinFrmPermission());
    for (std::size_t i = 0; i < list.Children.size(); ++i) {
      const XmlElement& c = list.Children[i];
      if (!EqualIgnoringCase(c.Name, u"Permission"))
        continue;
      // The list has its final size before the loop, so this reference stays valid while the entry
      // is filled.
      WinFrmPermission& p = s_.CustomPermissions[i];
      dispatch(c, {{u"PermissionName", Text(p.PermissionName)}, {u"PermissionDetail", Text(p.PermissionDetail)}});
    }
  }

  void ReferenceAssemblies(const XmlElement& r) {
    if (r.Children.empty())
      return;
    std::vector<std::u16string> paths;
    for (const XmlElement& c : r.Children) {
      if (!EqualIgnoringCase(c.Name, u"string"))
        continue;
      // Made a full path before the test, so the result does not depend on the process's current
      // folder.
      std::u16string path = FullPath(c);
      if (env_.CanRead(path))  // assemblies deleted since the last save are dropped
        paths.push_back(std::move(path));
    }
    // When no assembly can be read the list becomes empty; only a section without children keeps
    // the old one.
    s_.ReferenceAssemblyFiles = std::move(paths);
  }

  // Shared by the ZVLibraryFiles and Win32LibraryFiles sections. Unlike ReferenceAssemblies it
  // does not look at the disk, so missing files stay listed and CheckSettings can report them.
  void PathList(const XmlElement& l, std::vector<std::u16string>& list) {
    if (l.Children.empty())
      return;
    std::vector<std::u16string> paths;
    for (const XmlElement& c : l.Children)
      if (EqualIgnoringCase(c.Name, u"string"))
        paths.push_back(FullPath(c));
    list = std::move(paths);
  }

  // Takes the command text unchanged and in document order, blank lines included. Only a section
  // with children replaces the list.
  static void Lines(const XmlElement& l, std::vector<std::u16string>& list) {
    if (l.Children.empty())
      return;
    std::vector<std::u16string> lines;
    for (const XmlElement& c : l.Children)
      if (EqualIgnoringCase(c.Name, u"cmdline"))
        lines.push_back(c.Text);
    list = std::move(lines);
  }

  void Sign(const XmlElement& g) {
    // An empty StrongnameKeyfile element stays empty, so "no key file" survives reading.
    dispatch(g, {{u"SignAssembly", Bool(s_.SignAssembly)},
                 {u"StrongnameKeyfile", Path(s_.StrongnameKeyfile)},
                 {u"DelaySignOnly", Bool(s_.DelaySignOnly)},
                 {u"KeyContainerName", Text(s_.KeyContainerName)}});
  }

  // Both are references, so the reader is meant for one call and must not outlive its arguments.
  WinFrmProjectSettings& s_;
  const WinFrmEnvironment& env_;
};

}  // namespace

// Reads like the C library's atoi: skips white space, takes one sign, then digits up to the first
// other character. " -12abc" gives -12; empty text or text without leading digits gives 0. There
// is no error result, so a caller cannot tell a bad number from a real 0.
std::int32_t XmlIntValue(std::u16string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    negative = text[i++] == u'-';
  // Unsigned so that overflow is defined: "4294967295" fills all 32 bits and returns as -1.
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10 + static_cast<std::uint32_t>(text[i] - u'0');  // wraps as the C run-time's does
  // Negating before the cast also handles the lowest value: 2147483648 with a minus sign stays the
  // same bit pattern and gives -2147483648.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// Only the word "true" counts, in upper or lower case; "1" and "yes" are false.
bool XmlBoolValue(std::u16string_view text) noexcept { return EqualIgnoringCase(text, u"true"); }

// Parsing comes first, so malformed text returns false with the settings untouched. After that the
// read cannot be refused: bad values fall back or are skipped as their handlers decide, and the
// result is true. The caller must have set the settings' ZVTargetFolder beforehand.
bool ReadSettingsXml(std::u16string_view text, WinFrmProjectSettings& settings, const WinFrmEnvironment& environment) {
  std::optional<XmlElement> root = ParseXml(text);
  if (!root)
    return false;
  SettingsReader(settings, environment).Read(*root);
  return true;
}
