// The writer of the PublishProperty document, section by section in the stored order.
#include "WinFrmEnvironment.h"
#include "SettingsXml.h"
#include "XmlTree.h"
#include "zv/format.h"
#include "zv/utf8.h"

namespace {

// Each read of the build's OLE DLL list takes at most this many bytes; a longer line gives
// one entry per piece.
constexpr std::size_t kOleDllPieceBytes = 1022;

// Builds the PublishProperty tree from one settings record without changing the record. Document
// adds the sections one after another, and each section method fills the element it is handed,
// with Path turning file paths into their stored form. The full_ flag is tested inside the section
// methods, so a line outside those tests reaches both the project's stored form and the
// publisher's form. Each element reference is finished with before its parent gets another child,
// so nothing here relies on such a reference staying valid after a later Add.
class SettingsWriter {
public:
  // Keeps two references and a view rather than copies, so the settings, the environment and the
  // characters behind projectName must outlive the writer.
  SettingsWriter(bool full, const WinFrmProjectSettings& s, std::u16string_view projectName,
                 const WinFrmEnvironment& env)
      : full_(full), s_(s), project_(projectName), env_(env) {}

  XmlElement Document() {
    XmlElement root(u"PublishProperty");
    General(root.Add(u"General"));
    Publish(root.Add(u"Publish"));
    Update(root.Add(u"Update"));
    Notify(root.Add(u"Notify"));
    Resources(root.Add(u"ResourceFiles"));
    Prerequisites(root.Add(u"Prerequisites"));
    Security(root.Add(u"Security"));
    ReferenceAssemblies(root.Add(u"ReferenceAssemblyFiles"));
    Libraries(root.Add(u"ZVLibraryFiles"));
    Win32Libraries(root.Add(u"Win32LibraryFiles"));
    if (full_) {
      Lines(root.Add(u"PostBuildCmdLines"), s_.PostBuildCmdLines);
      Lines(root.Add(u"PostBuildRCmdLines"), s_.PostBuildRCmdLines);
      Sign(root.Add(u"Sign"));
    }
    return root;
  }

private:
  // The base is the record's own ZVTargetFolder, the folder the reader also uses to make stored
  // paths full again; changing it on one side only would break the round trip.
  std::u16string Stored(const std::u16string& path) const { return env_.ResolvePath(path, s_.ZVTargetFolder); }
  static void Bool(XmlElement& parent, std::u16string_view name, bool value) {
    parent.AddText(name, value ? u"true" : u"false");
  }
  static void Int(XmlElement& parent, std::u16string_view name, std::int32_t value) {
    parent.AddText(name, zv::format(u"%d", value));
  }
  static void Version(XmlElement& parent, std::u16string_view name, const WinFrmVersion& v) {
    XmlElement& e = parent.Add(name);
    e.AddText(u"Major", zv::format(u"%u", v.Major));
    e.AddText(u"Minor", zv::format(u"%u", v.Minor));
    e.AddText(u"Build", zv::format(u"%u", v.Build));
    e.AddText(u"Revision", zv::format(u"%u", v.Revision));
  }
  void Path(XmlElement& parent, std::u16string_view name, const std::u16string& path) const {
    parent.AddText(name, Stored(path));
  }

  void General(XmlElement& g) const {
    // The target folder goes in as it stands, since it is the base that Stored resolves the other
    // paths against.
    g.AddText(u"ZVTargetFolder", s_.ZVTargetFolder);
    g.AddText(u"ZVTargetName", s_.ZVTargetName);
    Path(g, u"ZVDFileName", s_.ZVDFileName);
    Path(g, u"ExeFileName", s_.ExeFileName);
    g.AddText(u"ProductName", s_.ProductName);
    g.AddText(u"Description", s_.Description);
    g.AddText(u"CopyRight", s_.CopyRight);
    g.AddText(u"CompanyName", s_.CompanyName);
    if (full_) {
      g.AddText(u"ProductVersionString", s_.ProductVersionString);
      g.AddText(u"FileVersionString", s_.FileVersionString);
    }
    Path(g, u"OutputPath", s_.OutputPath);
    Bool(g, u"NoPromptForRebuild", s_.NoPromptForRebuild);
    Version(g, u"ProductVersion", s_.ProductVersion);
    Version(g, u"FileVersion", s_.FileVersion);
    Version(g, u"AssemblyVersion", s_.AssemblyVersion);
    Bool(g, u"FileVersionAsProduct", s_.FileVersionAsProduct);
    Bool(g, u"AssemblyVersionAsProduct", s_.AssemblyVersionAsProduct);
    Bool(g, u"EnableSmartClient", s_.EnableSmartClient);
    if (full_) {
      // These three fields are 32-bit integers and only the exact value 1 is written as true; 2
      // would give "false", unlike the byte flags above, where any nonzero value gives "true".
      Bool(g, u"DebugBuild", s_.DebugBuild == 1);
      Bool(g, u"EnableDebugSymbol", s_.EnableDebugSymbol == 1);
      Bool(g, u"FullBuild", s_.FullBuild == 1);
    }
  }

