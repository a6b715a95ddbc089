// Holder of one reference to a host string.
//
// Texts of the generator object and its settings are held as CZV_String. genshared takes holders
// by reference in its exports, so the layout is one pointer and nothing else. An empty holder
// (no string) stands for no text at all; it differs from a holder of the empty text.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

class CZV_String {
public:
  CZV_String() noexcept = default;
  explicit CZV_String(const char16_t* text);  // null: an empty holder
  CZV_String(const CZV_String& other) noexcept;
  ~CZV_String();

  // Every assignment and the append answer a copy of the holder, with its own reference.
  CZV_String operator=(const CZV_String& other);
  CZV_String operator=(const char16_t* text);  // null: an empty holder
  CZV_String AssignCopy(const char16_t* text);
  CZV_String operator+=(const CZV_String& other);

  const char16_t* GetText() const noexcept;  // null for an empty holder
  ZVIString* Get() const noexcept { return string_; }
  bool IsEmpty() const noexcept { return string_ == nullptr; }
  void Clear() noexcept;
  // Releases the held string and keeps `string` with the reference the caller gives up.
  void Attach(ZVIString* string) noexcept;

  // Texts of which this thread could not make a host string so far: a caller that must make
  // every text of a whole (a project's settings) compares the count before and after.
  static std::uint32_t FailedMakes() noexcept;
  static void NoteFailedMake() noexcept;

private:
  ZVIString* string_ = nullptr;
};

static_assert(sizeof(CZV_String) == sizeof(void*), "genshared takes CZV_String as one pointer");
