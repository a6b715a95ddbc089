/*
 * Edits the two generated files purely as text, by searching for fixed strings and not by parsing
 * XML. Both rewrites reduce line ends to LF, make their replacements and restore CR LF at the end.
 * The search strings must therefore match the generated text exactly, down to tabs and quotes.
 */
#include "WebConfigRewrite.h"

#include "record/RecordXml.h"
#include "settings/Tables.h"

namespace {

constexpr std::string_view kAppSettingsEnd = "\t</appSettings>";
constexpr std::string_view kDebugCompilation = "<compilation defaultLanguage=\"c#\" debug=\"true\">";
constexpr std::string_view kReleaseCompilation = "<compilation defaultLanguage=\"c#\" debug=\"false\">";
constexpr std::string_view kJavaScriptMarker = "<%-- User Defined JavaScript Files --%>";
constexpr std::string_view kScriptStart = "<script language=\"JavaScript\" type=\"text/javascript\" src=\"";
constexpr std::string_view kScriptEnd = "\"></script>\n";

// Line ends as one line feed, as the rewrites search the text.
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Only a CR directly before an LF is dropped; a lone CR stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      out += text[i];
  return out;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  // Expects text from withLineFeeds; an existing CR LF would get a second CR.
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string WebConfigEscape(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  // One pass over the input, so the "&" of an inserted entity is not escaped again: "a<b" gives
  // "a&lt;b".
  for (char16_t c : text) {
    switch (c) {
      case u'>': escaped += u"&gt;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'"': escaped += u"&quot;"; break;
      case u'\'': escaped += u"&apos;"; break;
      case u'&': escaped += u"&amp;"; break;
      default: escaped += c;
    }
  }
  return RecordUtf8(escaped);
}

void UpdateAppSetting(std::string& webConfig, std::u16string_view key, std::u16string_view value) {
  const std::string k = WebConfigEscape(key);
  const std::string v = WebConfigEscape(value);
  if (IsSystemConfigKey(key)) {
    const std::string start = "add key=\"" + k + "\" value=\"";
    const size_t at = webConfig.find(start);
    if (at == std::string::npos)
      return;
    const size_t from = at + start.size();
    // An escaped value holds no bare quote, so the next quote ends the old value.
    const size_t to = webConfig.find('"', from);
    webConfig.replace(from, (to == std::string::npos ? webConfig.size() : to) - from, v);
    return;
  }
  const size_t at = webConfig.find(kAppSettingsEnd);
  if (at == std::string::npos)
    return;
  // Each new entry goes directly before the closing tag, so entries keep the order of the
  // settings, and a repeated key is added twice.
  webConfig.replace(at, kAppSettingsEnd.size(),
                    "\t\t<add key=\"" + k + "\" value=\"" + v + "\" />\n" + std::string(kAppSettingsEnd));
}

std::string RewriteWebConfigText(std::string_view webConfig, const std::vector<WebConfigSetting>& settings,
                                 bool debugBuild) {
  std::string text = withLineFeeds(webConfig);
  for (const auto& [key, value] : settings)
    UpdateAppSetting(text, key, value);
  if (!debugBuild) {
    // Only the first match is changed, and a debug build keeps the text as generated.
    const size_t at = text.find(kDebugCompilation);
    if (at != std::string::npos)
      text.replace(at, kDebugCompilation.size(), kReleaseCompilation);
  }
  return withCrLf(text);
}

std::string RewriteDefaultPageText(std::string_view page, const std::vector<std::u16string>& javaScriptFiles) {
  std::string text = withLineFeeds(page);
  const size_t at = text.find(kJavaScriptMarker);
  // The original page is returned, with its own line ends, not the normalised copy.
  if (at == std::string::npos)
    return std::string(page);
  std::string block;
  for (const std::u16string& file : javaScriptFiles) {
    const size_t slash = file.rfind(u'\\');
    const std::u16string name = slash == std::u16string::npos ? file : file.substr(slash + 1);
    // The first element takes the marker's place and its indentation; later ones need their own
    // tabs. An empty list simply removes the marker.
    if (!block.empty())
      block += "\t\t";
    block += std::string(kScriptStart) + WebConfigEscape(name) + std::string(kScriptEnd);
  }
  text.replace(at, kJavaScriptMarker.size(), block);
  return withCrLf(text);
}
