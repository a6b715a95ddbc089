// The class check's visited classes in the generators' wide string list.
#pragma once

#include <string>

#include "ClassNameList.h"
#include "ZVGStringList.h"

class VisitedClassList final : public ClassNameList {
public:
  bool Contains(std::u16string_view name) const override {
    return list_.Find(std::u16string(name).c_str()) >= 0;
  }
  bool Add(std::u16string_view name) override {
    std::int32_t at = list_.Add(std::u16string(name).c_str());
    return at >= 0 && list_.GetAt(at) != nullptr;
  }
  void Clear() override { list_.RemoveAll(); }

private:
  mutable ZVGStringList list_;
};
