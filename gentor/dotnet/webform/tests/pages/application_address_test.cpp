// The General page's address preview and the Run page's arguments.
#include <gtest/gtest.h>

#include <string>

#include "pages/ApplicationAddress.h"

namespace {

TEST(UrlPreview, ServerOrPlaceholder) {
  // The server name goes into the address as it is given, so an empty one leaves nothing between
  // the slashes. With the flag set the placeholder replaces it, even though a server is passed.
  EXPECT_EQ(u"http://localhost/shop", UrlPreview(false, u"localhost", u"shop"));
  EXPECT_EQ(u"http://<ServerName>/shop", UrlPreview(true, u"localhost", u"shop"));
  EXPECT_EQ(u"http:///shop", UrlPreview(false, u"", u"shop"));
  // The preview shows the name as typed, blanks included.
  EXPECT_EQ(u"http://web1/ shop ", UrlPreview(false, u"web1", u" shop "));
}

TEST(UrlPreview, LongNameIsCut) {
  const std::u16string name(250, u'n');
  const std::u16string url = UrlPreview(false, u"s", name);
  // The 250 characters of the name are cut to 199, while the scheme and server in front of them
  // stay whole.
  EXPECT_EQ(u"http://s/" + std::u16string(199, u'n'), url);
}

TEST(RunApplicationUrl, SchemeKeptOnlyWhenExact) {
  struct Case {
    std::u16string_view arguments;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {u"", u"http://srv/app"},
      {u"https://old/x", u"https://srv/app"},
      {u"http://old/x", u"http://srv/app"},
      {u"HTTPS://old/x", u"http://srv/app"},
      {u"ftp://old/x", u"http://srv/app"},
      {u"old/x", u"http://srv/app"},
      {u"xhttps://old", u"http://srv/app"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, RunApplicationUrl(c.arguments, u"srv", u"app")) << std::string(c.arguments.begin(), c.arguments.end());
}

}  // namespace
