// A library carried inside an executable: the executable's bytes, the library after them, and a
// 512-byte tail whose first 8 bytes are the trailer "TRL*" and the library's offset.
#pragma once

#include "LibraryImage.h"

namespace zvlstore {

// A small stand-in executable image ("MZ" stub) to carry a library in tests.
std::vector<std::uint8_t> StubExecutable(std::size_t size = 2048);

// withTrailer false leaves the tail without "TRL*", as an executable that carries no library.
LibraryImage AppendToExecutable(const std::vector<std::uint8_t>& executable, std::vector<LibraryEntry> entries,
                                const LibraryOptions& options = {}, bool withTrailer = true);

}  // namespace zvlstore
