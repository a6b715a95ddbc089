/*
 * Builds the text of an HTML page that reaches a function through a gateway URL, by a link or by a
 * form with one input per argument. GatewayPage writes the lines in order into a PageText and
 * picks the link or the form with IsFormPage. gatewayUrl joins the address for both kinds, with
 * GatewayPart choosing the program and PercentEncoded treating the texts from the settings.
 * Percent-encoding comes before HTML escaping, so an ampersand in a name is already "%26" when
 * HtmlEscaped sees it.
 */
#include "GatewayPage.h"

#include "TextCompare.h"

namespace {

struct GatewayProgram {
  std::u16string_view Interface;
  std::u16string_view Part;
};

// An empty Part adds nothing to the URL, so NSAPI goes from the URL path straight to the section.
constexpr GatewayProgram kGatewayPrograms[] = {
    {u"CGI", u"zvcgi60.exe/"},
    {u"ISAPI", u"zvisa60.dll/"},
    {u"NSAPI", u""},
};

bool unreserved(char16_t c) noexcept {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' ||
         c == u'.' || c == u'_' || c == u'~';
}

bool hexDigit(char16_t c) noexcept {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "%" and two hexadecimal digits at `i`: an escape already written.
bool escapeAt(std::u16string_view text, std::size_t i) noexcept {
  // Both digits must lie inside the text: "%41" is kept, while a final "%4" fails the bound and
  // comes out as "%254".
  return text[i] == u'%' && i + 2 < text.size() && hexDigit(text[i + 1]) && hexDigit(text[i + 2]);
}

void appendByte(std::u16string& out, unsigned byte) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'%';
  out += kHex[(byte >> 4) & 0xF];
  out += kHex[byte & 0xF];
}

// The code point at `i` (a lone surrogate stands for U+FFFD), `i` moved past it.
char32_t codePoint(std::u16string_view text, std::size_t& i) noexcept {
  char32_t c = text[i++];
  // A high surrogate joins only with a low one right after it: D83D DE00 gives 0x10000 + 0xF400 +
  // 0x200 = 0x1F600, and `i` moves by two.
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
}

// The lead byte tells the length and each further byte carries six bits: U+00E9 gives C3 A9,
// written "%C3%A9".
void appendUtf8(std::u16string& out, char32_t c) {
  if (c < 0x80) {
    appendByte(out, c);
  } else if (c < 0x800) {
    appendByte(out, 0xC0 | (c >> 6));
    appendByte(out, 0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    appendByte(out, 0xE0 | (c >> 12));
    appendByte(out, 0x80 | ((c >> 6) & 0x3F));
    appendByte(out, 0x80 | (c & 0x3F));
  } else {
    appendByte(out, 0xF0 | (c >> 18));
    appendByte(out, 0x80 | ((c >> 12) & 0x3F));
    appendByte(out, 0x80 | ((c >> 6) & 0x3F));
    appendByte(out, 0x80 | (c & 0x3F));
  }
}

// The gateway URL up to the function name, already escaped for a double-quoted attribute.
std::u16string gatewayUrl(const GatewayPageSettings& s) {
  std::u16string url = PercentEncoded(s.UrlPath, true);
  url += u'/';
  url += GatewayPart(s.Interface);
  // Slashes are escaped here and in the names below, so a section "a/b" stays one segment,
  // "a%2Fb".
  url += PercentEncoded(s.Section, false);
  url += u'/';
  url += PercentEncoded(s.ObjectName, false);
  url += u'/';
  url += PercentEncoded(s.FunctionName, false);
  return HtmlEscaped(url);
}

// Builds the page line by line.
class PageText {
public:
  PageText& operator<<(std::u16string_view piece) {
    text_ += piece;
    return *this;
  }
  void endLine() { text_ += u"\r\n"; }
  std::u16string take() { return std::move(text_); }

private:
  std::u16string text_;
};

}  // namespace

std::u16string_view GatewayPart(std::u16string_view interfaceName) noexcept {
  for (const GatewayProgram& program : kGatewayPrograms)
    if (EqualIgnoringCase(interfaceName, program.Interface))
      return program.Part;
  return {};
}

bool IsFormPage(std::u16string_view pageStyle) noexcept { return EqualIgnoringCase(pageStyle, u"form"); }

std::u16string HtmlEscaped(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string PercentEncoded(std::u16string_view text, bool keepSlashes) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char16_t c = text[i];
    if (unreserved(c) || (keepSlashes && (c == u'/' || c == u':')) || escapeAt(text, i)) {
      // Of an escape only the "%" is kept here; its two digits pass as unreserved on the next
      // turns.
      out += c;
      ++i;
    } else {
      // codePoint moves `i` by one or two units, so a surrogate pair is encoded as one four-byte
      // character and not as two halves.
      appendUtf8(out, codePoint(text, i));
    }
  }
  return out;
}

std::u16string GatewayPage(const GatewayPageSettings& s) {
  PageText page;
  for (std::u16string_view line : {u"<html>", u"<head>"}) {
    page << line;
    page.endLine();
  }
  page << u"<title>" << HtmlEscaped(s.PageTitle) << u"</title>";
  page.endLine();
  for (std::u16string_view line : {u"</head>", u"<body>"}) {
    page << line;
    page.endLine();
  }
  // Any style but "form", the empty one included, gives the link.
  if (!IsFormPage(s.PageStyle)) {
    page << u"<A HREF=\"" << gatewayUrl(s) << u"?\">" << HtmlEscaped(s.LinkText) << u"</A>";
    page.endLine();
  } else {
    page << u"<p><FORM METHOD=\"" << HtmlEscaped(s.FormMethod) << u"\" ACTION=\"" << gatewayUrl(s) << u"/\">";
    page.endLine();
    for (const std::u16string& argument : s.Arguments) {
      std::u16string name = HtmlEscaped(argument);
      page << u"Enter " << name << u":  <input name=\"" << name << u"\" type=\"TEXT\" align=right> <br>";
      page.endLine();
    }
    page << u"<input type=\"submit\" value=\"Submit\">  <input type=\"reset\" value=\"Reset\">";
    page.endLine();
    page << u"</FORM>";
    page.endLine();
  }
  for (std::u16string_view line : {u"</body>", u"</html>"}) {
    page << line;
    page.endLine();
  }
  return page.take();
}
