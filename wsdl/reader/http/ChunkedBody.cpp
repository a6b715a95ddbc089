/*
 * Decodes a chunked HTTP body with a state machine that accepts input split at any byte. Feed
 * copies chunk data straight through and gathers the other bytes into line_, which EndOfLine
 * judges by the current state and uses to pick the next one. Done and Broken are final: later
 * calls take no bytes.
 */
#include "ChunkedBody.h"

namespace {

// Longer size or trailer lines are refused: a size needs at most 16 digits.
constexpr size_t kMaxLine = 4096;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ChunkedBody::Feed(const char* data, size_t size, std::string& body) {
  size_t at = 0;
  while (at < size && state_ != State::Done && state_ != State::Broken) {
    if (state_ == State::Data) {
      size_t take = remaining_ < size - at ? remaining_ : size - at;
      body.append(data + at, take);
      at += take;
      remaining_ -= take;
      if (remaining_ == 0)
        state_ = State::DataEnd;
      continue;
    }
    char c = data[at++];
    if (state_ == State::Trailer && ++trailerBytes_ > maxTrailer_) {
      state_ = State::Broken;  // a server that sends trailers without end
      break;
    }
    if (c != '\n') {
      if (line_.size() >= kMaxLine)
        state_ = State::Broken;
      else
        line_ += c;
      continue;
    }
    if (!line_.empty() && line_.back() == '\r')
      line_.pop_back();
    if (!EndOfLine(body))
      state_ = State::Broken;
    line_.clear();
  }
  return state_ != State::Broken;
}

// One complete line in line_ (without its end) in the states that read lines.
bool ChunkedBody::EndOfLine(std::string& body) {
  switch (state_) {
    case State::Size: {
      size_t value = 0, digits = 0;
      for (char c : line_) {
        int v = HexValue(c);
        if (v < 0)
          break;
        // Keeps the multiplication from overflowing and stops early: with a bound of 100, 100 >> 4
        // is 6, so "70" (112) fails at its second digit.
        if (value > (maxBody_ >> 4))
          return false;
        value = value * 16 + static_cast<size_t>(v);
        ++digits;
      }
      // Chunks are bounded by their sum, so body must be the same string in every call.
      if (digits == 0 || value > maxBody_ - body.size())
        return false;
      char next = digits < line_.size() ? line_[digits] : ';';
      if (next != ';' && next != ' ' && next != '\t')
        return false;
      remaining_ = value;
      state_ = value == 0 ? State::Trailer : State::Data;
      return true;
    }
    case State::DataEnd:
      // Chunk data must be followed directly by a line end; any other byte means that size and
      // data disagree.
      if (!line_.empty())
        return false;
      state_ = State::Size;
      return true;
    case State::Trailer:
      if (line_.empty())
        state_ = State::Done;
      return true;
    default:
      return false;
  }
}
