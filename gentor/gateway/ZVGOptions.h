// A class check's options: (name, host value) pairs; an option that is not set counts as false.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/ZVIClassDef.h"

class ZVGOptions {
public:
  ZVGOptions() = default;
  ~ZVGOptions() { Clear(); }
  ZVGOptions(const ZVGOptions&) = delete;
  ZVGOptions& operator=(const ZVGOptions&) = delete;

  // Keeps the value with a reference added, replacing one set before under the name.
  void Set(std::u16string_view name, ZVIHostValue* value);
  bool IsTrue(std::u16string_view name) const;
  void Clear() noexcept;

private:
  std::vector<std::pair<std::u16string, ZVIHostValue*>> values_;
};

// Option names.
constexpr std::u16string_view kCollapseClassHierarchy = u"CollapseClassHierarchy";
constexpr std::u16string_view kAllowVisualTypes = u"AllowVisualTypes";
constexpr std::u16string_view kIncludeEventsInScriptList = u"IncludeEventsInScriptList";
