/*
 * Keeps one counted reference to a host string through copying, assignment, append and
 * destruction. Copies share the string by AddRef, and Clear gives the reference up for the
 * destructor and before a new string is stored. When making a string from text fails, nothing is
 * thrown: the holder stays empty and a per-thread counter rises, which tells a failure from a null
 * text.
 */
#include "CZV_String.h"

#include <cstring>

#include "host/hostshared.h"

namespace {

// A host string made from a private copy of the text, as the IDE's own holder does; none when
// either allocation fails.
thread_local std::uint32_t failedMakes = 0;

ZVIString* createFromCopy(const char16_t* text) {
  std::uint32_t bytes = sizeof(char16_t);
  // Counts bytes with the terminator already included: "ab" gives 2 + 2 * 2 = 6.
  for (const char16_t* p = text; *p; ++p)
    bytes += sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(ZVMemAlloc(bytes));
  if (!copy) {
    CZV_String::NoteFailedMake();
    return nullptr;
  }
  std::memcpy(copy, text, bytes);
  ZVIString* string = nullptr;
  if (ZVCreateString(copy, &string) < 0) {
    string = nullptr;
    CZV_String::NoteFailedMake();
  }
  ZVMemFree(copy);
  return string;
}

}  // namespace

CZV_String::CZV_String(const char16_t* text) : string_(text ? createFromCopy(text) : nullptr) {}

CZV_String::CZV_String(const CZV_String& other) noexcept : string_(other.string_) {
  if (string_)
    string_->AddRef();
}

CZV_String::~CZV_String() { Clear(); }

void CZV_String::Clear() noexcept {
  if (string_)
    string_->Release();
  string_ = nullptr;
}

// Takes no AddRef, so the caller must own the reference it passes, even for the string already
// held, because Clear releases the old one first.
void CZV_String::Attach(ZVIString* string) noexcept {
  Clear();
  string_ = string;
}

CZV_String CZV_String::operator=(const CZV_String& other) {
  if (this != &other && string_ != other.string_) {
    // The new reference is taken before the old one is released, so the incoming string stays
    // alive throughout.
    if (other.string_)
      other.string_->AddRef();
    Clear();
    string_ = other.string_;
  }
  return *this;
}

CZV_String CZV_String::operator=(const char16_t* text) {
  Clear();
  if (text && ZVCreateString(text, &string_) < 0) {
    string_ = nullptr;
    NoteFailedMake();
  }
  return *this;
}

CZV_String CZV_String::AssignCopy(const char16_t* text) {
  Clear();
  if (text)
    string_ = createFromCopy(text);
  return *this;
}

CZV_String CZV_String::operator+=(const CZV_String& other) {
  if (!string_) {
    string_ = other.string_;
    if (string_)
      string_->AddRef();
    return *this;
  }
  ZVIString* joined = nullptr;
  if (string_->Concat(other.string_, &joined) < 0)
    joined = nullptr;
  // The old string is the receiver of Concat, so it is released only afterwards; a failed Concat
  // leaves the holder empty.
  Clear();
  string_ = joined;
  return *this;
}

std::uint32_t CZV_String::FailedMakes() noexcept { return failedMakes; }

void CZV_String::NoteFailedMake() noexcept { ++failedMakes; }

const char16_t* CZV_String::GetText() const noexcept {
  const char16_t* text = nullptr;
  if (string_ && string_->GetText(&text) < 0)
    text = nullptr;
  return text;
}
