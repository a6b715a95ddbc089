// What the stand-in compiler refuses in a source: a declared name that is not a Quillon
// identifier. An identifier begins with a letter (ASCII, or any character beyond ASCII other
// than a line or paragraph separator) or "_", and goes on with letters, digits and "_", "$",
// "#", "%", "-". Declared names are those of types ("type N from ..."), functions and
// subroutines with their parameters, and the members of structures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool IsQuillonIdentifier(std::u16string_view name);

// One error text per declared name that is not an identifier, in source order, each naming its
// line as "(line): Error C0020: ...".
std::vector<std::u16string> UndeclarableNames(std::u16string_view source);
