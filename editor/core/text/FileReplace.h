// Writing a text file so that a failed save never costs the old text, and a save keeps what the
// file was: its mode or attributes, its security, and the link it was reached through.
//
// The target is first followed through any symbolic link. A read-only target (no write
// permission, or the read-only attribute) is refused. The new bytes go to a temporary file made
// exclusively, under a name no one can predict, in the target's folder, and are moved over the
// target once complete, with the target's mode (or attributes and security) carried over. Where
// the folder cannot hold a temporary file but the target itself is writable, the old contents
// are kept aside in memory and the file is written in place; if that write fails, the old
// contents are written back.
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
