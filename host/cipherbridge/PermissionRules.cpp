/*
 * Holds a constant table that tells, for each known permission name, which attributes it may carry
 * and what kind of value each one takes. Attribute rules that take fixed words point to a list of
 * those words; other kinds carry a null pointer. The attribute arrays are tied to permission names
 * in kRules, and FindPermissionRule searches that table by halves, so its order is part of the
 * contract. Nothing is built or changed at run time, so the pointers handed out stay valid as long
 * as the program runs.
 */
#include "PermissionRules.h"

#include <iterator>

namespace {

using K = ValueKind;

// Words are separated by zero characters, and the literal's own closing zero after the last \0
// forms an empty word that marks the end. Each source line has to end in \0 too: the pieces are
// joined as they stand, and without it ControlEvidence and ControlPolicy would become one word.
constexpr const char16_t* kSecurityFlags =
    u"NoFlags\0Assertion\0UnmanagedCode\0SkipVerification\0Execution\0ControlThread\0ControlEvidence\0"
    u"ControlPolicy\0SerializationFormatter\0ControlDomainPolicy\0ControlPrincipal\0ControlAppDomain\0"
    u"RemotingConfiguration\0Infrastructure\0BindingRedirects\0AllFlags\0";
constexpr const char16_t* kIsolation =
    u"None\0DomainIsolationByUser\0ApplicationIsolationByUser\0AssemblyIsolationByUser\0DomainIsolationByMachine\0"
    u"AssemblyIsolationByMachine\0ApplicationIsolationByMachine\0DomainIsolationByRoamingUser\0"
    u"AssemblyIsolationByRoamingUser\0ApplicationIsolationByRoamingUser\0AdministerIsolatedStorageByUser\0"
    u"UnrestrictedIsolatedStorage\0";
// Shared by AllLocalFiles and AllFiles, so a change here affects both.
constexpr const char16_t* kFileAccess = u"NoAccess\0Read\0Write\0Append\0PathDiscovery\0AllAccess\0";

const AttributeRule kAspNetHosting[] = {{u"Level", K::OneOf, u"None\0Minimal\0Low\0Medium\0High\0Unrestricted\0"}};
const AttributeRule kEnvironment[] = {{u"Read", K::Text, nullptr}, {u"Write", K::Text, nullptr}};
const AttributeRule kFileIO[] = {{u"Read", K::Text, nullptr},          {u"Write", K::Text, nullptr},
                                 {u"Append", K::Text, nullptr},        {u"PathDiscovery", K::Text, nullptr},
                                 {u"AllLocalFiles", K::Flags, kFileAccess}, {u"AllFiles", K::Flags, kFileAccess}};
// Shows the kinds side by side: only the OneOf attribute needs a word list, while numbers and
// booleans pass nullptr.
const AttributeRule kIsolatedStorage[] = {{u"Allowed", K::OneOf, kIsolation},
                                          {u"UserQuota", K::Number, nullptr},
                                          {u"Expiry", K::Number, nullptr},
                                          {u"Permanent", K::Boolean, nullptr}};
const AttributeRule kPrinting[] = {{u"Level", K::OneOf, u"NoPrinting\0SafePrinting\0DefaultPrinting\0AllPrinting\0"}};
const AttributeRule kReflection[] = {
    {u"Flags", K::Flags, u"NoFlags\0TypeInformation\0MemberAccess\0ReflectionEmit\0RestrictedMemberAccess\0AllFlags\0"}};
const AttributeRule kRegistry[] = {{u"Read", K::Text, nullptr},   {u"Write", K::Text, nullptr},
                                   {u"Create", K::Text, nullptr}, {u"ChangeAcl", K::Text, nullptr},
                                   {u"ViewAcl", K::Text, nullptr}};
const AttributeRule kSecurity[] = {{u"Flags", K::Flags, kSecurityFlags}};
const AttributeRule kSmtp[] = {{u"Access", K::OneOf, u"None\0Connect\0ConnectToUnrestrictedPort\0"}};
// One rule array for three permissions: Odbc, OleDb and SqlClient.
const AttributeRule kDataProvider[] = {{u"AllowBlankPassword", K::Boolean, nullptr}};
// Two attributes with separate word lists, so a Clipboard word isn't in the list for Window.
const AttributeRule kUi[] = {{u"Window", K::OneOf, u"NoWindows\0SafeSubWindows\0SafeTopLevelWindows\0AllWindows\0"},
                             {u"Clipboard", K::OneOf, u"NoClipboard\0OwnClipboard\0AllClipboard\0"}};
const AttributeRule kFileDialog[] = {{u"Access", K::Flags, u"None\0Open\0Save\0OpenSave\0"}};
const AttributeRule kKeyContainer[] = {
    {u"Flags", K::Flags,
     u"NoFlags\0Create\0Open\0Delete\0Import\0Export\0Sign\0Decrypt\0ViewAcl\0ChangeAcl\0AllFlags\0"}};
const AttributeRule kStore[] = {
    {u"Flags", K::Flags,
     u"NoFlags\0CreateStore\0DeleteStore\0EnumerateStores\0OpenStore\0AddToStore\0RemoveFromStore\0"
     u"EnumerateCertificates\0AllFlags\0"}};
const AttributeRule kMedia[] = {{u"Audio", K::OneOf, u"NoAudio\0SiteOfOriginAudio\0SafeAudio\0AllAudio\0"},
                                {u"Video", K::OneOf, u"NoVideo\0SiteOfOriginVideo\0SafeVideo\0AllVideo\0"},
                                {u"Image", K::OneOf, u"NoImage\0SiteOfOriginImage\0SafeImage\0AllImage\0"}};
const AttributeRule kWebBrowser[] = {{u"Level", K::OneOf, u"None\0Safe\0Unrestricted\0"}};

// The compiler takes N from the array, so the stored count follows when an attribute is added.
template <int N>
constexpr PermissionRule rule(const char16_t* name, const AttributeRule (&attributes)[N]) {
  return {name, attributes, N};
}
// For permissions without attribute rules: the pointer is null and the count 0, so a reader must
// go by the count.
constexpr PermissionRule bare(const char16_t* name) { return {name, nullptr, 0}; }

// Sorted by name for the binary search.
const PermissionRule kRules[] = {
    rule(u"AspNetHostingPermission", kAspNetHosting),
    bare(u"ConfigurationPermission"),
    bare(u"DnsPermission"),
    rule(u"EnvironmentPermission", kEnvironment),
    bare(u"EventLogPermission"),
    rule(u"FileDialogPermission", kFileDialog),
    rule(u"FileIOPermission", kFileIO),
    rule(u"IsolatedStorageFilePermission", kIsolatedStorage),
    rule(u"KeyContainerPermission", kKeyContainer),
    rule(u"MediaPermission", kMedia),
    rule(u"OdbcPermission", kDataProvider),
    rule(u"OleDbPermission", kDataProvider),
    rule(u"PrintingPermission", kPrinting),
    rule(u"ReflectionPermission", kReflection),
    rule(u"RegistryPermission", kRegistry),
    rule(u"SecurityPermission", kSecurity),
    rule(u"SmtpPermission", kSmtp),
    bare(u"SocketPermission"),
    rule(u"SqlClientPermission", kDataProvider),
    rule(u"StorePermission", kStore),
    rule(u"UIPermission", kUi),
    rule(u"WebBrowserPermission", kWebBrowser),
    bare(u"WebPermission"),
};

}  // namespace

// The name must match exactly, including case; an unknown or empty name gives null. The rule
// belongs to the table and must not be freed.
const PermissionRule* FindPermissionRule(std::u16string_view name) noexcept {
  auto first = std::begin(kRules);
  auto last = std::end(kRules);
  // The range includes first and excludes last. For UIPermission among the 23 rules it looks at
  // index 11 (OleDb), goes right to 17 (Socket), and finds it at 20.
  while (first < last) {
    auto middle = first + (last - first) / 2;
    const std::u16string_view here = middle->Name;
    if (here == name)
      return middle;
    // Compares code units, so capitals sort before small letters, and a new rule must be placed by
    // that order: WebBrowserPermission stands before WebPermission because B comes before P. A
    // misplaced rule could be missed although it is in the table.
    if (here < name)
      first = middle + 1;
    else
      last = middle;
  }
  return nullptr;
}
