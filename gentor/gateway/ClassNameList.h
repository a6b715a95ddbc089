// The names of the classes a class check has visited.
#pragma once

#include <string_view>

class ClassNameList {
public:
  virtual bool Contains(std::u16string_view name) const = 0;
  virtual bool Add(std::u16string_view name) = 0;  // false when out of memory
  virtual void Clear() = 0;

protected:
  ~ClassNameList() = default;
};
