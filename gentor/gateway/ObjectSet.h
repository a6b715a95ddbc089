// The chosen objects of a project, by class name: whether a new choice differs from the held one.
#pragma once

#include <string>
#include <vector>

// Changed when the counts differ or a new name (compared exactly) is not among the old names, so
// the same names in another order are no change.
bool ObjectSetChanged(const std::vector<std::u16string>& held, const std::vector<std::u16string>& chosen);