  void FtpSite(XmlElement& f) const {
    const WinFrmFtpSite& ftp = s_.PublishFtpSite;
    f.AddText(u"Server", ftp.Server);
    f.AddText(u"Directory", ftp.Directory);
    Int(f, u"Port", ftp.Port);
    f.AddText(u"UserName", ftp.UserName);
    if (full_) {
      // The password is stored only encrypted for the current user; without the cipher service
      // nothing is stored.
      std::optional<std::u16string> sealed;
      // A password held in memory wins over the kept-aside cipher text. If ProtectText fails for
      // it, sealed stays empty and the kept-aside text is not used instead, so an old password is
      // never written in place of a new one.
      if (!ftp.Password.empty())
        sealed = env_.ProtectText(ftp.Password);
      else if (!ftp.PasswordKeptAside.empty())
        sealed = ftp.PasswordKeptAside;
      // The flag follows from whether there is cipher text to store, so "true" always comes with a
      // sealed value and "false" with an empty Password element.
      Bool(f, u"bPasswordEncryped", sealed.has_value());
      f.AddText(u"Password", sealed ? *sealed : std::u16string());
    } else {
      // PasswordKeptAside plays no part in this form: it could not be decrypted here, so a site
      // that has only that text gives an empty Password.
      f.AddText(u"Password", ftp.Password);
    }
    Bool(f, u"Anonymous", ftp.Anonymous);
    Bool(f, u"PassiveMode", ftp.PassiveMode);
  }

  void Publish(XmlElement& p) const {
    FtpSite(p.Add(u"PublishFtpSite"));
    Version(p, u"PublishVersion", s_.PublishVersion);
    if (full_)
      Version(p, u"LastPublishedVersion", s_.LastPublishedVersion);
    p.AddText(u"PublishWebSite", s_.PublishWebSite);
    Path(p, u"PublishFilePath", s_.PublishFilePath);
    Int(p, u"PublishLocationMode", s_.PublishLocationMode);
    p.AddText(u"PublishDescription", s_.PublishDescription);
    Path(p, u"InstallWebSite", s_.InstallWebSite);
    Path(p, u"InstallFilePath", s_.InstallFilePath);
    Int(p, u"InstallLocationMode", s_.InstallLocationMode);
    Bool(p, u"PublishVersionAutoIncrement", s_.PublishVersionAutoIncrement);
    Bool(p, u"GeneratePublishPage", s_.GeneratePublishPage);
    Bool(p, u"OpenPublishPage", s_.OpenPublishPage);
    p.AddText(u"PublishPageName", s_.PublishPageName);
    if (full_) {
      Path(p, u"CertificateFileName", s_.CertificateFileName);
      XmlElement& c = p.Add(u"Certificate");
      c.AddText(u"HashCode", s_.Certificate.HashCode);
      c.AddText(u"IssueBy", s_.Certificate.IssueBy);
      c.AddText(u"IssueTo", s_.Certificate.IssueTo);
      c.AddText(u"ValidFrom", s_.Certificate.ValidFrom);
      c.AddText(u"ValidTo", s_.Certificate.ValidTo);
      c.AddText(u"KeyUsages", s_.Certificate.KeyUsages);
      Bool(p, u"SignManifests", s_.SignManifests);
    } else {
      // The same element name has another shape in the publish form: plain text with just the
      // hash, and empty when manifests are not signed, where the full form has child elements.
      p.AddText(u"Certificate", s_.SignManifests ? s_.Certificate.HashCode : std::u16string());
    }
    // This and InstallLink are worked out from the location modes on each write; they are not
    // fields of the record, so a mode change shows up here without further bookkeeping.
    Path(p, u"ValidPublishLocation", s_.GetPublishLocation(env_));
    Path(p, u"InstallLink", s_.GetInstallLink());
  }

