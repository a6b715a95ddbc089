// Macro replacement in a post-build command line.
#pragma once

#include <string>
#include <string_view>

// Replaces every occurrence of `name` by `value`, searching on after each inserted value so that
// a value holding the name is not expanded again. Names match exactly, case-sensitively; an
// empty name replaces nothing.
std::u16string ExpandMacro(std::u16string text, std::u16string_view name, std::u16string_view value);
