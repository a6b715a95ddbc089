// Writing a file the desktop target rewrites (the deployed-information XML): the bytes go to a
// new file beside it, created exclusively under an unpredictable name, which then takes the
// target's place, so a failure leaves the old file whole. The target's attributes are kept, a
// link is followed to the file it names, and a read-only target is refused.
#pragma once

#include <string>
#include <string_view>

bool ReplaceFileContents(const std::wstring& path, std::string_view bytes);
