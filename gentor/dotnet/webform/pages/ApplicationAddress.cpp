/*
 * Joins scheme, server and name into the web application's address, once for display with a
 * shortened name and once in full.
 */
#include "ApplicationAddress.h"

std::u16string UrlPreview(bool buildSetupFile, std::u16string_view server, std::u16string_view name) {
  std::u16string url = u"http://";
  url += buildSetupFile ? std::u16string_view(u"<ServerName>") : server;
  url += u'/';
  url += name.substr(0, UrlPreviewNameLimit);
  return url;
}

std::u16string RunApplicationUrl(std::u16string_view arguments, std::u16string_view server,
                                 std::u16string_view name) {
  std::u16string_view scheme = u"http://";
  const size_t mark = arguments.find(u"://");
  if (mark != std::u16string_view::npos) {
    const std::u16string_view typed = arguments.substr(0, mark + 3);
    // Letter case counts: only the two exact schemes are kept.
    if (typed == u"https://")
      scheme = typed;
  }
  std::u16string url(scheme);
  url += server;
  url += u'/';
  url += name;
  return url;
}
