// Decoder of the chunked transfer coding (RFC 9112, 7.1): chunk sizes in hexadecimal with
// optional extensions, chunk data, the last chunk of size 0 and optional trailer lines.
// Bytes are fed as they arrive, split anywhere.
#pragma once

#include <cstddef>
#include <string>

class ChunkedBody {
  enum class State { Size, Data, DataEnd, Trailer, Done, Broken };
  State state_ = State::Size;
  std::string line_;      // the size or trailer line gathered so far
  size_t remaining_ = 0;  // bytes of the current chunk still to come
  size_t maxBody_;
  size_t trailerBytes_ = 0;  // bytes of trailer lines so far
  size_t maxTrailer_;

public:
  // Trailer lines are bounded together like the head's lines (maxTrailer bytes).
  ChunkedBody(size_t maxBody, size_t maxTrailer) noexcept : maxBody_(maxBody), maxTrailer_(maxTrailer) {}

  // Appends the decoded data of the bytes to body. False when the coding is broken or the body
  // would pass its bound; bytes after the end of the coding are ignored.
  bool Feed(const char* data, size_t size, std::string& body);
  bool Done() const noexcept { return state_ == State::Done; }

private:
  bool EndOfLine(std::string& body);
};
