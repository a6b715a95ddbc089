// The web application's address as the General page previews it and as the Run page stores it
// for the run arguments.
#pragma once

#include <string>
#include <string_view>

// The preview shows at most this many characters of the typed name.
constexpr size_t UrlPreviewNameLimit = 199;

// "http://", then "<ServerName>" when a setup package is built (the server is not known yet) or
// the server, then "/" and the first characters of the name.
std::u16string UrlPreview(bool buildSetupFile, std::u16string_view server, std::u16string_view name);

// The run arguments: the scheme kept from the current arguments when they begin exactly with
// "http://" or "https://" (anything else gives "http://"), then server, "/" and name.
std::u16string RunApplicationUrl(std::u16string_view arguments, std::u16string_view server,
                                 std::u16string_view name);
