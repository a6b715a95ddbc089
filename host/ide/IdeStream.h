// The stand-in IDE's generator stream: the stored bytes of one project, read from the start and
// written by appending, as the IDE hands a fresh stream to each load or save.
#pragma once

#include <string>

#include "IdeObject.h"
#include "host/ZVIGeneratorStream.h"

namespace zvide {

class IdeStream final : public IdeObject<ZVIGeneratorStream> {
public:
  explicit IdeStream(std::u16string projectName, std::string bytes = {});

  ZVSTATUS ZV_STDCALL Read(void* buffer, std::uint32_t bytes, std::uint32_t* read) override;
  ZVSTATUS ZV_STDCALL Write(const void* buffer, std::uint32_t bytes, std::uint32_t* written) override;
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetSize(std::uint32_t* bytes) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;

  const std::string& Bytes() const noexcept { return bytes_; }

private:
  std::u16string name_;
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace zvide