  void Update(XmlElement& u) const {
    Version(u, u"UpdateMinVersion", s_.UpdateMinVersion);
    Int(u, u"UpdateMode", s_.UpdateMode);
    u.AddText(u"UpdateWebSite", s_.UpdateWebSite);
    Path(u, u"UpdateUNCPath", s_.UpdateUNCPath);
    Bool(u, u"UpdateFromWebSite", s_.UpdateFromWebSite);
    Int(u, u"UpdateFrequencyCount", s_.UpdateFrequencyCount);
    u.AddText(u"UpdateFrequencyUnit", s_.UpdateFrequencyUnit);
    Bool(u, u"UpdateEverytime", s_.UpdateEverytime);
    Bool(u, u"NeedUpdateMinVersion", s_.NeedUpdateMinVersion);
    Bool(u, u"IsOnlineOnly", s_.IsOnlineOnly);
    Path(u, u"ValidUpdateLink", s_.GetUpdateLink());
  }

  void Notify(XmlElement& n) const {
    Bool(n, u"ShowIcon", s_.ShowIcon);
    Path(n, u"IconFileName", s_.IconFileName);
    Path(n, u"BackgroundFileName", s_.BackgroundFileName);
    Bool(n, u"UseDefaultIcon", s_.UseDefaultIcon);
    Bool(n, u"UseDefaultBackgroundFile", s_.UseDefaultBackgroundFile);
    n.AddText(u"WindowTitle", s_.WindowTitle);
  }

  void Resources(XmlElement& r) const {
    for (const WinFrmResourceFile& file : s_.ResourceFiles) {
      XmlElement& e = r.Add(u"PublishFileType");
      // The name is written without Path because the record already holds it relative to
      // ZVTargetFolder.
      e.AddText(u"FileName", file.FileName);
      Bool(e, u"Recursive", file.Recursive == 1);
      Int(e, u"Status", file.Status);
    }
  }

  void Prerequisites(XmlElement& p) const {
    for (const WinFrmPrerequisite& item : s_.Prerequisites) {
      XmlElement& e = p.Add(u"PrerequisiteType");
      e.AddText(u"FolderName", item.FolderName);
      e.AddText(u"Description", item.Description);
      Bool(e, u"bIsOverWrite", item.bIsOverWrite);
    }
  }

  void Security(XmlElement& s) const {
    if (full_) {
      Int(s, u"CreateManifest", s_.CreateManifest);
      // Written as the number 1 or 0, not as true or false like the other flags.
      Int(s, u"UIAccess", s_.UIAccess ? 1 : 0);
      s.AddText(u"ExecutionLevel", s_.ExecutionLevel);
    }
    Int(s, u"SecurityTypeID", s_.SecurityTypeID);
    // The list element is added even when there are no permissions, and whatever SecurityTypeID
    // says.
    XmlElement& list = s.Add(u"CustomPermissions");
    for (const WinFrmPermission& permission : s_.CustomPermissions) {
      XmlElement& e = list.Add(u"Permission");
      e.AddText(u"PermissionName", permission.PermissionName);
      e.AddText(u"PermissionDetail", permission.PermissionDetail);
    }
  }

  // Only a backslash counts as a separator: "lib\a.zvl" gives "a.zvl", a text without one comes
  // back whole, and a text ending in one gives an empty name.
  static std::u16string FileNamePart(const std::u16string& path) {
    std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
  }

  void ReferenceAssemblies(XmlElement& r) const {
    // The full form keeps each reference; the publish form drops those whose bare file name
    // IsFolder reports as a folder, as they are not deployed.
    for (const std::u16string& path : s_.ReferenceAssemblyFiles)
      if (full_ || !env_.IsFolder(FileNamePart(path)))
        Path(r, u"string", path);
  }

