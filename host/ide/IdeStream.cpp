#include "IdeStream.h"

#include <algorithm>
#include <cstring>

#include "host/hostvm.h"

namespace zvide {

IdeStream::IdeStream(std::u16string projectName, std::string bytes)
    : name_(std::move(projectName)), bytes_(std::move(bytes)) {}

ZVSTATUS IdeStream::Read(void* buffer, std::uint32_t bytes, std::uint32_t* read) {
  if (!buffer && bytes)
    return ZV_FAIL;
  size_t n = std::min<size_t>(bytes, bytes_.size() - position_);
  if (n)
    std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  if (read)
    *read = static_cast<std::uint32_t>(n);
  return ZV_OK;
}

ZVSTATUS IdeStream::Write(const void* buffer, std::uint32_t bytes, std::uint32_t* written) {
  if (!buffer && bytes)
    return ZV_FAIL;
  bytes_.append(static_cast<const char*>(buffer), bytes);
  if (written)
    *written = bytes;
  return ZV_OK;
}

ZVSTATUS IdeStream::GetSize(std::uint32_t* bytes) {
  if (!bytes)
    return ZV_FAIL;
  *bytes = static_cast<std::uint32_t>(bytes_.size());
  return ZV_OK;
}

ZVSTATUS IdeStream::GetName(ZVIString** name) { return CreateZVIString(name_.c_str(), name); }

}  // namespace zvide
