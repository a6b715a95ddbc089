// A project property stream for the portable tests: keeps what is written, in memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/ZVIGeneratorStream.h"

// Keeps what is written; refuses every write once `room` bytes are used up.
class BytesStream : public ZVIGeneratorStream {
public:
  explicit BytesStream(size_t room = SIZE_MAX) : room_(room) {}
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return 1; }
  std::uint32_t ZV_STDCALL Release() override { return 1; }
  ZVSTATUS ZV_STDCALL Read(void*, std::uint32_t, std::uint32_t*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Write(const void* buffer, std::uint32_t bytes, std::uint32_t* written) override {
    std::uint32_t n = static_cast<std::uint32_t>(std::min<size_t>(bytes, room_ - bytes_.size()));
    bytes_.append(static_cast<const char*>(buffer), n);
    *written = n;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetSize(std::uint32_t*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetName(ZVIString**) override { return ZV_FAIL; }

  std::u16string Text() const {
    std::u16string text(bytes_.size() / 2, u'\0');
    std::memcpy(text.data(), bytes_.data(), text.size() * 2);
    return text;
  }

private:
  size_t room_;
  std::string bytes_;
};
