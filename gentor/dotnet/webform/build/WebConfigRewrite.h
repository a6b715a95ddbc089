// The project's settings put into the two files the translator generates for a Web Forms
// application: web.config gets the configuration settings as appSettings entries (and
// debug="false" for a release build), default.aspx one script element per JavaScript file in
// place of its marker comment. Both files are UTF-8 text; values are written whole, escaped
// for XML. A text the rewrite looks for that is absent leaves the file as it was.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using WebConfigSetting = std::pair<std::u16string, std::u16string>;

// The text with > < " ' & replaced by their entities, as UTF-8.
std::string WebConfigEscape(std::u16string_view text);

// Changes one appSettings entry of the web.config text: a system setting's existing entry gets
// the new value; a key of the project's own is added before the closing appSettings tag.
void UpdateAppSetting(std::string& webConfig, std::u16string_view key, std::u16string_view value);

// The whole web.config rewrite, on text with CR LF or LF line ends; the answer has CR LF.
std::string RewriteWebConfigText(std::string_view webConfig, const std::vector<WebConfigSetting>& settings,
                                 bool debugBuild);

// The default.aspx rewrite: the marker replaced by the script elements of the files' names.
std::string RewriteDefaultPageText(std::string_view page, const std::vector<std::u16string>& javaScriptFiles);
