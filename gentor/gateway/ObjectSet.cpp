/*
 * Compares the two name lists by count first, then looks up each chosen name among the held ones.
 */
#include "ObjectSet.h"

#include <algorithm>

bool ObjectSetChanged(const std::vector<std::u16string>& held, const std::vector<std::u16string>& chosen) {
  if (held.size() != chosen.size())
    return true;
  return std::any_of(chosen.begin(), chosen.end(),
                     [&](const std::u16string& name) { return std::find(held.begin(), held.end(), name) == held.end(); });
}
