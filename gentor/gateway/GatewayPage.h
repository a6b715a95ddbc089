// The HTML page that calls a function of a Quillon user object through a web gateway: a link, or
// a form with one text field per function argument. The gateway URL joins the URL path, the
// gateway program of the interface, the ini-file section, the object and the function.
//
// Texts from the settings are made safe where they land: URL parts are percent-encoded (UTF-8)
// and every text in an attribute or in the page's text is HTML-escaped, so ordinary identifiers
// give the same page as written unescaped. Lines end with CR LF, the last included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct GatewayPageSettings {
  std::u16string Interface;   // "CGI", "ISAPI", "NSAPI" in any case
  std::u16string PageStyle;   // "form" in any case for the form page
  std::u16string UrlPath;
  std::u16string Section;
  std::u16string ObjectName;  // empty when the project has no user object
  std::u16string FunctionName;
  std::u16string PageTitle;
  std::u16string LinkText;
  std::u16string FormMethod;
  std::vector<std::u16string> Arguments;  // the function's argument names (form page)
};

// The gateway program's part of the URL: "zvcgi60.exe/" for CGI, "zvisa60.dll/" for ISAPI, else
// nothing.
std::u16string_view GatewayPart(std::u16string_view interfaceName) noexcept;

// True for the page style "form" in any case.
bool IsFormPage(std::u16string_view pageStyle) noexcept;

std::u16string GatewayPage(const GatewayPageSettings& settings);

// Text safe inside a double-quoted attribute or as element text: & < > " escaped.
std::u16string HtmlEscaped(std::u16string_view text);

// One URL path segment, percent-encoded as UTF-8 but for the unreserved characters and the
// escapes already written ("%" and two hexadecimal digits; a lone "%" is escaped); with
// `keepSlashes` a path of segments ("/" and ":" kept).
std::u16string PercentEncoded(std::u16string_view text, bool keepSlashes);
