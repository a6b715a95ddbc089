/*
 * Compares whole pages from GatewayPage, character for character, with expected text. The table
 * starts each row from the same filled-in settings, changes a few fields and states only the body,
 * which is then set between the constant head and foot. Further tests cover entirely empty
 * settings and the percent encoding by itself.
 */
#include <gtest/gtest.h>

#include "GatewayPage.h"

namespace {

// PageStyle stays unset, which gives the link page; the arguments appear only once a row asks for
// a form.
GatewayPageSettings settings() {
  GatewayPageSettings s;
  s.Interface = u"CGI";
  s.UrlPath = u"/cgi-shl";
  s.Section = u"shop";
  s.ObjectName = u"n_orders";
  s.FunctionName = u"of_total";
  s.PageTitle = u"Totals";
  s.LinkText = u"Show totals";
  s.FormMethod = u"Post";
  s.Arguments = {u"as_region", u"al_year"};
  return s;
}

// The title is written out here, so a row that changed PageTitle would not match.
constexpr char16_t kHead[] = u"<html>\r\n<head>\r\n<title>Totals</title>\r\n</head>\r\n<body>\r\n";
constexpr char16_t kFoot[] = u"</body>\r\n</html>\r\n";
constexpr char16_t kButtons[] =
    u"<input type=\"submit\" value=\"Submit\">  <input type=\"reset\" value=\"Reset\">\r\n</FORM>\r\n";

// The change is a plain function pointer, so the lambdas in the table cannot capture anything.
struct PageCase {
  const char* name;
  void (*change)(GatewayPageSettings&);
  std::u16string body;
};

TEST(GatewayPage, Table) {
  const PageCase cases[] = {
      {"link page, CGI", [](GatewayPageSettings&) {},
       u"<A HREF=\"/cgi-shl/zvcgi60.exe/shop/n_orders/of_total?\">Show totals</A>\r\n"},
      {"interface in mixed case", [](GatewayPageSettings& s) { s.Interface = u"iSaPi"; },
       u"<A HREF=\"/cgi-shl/zvisa60.dll/shop/n_orders/of_total?\">Show totals</A>\r\n"},
      {"NSAPI has no gateway part", [](GatewayPageSettings& s) { s.Interface = u"NSAPI"; },
       u"<A HREF=\"/cgi-shl/shop/n_orders/of_total?\">Show totals</A>\r\n"},
      {"empty interface", [](GatewayPageSettings& s) { s.Interface.clear(); },
       u"<A HREF=\"/cgi-shl/shop/n_orders/of_total?\">Show totals</A>\r\n"},
      {"no object", [](GatewayPageSettings& s) { s.ObjectName.clear(); },
       u"<A HREF=\"/cgi-shl/zvcgi60.exe/shop//of_total?\">Show totals</A>\r\n"},
      {"form in capitals",
       [](GatewayPageSettings& s) { s.PageStyle = u"FORM"; },
       std::u16string(u"<p><FORM METHOD=\"Post\" ACTION=\"/cgi-shl/zvcgi60.exe/shop/n_orders/of_total/\">\r\n"
                      u"Enter as_region:  <input name=\"as_region\" type=\"TEXT\" align=right> <br>\r\n"
                      u"Enter al_year:  <input name=\"al_year\" type=\"TEXT\" align=right> <br>\r\n") +
           kButtons},
      {"form without arguments (no match)",
       [](GatewayPageSettings& s) {
         // With no arguments the form keeps its opening tag and its buttons and only loses the
         // input lines.
         s.PageStyle = u"form";
         s.Arguments.clear();
       },
       std::u16string(u"<p><FORM METHOD=\"Post\" ACTION=\"/cgi-shl/zvcgi60.exe/shop/n_orders/of_total/\">\r\n") +
           kButtons},
      {"texts are escaped where they land",
       [](GatewayPageSettings& s) {
         // A slash inside the section is data and becomes %2F, while the slashes of the URL path
         // stay. The é becomes its two UTF-8 bytes, C3 A9. The link text is escaped as HTML, not
         // as a URL.
         s.Section = u"a b/c";
         s.FunctionName = u"f\u00e9";
         s.LinkText = u"<b>&";
         s.UrlPath = u"/x\"y";
       },
       u"<A HREF=\"/x%22y/zvcgi60.exe/a%20b%2Fc/n_orders/f%C3%A9?\">&lt;b&gt;&amp;</A>\r\n"},
      {"an escape already written is kept, a lone percent is escaped",
       [](GatewayPageSettings& s) {
         // %41 and %2f are complete escapes and stay, lower case included. In a%2fb%4 the last
         // percent has only one digit after it, so it becomes %25 and the result is a%2fb%254.
         s.UrlPath = u"/cgi bin/%41?x";
         s.Section = u"a%2fb%4";
         s.FunctionName = u"%";
       },
       u"<A HREF=\"/cgi%20bin/%41%3Fx/zvcgi60.exe/a%2fb%254/n_orders/%25?\">Show totals</A>\r\n"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    GatewayPageSettings s = settings();
    c.change(s);
    EXPECT_EQ(GatewayPage(s), kHead + c.body + kFoot);
  }
}

// The three slashes are the separators between URL path, section, object and function; they are
// written even when all four are empty.
TEST(GatewayPage, EmptySettingsKeepEveryConstantPiece) {
  EXPECT_EQ(GatewayPage(GatewayPageSettings{}),
            u"<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n<A HREF=\"///?\"></A>\r\n</body>\r\n</html>\r\n");
}

TEST(GatewayPage, PercentEncodingIsUtf8) {
  // The surrogate pair is joined into one code point first, giving four bytes rather than three
  // for each half.
  EXPECT_EQ(PercentEncoded(u"\U0001F600", false), u"%F0%9F%98%80");
  // A surrogate without its partner becomes U+FFFD, whose UTF-8 bytes are EF BF BD. The x ends the
  // hex escape, as it is not a hex digit.
  EXPECT_EQ(PercentEncoded(u"\xD800x", false), u"%EF%BF%BDx");
  // With true the colon and the slashes stay, so a whole address can be passed; the space is still
  // escaped.
  EXPECT_EQ(PercentEncoded(u"http://h:80/a b", true), u"http://h:80/a%20b");
}

}  // namespace
