// Entry names and kinds of a library: an object name, a point and a suffix. Source entries end in
// ".sr" and a kind letter; the object's compiled entry ends in the kind's word instead.
#pragma once

#include <string>
#include <string_view>

namespace zvlib {

// The word that ends the compiled entry of a source entry of that kind letter.
std::u16string_view CompiledKindWord(char16_t kindLetter) noexcept;

// "w_main.srw" -> "w_main.win"; the name must end in ".sr" and a letter.
std::u16string CompiledEntryName(std::u16string_view sourceName);

// At least 4 characters with ".sr" at 4 characters before the end.
bool IsSourceEntryName(std::u16string_view name) noexcept;

// Ends in ".srd", ".srp" or ".srq" (data objects, pipelines and queries), case as written.
bool IsDataSourceEntryName(std::u16string_view name) noexcept;

}  // namespace zvlib
