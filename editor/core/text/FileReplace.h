// Writing a text file so that a failed save never costs the old text, and a save keeps what the
// file was: its mode or attributes, its security, and the link it was reached through.
//
// The target is first followed through any symbolic link. A read-only target (no write
// permission, or the read-only attribute) is refused. A new file is written under a temporary
// name no one can predict, made exclusively in the target's folder, and moved to its name once
// complete. On POSIX an existing file is replaced the same way, with its mode carried over; on
// Windows it is rewritten in place, so that it stays the same file with all it had (under Wine
// its Unix owner, group and mode too, which no file made anew can carry), with its old contents
// kept aside in memory and written back if the write fails.
//
// One implementation per platform: posix/FileReplacePosix.cpp, win32/FileReplaceWindows.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zv {

// A save hands its bytes over in runs; the sink answers false when they could not be written.
using ByteSink = std::function<bool(std::string_view)>;
// Produces the file's bytes into the sink; answers kErrorNone or the Buffer's error code.
using ByteProducer = std::function<int32_t(const ByteSink&)>;

// Answers the producer's error, or kErrorCannotWrite when the file could not be written
// (nothing changed then, or the old contents were restored).
int32_t WriteReplacing(const std::u16string& path, const ByteProducer& produce);

}  // namespace zv
