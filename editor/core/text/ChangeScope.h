// Marks one edit at the store's surface: the steps made inside it are reported as one change when
// the outermost scope of the buffer ends.
#pragma once

#include "text/Buffer.h"

namespace zv {

class ChangeScope {
public:
  explicit ChangeScope(Buffer* buffer) noexcept : buffer_(buffer) {
    if (buffer_)
      ++buffer_->changeDepth_;
  }
  ~ChangeScope() {
    if (buffer_ && --buffer_->changeDepth_ == 0)
      buffer_->ReportChange();
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

private:
  Buffer* buffer_;
};

}  // namespace zv
