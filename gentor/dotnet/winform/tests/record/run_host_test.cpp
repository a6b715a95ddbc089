// The host stub beside a deployed program and its configuration.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "record/RunHost.h"
#include "settings/XmlTree.h"

namespace {

TEST(WinFrmRunHost, StubIsNamedAfterTheExecutable) {
  // What follows the last dot is replaced and the dot stays, so "my.app.exe" keeps "my.app.". A
  // name without an extension gets the ending directly, with no dot between.
  EXPECT_EQ("D:\\out\\my.app.DotNETHost.exe", Narrow(HostStubPath(u"D:\\out\\my.app.exe")));
  EXPECT_EQ("D:\\out\\appDotNETHost.exe", Narrow(HostStubPath(u"D:\\out\\app")));
}

TEST(WinFrmRunHost, ConfigurationIsWellFormedWhateverTheProjectHolds) {
  // Copied in unchecked, the second detail would close the PermissionSet element early and the
  // third would stand there as loose text.
  std::vector<WinFrmPermission> permissions = {
      {u"FileIO", u"<IPermission class=\"FileIOPermission\" Unrestricted=\"true\"/>"},
      {u"Broken", u"</PermissionSet><evil/>"},
      {u"Text", u"not xml"},
      {u"UI", u"<IPermission class=\"UIPermission\" Window=\"SafeTopLevelWindows\"/>"}};
  // The program path holds a quote, an ampersand and angle brackets, each of which must be escaped
  // inside the attribute value.
  std::u16string text = HostStubConfigText(u"D:\\out\\a\"b&<c>.exe", u"D:\\out", permissions);
  // Parsing the result proves that it is well-formed as a whole, which text searches alone could
  // not.
  std::optional<XmlElement> root = ParseXml(text);
  ASSERT_TRUE(root);
  ASSERT_EQ(2u, root->Children.size());
  // Children[0] is appSettings, which is written first; the count check above makes this index
  // valid.
  const XmlElement& set = root->Children[1];
  EXPECT_EQ("PermissionSet", Narrow(set.Name));
  ASSERT_EQ(2u, set.Children.size()) << "only the well-formed details are kept";
  EXPECT_NE(std::string::npos, Narrow(text).find("value=\"D:\\out\\a&quot;b&amp;&lt;c&gt;.exe\""));
  EXPECT_EQ(0u, text.find(u"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<configuration>\r\n<appSettings>\r\n"));
}

}  // namespace
