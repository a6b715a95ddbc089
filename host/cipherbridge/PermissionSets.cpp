/*
 * Builds the IPermission texts of a named permission set from a constant table with one row per
 * permission. PermissionSet resolves the name to a Set value once, then walks the rows in order,
 * asks grant for the attributes that set gives, and wraps them in an element with the row's class
 * and assembly. A null answer drops the row, which is also how an unknown name ends in an empty
 * result. The table is read only and the returned strings are owned by the caller, so calls share
 * no changing state.
 */
#include "PermissionSets.h"

#include "AsciiCase.h"

namespace {

constexpr const char16_t* kMscorlib = u"mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char16_t* kSystem = u"System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char16_t* kSystemData = u"System.Data, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char16_t* kSystemDrawing =
    u"System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a";
constexpr const char16_t* kWindowsBase = u"WindowsBase, Version=4.0.0.0, Culture=neutral, PublicKeyToken=31bf3856ad364e35";

constexpr const char16_t* kUnrestricted = u"Unrestricted=\"true\"";

// One permission and what each set grants of it: its attributes, or none when the set does not
// grant it. FullTrust grants every permission without restriction.
struct SetRow {
  const char16_t* Namespace;
  const char16_t* Name;
  const char16_t* Assembly;
  // No row leaves this null, so Everything lists the same permissions as FullTrust; only
  // SecurityPermission differs, with a list of flags in place of Unrestricted.
  const char16_t* Everything;
  const char16_t* LocalIntranet;
  const char16_t* Internet;
};

// The row order is the order of the result. Attribute texts go into the XML as they stand, so a
// new one must already be escaped, and its names and values must be known to the permission's
// rule, or CheckPermissionXmlText refuses the text built from it.
const SetRow kRows[] = {
    {u"System.Security.Permissions", u"EnvironmentPermission", kMscorlib, kUnrestricted, u"Read=\"USERNAME\"", nullptr},
    {u"System.Security.Permissions", u"FileDialogPermission", kMscorlib, kUnrestricted, kUnrestricted, u"Access=\"Open\""},
    {u"System.Security.Permissions", u"FileIOPermission", kMscorlib, kUnrestricted, nullptr, nullptr},
    {u"System.Security.Permissions", u"IsolatedStorageFilePermission", kMscorlib, kUnrestricted,
     u"Allowed=\"AssemblyIsolationByUser\" UserQuota=\"9223372036854775807\"",
     u"Allowed=\"ApplicationIsolationByUser\" UserQuota=\"1024000\""},
    {u"System.Security.Permissions", u"ReflectionPermission", kMscorlib, kUnrestricted, u"Flags=\"ReflectionEmit\"", nullptr},
    {u"System.Security.Permissions", u"RegistryPermission", kMscorlib, kUnrestricted, nullptr, nullptr},
    {u"System.Security.Permissions", u"SecurityPermission", kMscorlib,
     u"Flags=\"Assertion, UnmanagedCode, Execution, ControlThread, ControlEvidence, ControlPolicy, "
     u"SerializationFormatter, ControlDomainPolicy, ControlPrincipal, ControlAppDomain, RemotingConfiguration, "
     u"Infrastructure, BindingRedirects\"",
     u"Flags=\"Assertion, Execution, BindingRedirects\"", u"Flags=\"Execution\""},
    {u"System.Security.Permissions", u"UIPermission", kMscorlib, kUnrestricted, kUnrestricted,
     u"Window=\"SafeTopLevelWindows\" Clipboard=\"OwnClipboard\""},
    {u"System.Security.Permissions", u"KeyContainerPermission", kMscorlib, kUnrestricted, nullptr, nullptr},
    {u"System.Security.Permissions", u"StorePermission", kSystem, kUnrestricted, nullptr, nullptr},
    {u"System.Net", u"DnsPermission", kSystem, kUnrestricted, kUnrestricted, nullptr},
    {u"System.Drawing.Printing", u"PrintingPermission", kSystemDrawing, kUnrestricted, u"Level=\"DefaultPrinting\"",
     u"Level=\"SafePrinting\""},
    {u"System.Diagnostics", u"EventLogPermission", kSystem, kUnrestricted, nullptr, nullptr},
    {u"System.Net", u"SocketPermission", kSystem, kUnrestricted, nullptr, nullptr},
    {u"System.Net", u"WebPermission", kSystem, kUnrestricted, nullptr, nullptr},
    {u"System.Data.SqlClient", u"SqlClientPermission", kSystemData, kUnrestricted, nullptr, nullptr},
    {u"System.Net.Mail", u"SmtpPermission", kSystem, kUnrestricted, nullptr, nullptr},
    {u"System.Security.Permissions", u"MediaPermission", kWindowsBase, kUnrestricted,
     u"Audio=\"SafeAudio\" Video=\"SafeVideo\" Image=\"SafeImage\"",
     u"Audio=\"SafeAudio\" Video=\"SafeVideo\" Image=\"SafeImage\""},
    {u"System.Security.Permissions", u"WebBrowserPermission", kWindowsBase, kUnrestricted, u"Level=\"Safe\"",
     u"Level=\"Safe\""},
};

// The first four values double as indexes into kNames in setNamed, so both lists must keep the
// same order; Unknown stays outside that range.
enum class Set { FullTrust, Everything, LocalIntranet, Internet, Unknown };

// The index of the matching name is cast straight to Set: "internet" matches entry 3 and becomes
// Set::Internet.
Set setNamed(std::u16string_view name) noexcept {
  static const std::u16string_view kNames[] = {u"FullTrust", u"Everything", u"LocalIntranet", u"Internet"};
  for (int i = 0; i < 4; ++i)
    if (EqualsIgnoringAsciiCase(kNames[i], name))
      return static_cast<Set>(i);
  return Set::Unknown;
}

// FullTrust ignores the row's columns; the other sets read their own. RegistryPermission, for
// example, is unrestricted under Everything but null under LocalIntranet, which leaves it out of
// that set.
const char16_t* grant(const SetRow& row, Set set) noexcept {
  switch (set) {
    case Set::FullTrust: return kUnrestricted;
    case Set::Everything: return row.Everything;
    case Set::LocalIntranet: return row.LocalIntranet;
    case Set::Internet: return row.Internet;
    case Set::Unknown: break;
  }
  return nullptr;
}

}  // namespace

std::vector<GrantedPermission> PermissionSet(std::u16string_view set) {
  std::vector<GrantedPermission> granted;
  const Set which = setNamed(set);
  for (const SetRow& row : kRows) {
    const char16_t* attributes = grant(row, which);
    if (!attributes)
      continue;
    std::u16string xml = u"<IPermission class=\"";
    xml += row.Namespace;
    xml += u'.';
    xml += row.Name;
    xml += u", ";
    xml += row.Assembly;
    // The trailing space separates version from the attributes appended next; without it the
    // reader in PermissionXml.cpp would refuse the text.
    xml += u"\" version=\"1\" ";
    xml += attributes;
    xml += u"/>";
    // Name is the bare type name while the XML holds the namespace-qualified one; the check
    // accepts that pair because it compares only the part after the namespace.
    granted.push_back({row.Name, std::move(xml)});
  }
  return granted;
}
