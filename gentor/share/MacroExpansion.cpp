#include "MacroExpansion.h"

std::u16string ExpandMacro(std::u16string text, std::u16string_view name, std::u16string_view value) {
  if (name.empty())
    return text;  // an empty name would match everywhere and never end
  for (std::size_t at = text.find(name); at != std::u16string::npos; at = text.find(name, at)) {
    text.replace(at, name.size(), value);
    at += value.size();
  }
  return text;
}
