/*
 * Wraps a save in a question before it and a cleanup after it, both depending on whether the path
 * was taken beforehand.
 */
#include "SaveReplacing.h"

#include <system_error>

SaveOutcome SaveReplacing(const std::filesystem::path& path, const std::function<bool()>& askReplace,
                          const std::function<bool()>& save) {
  std::error_code error;
  // Looks at a link itself, so one whose target is missing still counts as existing and is not
  // removed after a failed save.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  if (existed && !askReplace())
    return SaveOutcome::Declined;
  if (save())
    return SaveOutcome::Saved;
  if (!existed)
    std::filesystem::remove(path, error);  // best effort: the failure to report is the save's
  return SaveOutcome::Failed;
}
