/*
 * Returns 0 to let the close go on and 1 to refuse it; a failed save refuses without activating
 * the view.
 */
#include "DocumentClose.h"

std::int32_t DocumentCloseRefusal(bool modified, const std::function<CloseAnswer()>& ask,
                                  const std::function<bool()>& save, const std::function<void()>& activate) {
  if (!modified)
    return 0;
  switch (ask()) {
    case CloseAnswer::Cancel:
      activate();
      return 1;
    case CloseAnswer::Yes:
      return save() ? 0 : 1;
    case CloseAnswer::No:
      break;
  }
  return 0;
}