  void Libraries(XmlElement& l) const {
    for (const std::u16string& path : s_.ZVLibraryFiles) {
      if (full_) {
        Path(l, u"string", path);
        continue;
      }
      // The compiled library in the output folder: the library's file name with its last
      // character made "d" (".zvl" gives ".zvd").
      std::u16string name = FileNamePart(path);
      // A path ending in a backslash has no file name, and back() must not be called on an empty
      // string.
      if (name.empty())
        continue;
      name.back() = u'd';
      std::u16string compiled = s_.OutputPath + u"\\" + name;
      // With OutputPath "C:\out", the library "C:\lib\a.zvl" is looked for as "C:\out\a.zvd"; one
      // that cannot be opened for reading is left out of the document.
      if (env_.CanRead(compiled))
        Path(l, u"string", compiled);
    }
  }

  void Win32Libraries(XmlElement& w) const {
    for (const std::u16string& path : s_.Win32LibraryFiles)
      Path(w, u"string", path);
    if (full_)
      return;
    // For the target folder "C:\p" and the project "demo" this is "C:\p\demo_oledllname.txt". When
    // it cannot be read, the section just ends after the Win32 libraries.
    std::u16string listPath = s_.ZVTargetFolder + u"\\" + std::u16string(project_) + u"_oledllname.txt";
    std::optional<std::string> bytes = env_.ReadBytes(listPath);
    if (!bytes)
      return;
    // The build writes the list in UTF-8 after a byte-order mark where ANSI lacks a name's letter.
    const bool utf8 = bytes->rfind("\xEF\xBB\xBF", 0) == 0;
    // The three mark bytes must go before the loop, or they would become part of the first DLL
    // name.
    if (utf8)
      bytes->erase(0, 3);
    std::size_t start = 0;
    while (start < bytes->size()) {
      std::size_t lineEnd = bytes->find('\n', start);
      std::size_t end = lineEnd == std::string::npos ? bytes->size() : lineEnd + 1;
      // The cap splits a long line: 2000 bytes and a newline give pieces of 1022 and 979 bytes,
      // hence two entries.
      end = std::min(end, start + kOleDllPieceBytes);
      std::string piece = bytes->substr(start, end - start);
      // Moves on before the piece is trimmed, so the cuts below cannot affect the position. Since
      // end is always beyond start, the loop comes to an end.
      start = end;
      piece = piece.substr(0, piece.find('\n'));
      piece = piece.substr(0, piece.find('\r'));
      // Blank lines give no entry, nor does a newline left alone after a line of exactly 1022
      // bytes.
      if (!piece.empty())
        Path(w, u"string", s_.OutputPath + u"\\" + (utf8 ? zv::WideFromUtf8(piece) : env_.FromAnsi(piece)));
    }
  }

  // Keeps the order of the commands, one cmdline element for each; an empty list leaves the parent
  // without children.
  static void Lines(XmlElement& parent, const std::vector<std::u16string>& lines) {
    for (const std::u16string& line : lines)
      parent.AddText(u"cmdline", line);
  }

  void Sign(XmlElement& g) const {
    Bool(g, u"SignAssembly", s_.SignAssembly);
    Path(g, u"StrongnameKeyfile", s_.StrongnameKeyfile);
    Bool(g, u"DelaySignOnly", s_.DelaySignOnly);
    g.AddText(u"KeyContainerName", s_.KeyContainerName);
  }

  bool full_;
  const WinFrmProjectSettings& s_;
  std::u16string_view project_;
  const WinFrmEnvironment& env_;
};

}  // namespace

std::u16string WriteSettingsXml(bool fullForm, const WinFrmProjectSettings& settings, std::u16string_view projectName,
                                const WinFrmEnvironment& environment) {
  // The temporary writer lives until the whole expression is done, and Document returns the tree
  // by value, so the borrowed references are used only while the caller's arguments exist.
  return SerializeXml(SettingsWriter(fullForm, settings, projectName, environment).Document(), u"UTF-16");
}
