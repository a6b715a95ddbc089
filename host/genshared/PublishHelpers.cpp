// What the generators ask before publishing: the SDK, location syntax, and removing a folder the
// publication leaves behind.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <string>
#include <string_view>

#include "gensharedControl.h"
#include "host/genshared.h"

namespace {

std::atomic<std::int32_t> sdkPresent{1};

// "<scheme>host..." with something after the scheme and no blank anywhere.
bool schemeLocation(const char16_t* text, std::initializer_list<std::u16string_view> schemes) {
  if (!text)
    return false;
  std::u16string_view t(text);
  if (t.find_first_of(u" \t") != std::u16string_view::npos)
    return false;
  for (std::u16string_view scheme : schemes)
    if (t.size() > scheme.size() && t.substr(0, scheme.size()) == scheme && t[scheme.size()] != u'/')
      return true;
  return false;
}

}  // namespace

std::int32_t ZVGenCheckWindowsSdk() { return sdkPresent.load(); }

void ZVStubSetWindowsSdk(std::int32_t present) { sdkPresent = present; }

std::int32_t ZVGenIsValidHttpUrl(const char16_t* text) { return schemeLocation(text, {u"http://", u"https://"}) ? 1 : 0; }

std::int32_t ZVGenIsValidUncPath(const char16_t* text) { return schemeLocation(text, {u"ftp://"}) ? 1 : 0; }

// The folder and everything in it; a link inside is removed, not followed (the shell's delete
// does not descend into reparse points).
void ZVGenReleaseText(const char16_t* folder) {
  if (!folder || !folder[0])
    return;
  std::wstring from = reinterpret_cast<const wchar_t*>(folder);
  while (!from.empty() && from.back() == L'\\')
    from.pop_back();
  if (from.size() < 4 || GetFileAttributesW(from.c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  from.push_back(L'\0');  // the shell takes a doubly terminated list
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationW(&operation);
}
