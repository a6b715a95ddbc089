// The connector as the IDE meets it, for the demonstration: loaded by file name, it checks out a
// repository, sees a change, answers its status and a copy of its base file to diff against, and
// commits it, all through its exports. Prints each step; answers 1 at the first that fails.
// Usage: vcsbridge_demo <repository URL> <working-copy folder> <file in the repository>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Bridge.h"
#include "SvnWorld.h"

namespace {

const char* statusName(int32_t status) {
  static const char* const kNames[] = {"?", "none", "unversioned", "normal", "added", "missing", "deleted",
                                       "replaced", "modified", "merged", "conflicted", "ignored", "obstructed",
                                       "external", "incomplete"};
  return status >= 0 && status < 15 ? kNames[status] : "?";
}

void notified(const char16_t* path, int32_t, int32_t action, void*) {
  std::printf("     notified: action %d, %s\n", action, utf8(path).c_str());
}

bool ok(SvnSessionHandle s, const char* step, int32_t code) {
  if (code == 0)
    return true;
  std::printf("   %s failed (%d): %s\n", step, code, utf8(lastError(s)).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4)
    return 2;
  const std::string url = argv[1], wc = argv[2], name = argv[3];
  const Bridge& b = Bridge::get();
  if (!b.missing.empty()) {
    std::printf("   exports missing: %s\n", b.missing.c_str());
    return 1;
  }
  std::printf("   %s loaded, every export found\n", Bridge::path());
  SvnSessionHandle s = b.Init();
  const std::u16string file = u16(wc + "/" + name);

  std::printf("== CheckOut %s into %s\n", url.c_str(), wc.c_str());
  if (!ok(s, "CheckOut", b.CheckOut(s, u16(url).c_str(), u16(wc).c_str(), notified, nullptr)))
    return 1;

  std::printf("== A change to %s\n", name.c_str());
  std::ofstream(utf8(file), std::ios::app) << "// changed in the demonstration\n";
  int32_t status = 0;
  if (!ok(s, "GetWcStatus", b.GetWcStatus(s, file.c_str(), &status)))
    return 1;
  std::printf("   GetWcStatus: %d (%s); IsCanShowDiff: %s\n", status, statusName(status),
              b.IsCanShowDiff(s, file.c_str()) ? "yes" : "no");

  int32_t length = 0;
  if (!ok(s, "GetBaseFilePath", b.GetBaseFilePath(s, file.c_str(), true, nullptr, &length)))
    return 1;
  std::u16string copy(static_cast<size_t>(length), u'\0');
  b.GetBaseFilePath(s, file.c_str(), true, copy.data(), &length);
  std::printf("   GetBaseFilePath (a copy to diff against): %s\n", utf8(copy).c_str());
  // What the IDE's diff tool then shows: the base against the working file.
  std::fflush(stdout);
  std::string diff = "diff -u --label base --label working '" + utf8(copy) + "' '" + utf8(file) + "' | sed 's/^/   | /'";
  std::system(diff.c_str());

  std::printf("== Commit\n");
  const char16_t* paths[] = {file.c_str()};
  if (!ok(s, "Commit", b.Commit(s, paths, 1, u"A change from the demonstration", false, notified, nullptr)))
    return 1;
  int32_t revision = 0;
  b.GetWcStatus(s, file.c_str(), &status);
  b.GetBaseRevision(s, file.c_str(), &revision);
  std::printf("   GetWcStatus: %d (%s), base revision %d\n", status, statusName(status), revision);
  b.UnInit(s);
  return status == 3 ? 0 : 1;
}
