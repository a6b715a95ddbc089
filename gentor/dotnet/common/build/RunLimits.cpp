/*
 * Joins each planned folder with its inner part, measures the result against the tool limits and
 * words the errors for a path too long or a program that died. FirstPathTooLong and
 * FolderOfPathTooLong run the same search, so for the same list they speak of the same entry.
 */
#include "RunLimits.h"

#include "zv/format.h"

namespace {

std::u16string whole(const PlannedPath& p) {
  if (p.Inside.empty())
    return p.Folder;
  // A drive root such as "C:\" brings its own backslash; a second one would be counted in the
  // length.
  if (!p.Folder.empty() && p.Folder.back() == u'\\')
    return p.Folder + p.Inside;
  return p.Folder + u"\\" + p.Inside;
}

// A folder's final backslash is not counted: 247 characters and the backslash pass, 248 and the
// backslash do not.
bool fits(const std::u16string& path) {
  if (!path.empty() && path.back() == u'\\')
    return path.size() - 1 <= kLongestToolFolder;
  return path.size() <= kLongestToolPath;
}

const PlannedPath* firstTooLong(const std::vector<PlannedPath>& planned) {
  for (const PlannedPath& p : planned)
    if (!fits(whole(p)))
      return &p;
  return nullptr;
}

}  // namespace

std::u16string FirstPathTooLong(const std::vector<PlannedPath>& planned) {
  const PlannedPath* p = firstTooLong(planned);
  return p ? whole(*p) : std::u16string();
}

std::u16string FolderOfPathTooLong(const std::vector<PlannedPath>& planned) {
  const PlannedPath* p = firstTooLong(planned);
  return p ? p->Folder : std::u16string();
}

std::u16string PathTooLongText(std::u16string_view folder, std::u16string_view path) {
  return zv::format(u"Error: The folder \"%s\" is too deep for a deployment: the run would make \"%s\" (%u characters), "
                    u"and the build tools take at most %u. Use a shorter folder.",
                    folder, path, static_cast<unsigned>(path.size()), static_cast<unsigned>(kLongestToolPath));
}

std::u16string CrashExitText(std::u16string_view program, std::uint32_t code) {
  return zv::format(u"Error: %s ended abnormally (exit code 0x%08X); the deployment stopped there. See DeployLog.txt.",
                    program, static_cast<unsigned>(code));
}

std::u16string ScriptToolDiedText(std::u16string_view batch, std::u16string_view log) {
  return zv::format(u"Error: A program that %s ran ended abnormally; the deployment stopped there. See \"%s\".", batch,
                    log);
}
