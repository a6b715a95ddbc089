// Rewriting a file so that a failure leaves the old one whole: the new content is written to a
// temporary file beside it (an unpredictable name, created exclusively) and moved into place.
// A read-only target is refused; the target's attributes are kept, and a target reached through
// a link is replaced where the link leads.
#pragma once

#include <functional>
#include <string>

// `write` fills the temporary file whose path it is given and answers whether it succeeded.
// True when the target now holds the new content.
bool ReplaceFileContent(const std::wstring& target, const std::function<bool(const std::wstring&)>& write);
