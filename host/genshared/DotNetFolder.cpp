// Where the .NET SDK is, and the registry file box's texts.
#include <mutex>
#include <string>

#include "gensharedControl.h"
#include "host/genshared.h"

namespace {

std::mutex lock;
bool hasFolder = false;
std::u16string& folderText() {
  static std::u16string text;
  return text;
}

void copyOut(const std::u16string& text, char16_t* out) {
  const size_t n = text.copy(out, ZV_PATH_CHARS - 1);
  out[n] = 0;
}

}  // namespace

void ZVStubSetDotNetFolder(const char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  hasFolder = folder != nullptr;
  folderText() = folder ? folder : u"";
}

// Without a folder set, the SDK stands in the tool folder, where the build puts the stand-in tools.
void ZVGenGetDotNetFolder(char16_t* folder) {
  if (!folder)
    return;
  std::unique_lock<std::mutex> hold(lock);
  if (hasFolder) {
    copyOut(folderText(), folder);
    return;
  }
  hold.unlock();
  char16_t tools[512] = {};
  ZVGenGetToolFolder(tools);
  copyOut(tools, folder);
}

void ZVGenAddResourceFile(const char16_t* targetFolder, const char16_t* path, char16_t* text) {
  if (!text)
    return;
  const char16_t* shown = path ? ZVGenResolvePath(path, targetFolder ? targetFolder : u"") : u"";
  copyOut(shown ? shown : u"", text);
}

std::int32_t ZVGenRefreshResourceList(const char16_t* text) {
  if (!text)
    return 0;
  const std::u16string_view t(text);
  return (t.size() >= 2 && t[1] == u':') || (t.size() >= 2 && t[0] == u'\\' && t[1] == u'\\') ? 1 : 0;
}
