/*
 * Tests the XML check and the permission sets directly, without the wrapper. One table of texts
 * pins the status and error text for each kind of fault, and separate tests cover trimming and
 * very deep nesting. The last tests join both halves: texts built by PermissionSet go back through
 * CheckPermissionXmlText, so the set table and the attribute rules cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "PermissionSets.h"
#include "PermissionXml.h"
#include "host/cipherbridge.h"

namespace {

// Cuts each code unit to a char so that failures print readably; that loses nothing while the
// texts are ASCII.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The long form, with namespace and assembly, makes the check strip both before it compares the
// type name.
const char16_t* kSecurityClass =
    u"System.Security.Permissions.SecurityPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Class and version are always right here, so a row built with it can fail only through the
// attributes it passes.
std::u16string security(const std::u16string& attributes) {
  return u"<IPermission class=\"" + std::u16string(kSecurityClass) + u"\" version=\"1\" " + attributes + u"/>";
}

struct Case {
  const char* Name;
  const char16_t* Permission;
  std::u16string Xml;
  std::int32_t Status;
  // What the status names: empty on success and for syntax faults, otherwise an attribute name, a
  // value, an element name or a whole name="value" pair.
  const char16_t* ErrorText;
};

TEST(PermissionXml, AnswersTheStatusOfEachFault) {
  // Rows differ from a valid text in one point, so the status has a single cause. In "unknown
  // flag" the first piece, "Assertion", is listed and "Everything" is not, yet the error text
  // repeats the whole attribute. The last row needs a permission without a rule: "Anything" passes
  // there, while class and version are still checked.
  const Case cases[] = {
      {"flags of the set", u"SecurityPermission", security(u"Flags=\"Assertion, Execution\""), ZVCryptoOk, u""},
      {"unrestricted", u"SecurityPermission", security(u"Unrestricted=\"true\""), ZVCryptoOk, u""},
      {"unrestricted in capitals", u"SecurityPermission", security(u"Unrestricted=\"TRUE\""), ZVCryptoOk, u""},
      {"short class name", u"DnsPermission", u"<IPermission class=\"DnsPermission\" version=\"1\"/>", ZVCryptoOk, u""},
      {"children", u"WebPermission",
       u"<IPermission class=\"System.Net.WebPermission, System\" version=\"1\"><ConnectAccess><URI uri=\"$OriginHost$\"/></ConnectAccess></IPermission>",
       ZVCryptoOk, u""},
      {"declaration and comment", u"DnsPermission",
       u"<?xml version=\"1.0\"?><!-- a --><IPermission class=\"DnsPermission\" version='1'/>", ZVCryptoOk, u""},
      {"empty", u"DnsPermission", u"   ", ZVCryptoXmlSyntax, u""},
      {"not closed", u"WebPermission", u"<IPermission class=\"WebPermission\" version=\"1\"><ConnectAccess>",
       ZVCryptoXmlSyntax, u""},
      {"wrong end tag", u"WebPermission", u"<IPermission class=\"WebPermission\" version=\"1\"></Permission>",
       ZVCryptoXmlSyntax, u""},
      {"two roots", u"DnsPermission",
       u"<IPermission class=\"DnsPermission\" version=\"1\"/><IPermission class=\"DnsPermission\" version=\"1\"/>",
       ZVCryptoXmlSyntax, u""},
      {"unquoted value", u"DnsPermission", u"<IPermission class=DnsPermission version=\"1\"/>", ZVCryptoXmlSyntax, u""},
      {"bad reference", u"DnsPermission", u"<IPermission class=\"Dns&bogus;\" version=\"1\"/>", ZVCryptoXmlSyntax, u""},
      {"repeated attribute", u"DnsPermission", u"<IPermission class=\"DnsPermission\" version=\"1\" version=\"1\"/>",
       ZVCryptoXmlSyntax, u""},
      {"unrestricted false", u"SecurityPermission", security(u"Unrestricted=\"false\""), ZVCryptoBadUnrestricted,
       u"false"},
      {"unknown flag", u"SecurityPermission", security(u"Flags=\"Assertion, Everything\""), ZVCryptoBadValue,
       u"Flags=\"Assertion, Everything\""},
      {"unknown level", u"AspNetHostingPermission",
       u"<IPermission class=\"System.Web.AspNetHostingPermission, System\" version=\"1\" Level=\"Huge\"/>",
       ZVCryptoBadValue, u"Level=\"Huge\""},
      {"quota not a number", u"IsolatedStorageFilePermission",
       u"<IPermission class=\"IsolatedStorageFilePermission\" version=\"1\" UserQuota=\"lots\"/>", ZVCryptoBadValue,
       u"UserQuota=\"lots\""},
      {"class of another permission", u"DnsPermission",
       u"<IPermission class=\"System.Net.SocketPermission, System\" version=\"1\"/>", ZVCryptoBadValue,
       u"class=\"System.Net.SocketPermission, System\""},
      {"unknown attribute", u"SecurityPermission", security(u"Level=\"High\""), ZVCryptoBadAttribute, u"Level"},
      {"no class", u"DnsPermission", u"<IPermission version=\"1\"/>", ZVCryptoBadAttribute, u"class"},
      {"another element", u"DnsPermission", u"<PermissionSet class=\"DnsPermission\" version=\"1\"/>",
       ZVCryptoBadElement, u"PermissionSet"},
      {"version 2", u"DnsPermission", u"<IPermission class=\"DnsPermission\" version=\"2\"/>", ZVCryptoBadVersion,
       u"2"},
      {"no version", u"DnsPermission", u"<IPermission class=\"DnsPermission\"/>", ZVCryptoBadVersion, u""},
      {"unknown permission takes any attribute", u"CustomPermission",
       u"<IPermission class=\"Acme.CustomPermission, Acme\" version=\"1\" Anything=\"x\"/>", ZVCryptoOk, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PermissionCheck check = CheckPermissionXmlText(c.Permission, c.Xml);
    EXPECT_EQ(check.Status, c.Status);
    // Compared for successful rows too, so a good text must leave no error text behind.
    EXPECT_EQ(narrow(check.ErrorText), narrow(c.ErrorText));
    if (c.Status == ZVCryptoOk) {
      EXPECT_FALSE(check.CheckedXml.empty());
    }
  }
}

TEST(PermissionXml, KeepsTheTextWithoutSurroundingSpace) {
  const std::u16string xml = security(u"Flags=\"Execution\"");
  // Mixes carriage return, line feed, tab and spaces at both ends; the space inside the element
  // must survive.
  EXPECT_EQ(narrow(CheckPermissionXmlText(u"SecurityPermission", u"\r\n  " + xml + u"\n\t").CheckedXml), narrow(xml));
}

// The elements are never closed, so the status would be a syntax fault at any depth limit. What
// counts is that the call returns: the reader gives up once 64 elements are open and does not
// recurse.
TEST(PermissionXml, RefusesDeepNestingWithoutExhaustingTheStack) {
  std::u16string xml = u"<IPermission class=\"WebPermission\" version=\"1\">";
  for (int i = 0; i < 100000; ++i)
    xml += u"<a>";
  EXPECT_EQ(CheckPermissionXmlText(u"WebPermission", xml).Status, ZVCryptoXmlSyntax);
}

// Guards additions to either table: a set row with an attribute or value its permission's rule
// does not list fails here, under the name of the set and the permission.
TEST(PermissionSets, EveryGrantedTextPassesTheCheck) {
  for (const char16_t* set : {u"FullTrust", u"Everything", u"LocalIntranet", u"Internet"}) {
    const auto granted = PermissionSet(set);
    SCOPED_TRACE(narrow(set));
    // Without this a misspelt set name would give an empty list and the loop would pass having
    // checked nothing.
    EXPECT_FALSE(granted.empty());
    for (const GrantedPermission& p : granted) {
      SCOPED_TRACE(narrow(p.Name));
      EXPECT_EQ(CheckPermissionXmlText(p.Name, p.Xml).Status, ZVCryptoOk);
    }
  }
}

// By the current table the counts are 19 for FullTrust and Everything, 10 for LocalIntranet and 7
// for Internet. The lower-case "everything" also covers the comparison that ignores case.
TEST(PermissionSets, SmallerSetsGrantLess) {
  EXPECT_TRUE(PermissionSet(u"Nothing").empty());
  EXPECT_EQ(PermissionSet(u"everything").size(), PermissionSet(u"FullTrust").size());
  EXPECT_LT(PermissionSet(u"LocalIntranet").size(), PermissionSet(u"Everything").size());
  EXPECT_LT(PermissionSet(u"Internet").size(), PermissionSet(u"LocalIntranet").size());
  // Counts alone would miss a grant that is too wide, so each Internet text is searched as well:
  // FileDialogPermission, unrestricted in LocalIntranet, must be narrowed to Access="Open" here.
  for (const GrantedPermission& p : PermissionSet(u"Internet"))
    EXPECT_EQ(p.Xml.find(u"Unrestricted"), std::u16string::npos) << narrow(p.Name);
}

}  // namespace
