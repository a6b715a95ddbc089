// The current target's folder, as the stand-in IDE set it.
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

}  // namespace

void ZVStubSetTargetFolder(const char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  // Null and empty differ: null means there is no target, while an empty text still counts as one.
  hasFolder = folder != nullptr;
  folderText() = folder ? folder : u"";
}

std::int32_t ZVGenGetTargetFolder(ZVSession*, char16_t* folder) {
  if (!folder)
    return 0;
  std::lock_guard<std::mutex> hold(lock);
  // copy adds no terminator and stops at ZV_PATH_CHARS - 1, which leaves room for the zero below.
  size_t n = hasFolder ? folderText().copy(folder, ZV_PATH_CHARS - 1) : 0;
  folder[n] = 0;
  return hasFolder ? 1 : 0;
}
