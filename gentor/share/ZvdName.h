// Where the compiled form (ZVD file) of a ZVL library goes.
#pragma once

#include <string>
#include <string_view>

// The ZVD path of a library: the library's file name in `zvdFolder` (the library's own folder
// when `zvdFolder` is empty) with its last character replaced by "d". Empty when the library's
// name does not end in ".zvl" (the ZVD would take the library's own place) or when the path
// would exceed `maxChars`.
std::u16string ZvdTargetPath(std::u16string_view library, std::u16string_view zvdFolder, std::size_t maxChars);
