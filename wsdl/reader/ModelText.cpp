/*
 * Stores model texts either in the table current on the thread or as private copies. A WMText is
 * one tagged address: the low bit marks a string it must delete, while table and blank texts are
 * merely pointed at.
 */
#include "ModelText.h"

namespace {

thread_local WMTextTable* current = nullptr;

// The text every blank WMText points at; no table needed.
const std::u16string& Blank() noexcept {
  static const std::u16string blank;
  return blank;
}

}  // namespace

const std::u16string& WMTextTable::Intern(std::u16string_view text) {
  auto it = texts_.find(text);
  if (it == texts_.end()) {
    auto held = std::make_unique<const std::u16string>(text);
    // The key views the heap string, not the argument, so it stays valid after the caller's text
    // is gone.
    const std::u16string_view key = *held;
    it = texts_.emplace(key, std::move(held)).first;
  }
  return *it->second;
}

WMTextTable* WMTextTable::Current() noexcept { return current; }

WMTextTable::Scope::Scope(WMTextTable& table) noexcept : previous_(current) { current = &table; }

WMTextTable::Scope::~Scope() { current = previous_; }

uintptr_t WMText::Own(std::u16string_view text) {
  auto own = std::make_unique<std::u16string>(text);
  // The low bit is free because a string object is aligned to more than one byte.
  return reinterpret_cast<uintptr_t>(own.release()) | kOwned;
}

WMText::WMText() noexcept : bits_(reinterpret_cast<uintptr_t>(&Blank())) {}

WMText::WMText(std::u16string_view text) : WMText() {
  if (text.empty())
    return;
  if (WMTextTable* table = WMTextTable::Current())
    bits_ = reinterpret_cast<uintptr_t>(&table->Intern(text));
  else
    bits_ = Own(text);
}

WMText::WMText(const WMText& other) : bits_(other.bits_ & kOwned ? Own(other.str()) : other.bits_) {}

WMText& WMText::operator=(const WMText& other) {
  if (this != &other)
    *this = WMText(other);
  return *this;
}

WMText& WMText::operator=(WMText&& other) noexcept {
  // The old text passes to other, whose destructor frees it if owned.
  std::swap(bits_, other.bits_);
  return *this;
}

WMText::~WMText() {
  if (bits_ & kOwned)
    delete reinterpret_cast<const std::u16string*>(bits_ & ~kOwned);
}
