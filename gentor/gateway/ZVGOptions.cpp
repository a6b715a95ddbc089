/*
 * Keeps named host values, one entry per name, and owns one reference to each non-null value until
 * it is replaced or cleared.
 */
#include "ZVGOptions.h"

void ZVGOptions::Set(std::u16string_view name, ZVIHostValue* value) {
  for (auto& entry : values_) {
    if (entry.first == name) {
      // The new reference is taken before the old one is released, since both may be the same
      // object.
      if (value)
        value->AddRef();
      if (entry.second)
        entry.second->Release();
      entry.second = value;
      return;
    }
  }
  values_.emplace_back(std::u16string(name), value);
  if (value)
    value->AddRef();
}

bool ZVGOptions::IsTrue(std::u16string_view name) const {
  for (const auto& entry : values_) {
    std::int32_t value = 0;
    if (entry.first == name)
      return entry.second && entry.second->GetLong(&value) >= 0 && value != 0;
  }
  return false;
}

void ZVGOptions::Clear() noexcept {
  for (auto& entry : values_)
    if (entry.second)
      entry.second->Release();
  values_.clear();
}
