// The stand-in's host strings, both kinds: one block from the host heap holding the object and
// its text, a thread-safe reference count, freed at the last release.
#pragma once

#include <atomic>
#include <cstring>
#include <new>

#include "host/hostshared.h"

namespace zvhost {

std::int32_t textLength(const char16_t* text) noexcept;

// Interface is ZVIString (hostvm's kind) or ZVISharedString (hostshared's kind); they differ in
// slot 3 only.
template <typename Interface>
class HostString final : public Interface {
public:
  // A new string with one reference, or none when the host heap is out of memory.
  static HostString* make(const char16_t* text, std::int32_t length) {
    void* block = ZVMemAlloc(static_cast<std::uint32_t>(sizeof(HostString) + (length + 1) * sizeof(char16_t)));
    if (!block)
      return nullptr;
    return new (block) HostString(text, length);
  }

  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    std::uint32_t left = --refs_;
    if (left == 0) {
      this->~HostString();
      ZVMemFree(this);
    }
    return left;
  }

  ZVSTATUS ZV_STDCALL GetLength(std::int32_t* count) override {
    if (!count)
      return ZV_FAIL;
    *count = length_;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetText(const char16_t** text) override {
    if (!text)
      return ZV_FAIL;
    *text = chars();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Substring(std::int32_t start, std::int32_t length, ZVIString** out) override {
    if (!out || start < 0 || length < 0 || start > length_)
      return ZV_FAIL;
    if (length > length_ - start)
      length = length_ - start;
    return answer(make(chars() + start, length), out);
  }
  ZVSTATUS ZV_STDCALL Concat(ZVIString* other, ZVIString** out) override {
    if (!out)
      return ZV_FAIL;
    *out = nullptr;
    const char16_t* tail = nullptr;
    std::int32_t tailLength = 0;
    if (other && (other->GetText(&tail) < 0 || other->GetLength(&tailLength) < 0))
      return ZV_FAIL;
    void* block = ZVMemAlloc(static_cast<std::uint32_t>(sizeof(HostString) +
                                                        (length_ + tailLength + 1) * sizeof(char16_t)));
    if (!block)
      return ZV_FAIL;
    HostString* joined = new (block) HostString(chars(), length_);
    std::memcpy(joined->chars() + length_, tail, tailLength * sizeof(char16_t));
    joined->length_ += tailLength;
    joined->chars()[joined->length_] = 0;
    *out = as(joined);
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL Reserved10() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL CompareTo(ZVIString* other, std::int32_t* result) override {
    const char16_t* text = nullptr;
    if (!other || !result || other->GetText(&text) < 0)
      return ZV_FAIL;
    *result = compare(text);
    return ZV_OK;
  }

  // Slot 3 of each kind.
  ZVSTATUS ZV_STDCALL GetValue(const char16_t** text) { return GetText(text); }
  ZVSTATUS ZV_STDCALL Compare(ZVIString* other, std::int32_t* result) { return CompareTo(other, result); }

private:
  HostString(const char16_t* text, std::int32_t length) : length_(length) {
    if (length)
      std::memcpy(chars(), text, length * sizeof(char16_t));
    chars()[length] = 0;
  }
  ~HostString() = default;

  char16_t* chars() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
  std::int32_t compare(const char16_t* text) noexcept {
    const char16_t* mine = chars();
    while (*mine && *mine == *text) {
      ++mine;
      ++text;
    }
    return *mine == *text ? 0 : (*mine < *text ? -1 : 1);
  }
  // Every kind hands out its strings through the ZVIString table type.
  static ZVIString* as(HostString* s) noexcept { return reinterpret_cast<ZVIString*>(static_cast<Interface*>(s)); }
  static ZVSTATUS answer(HostString* s, ZVIString** out) {
    *out = s ? as(s) : nullptr;
    return s ? ZV_OK : ZV_FAIL;
  }

  std::atomic<std::uint32_t> refs_{1};
  std::int32_t length_;
};

// Creation for the two export functions: negative with *out none on failure.
template <typename Interface>
ZVSTATUS createHostString(const char16_t* text, ZVIString** out) {
  if (!out)
    return ZV_FAIL;
  if (!text)
    text = u"";
  HostString<Interface>* s = HostString<Interface>::make(text, textLength(text));
  *out = s ? reinterpret_cast<ZVIString*>(static_cast<Interface*>(s)) : nullptr;
  return s ? ZV_OK : ZV_FAIL;
}

}  // namespace zvhost
