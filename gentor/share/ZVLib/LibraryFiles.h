// What the library reader needs of the file system beyond reading bytes. Each build has its own
// implementation: LibraryFiles_win32.cpp (the Windows API) and LibraryFiles_posix.cpp.
#pragma once

#include "FileTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace zvlib {

// The full path of a library named without a folder, found by the system's file search; nothing
// when it is not found or its path is too long.
std::optional<std::u16string> SearchLibraryPath(std::u16string_view name);

// The last-write time of a file that can be opened for reading (others may read it meanwhile).
std::optional<FileTime> LastWriteTime(std::u16string_view path);

}  // namespace zvlib
