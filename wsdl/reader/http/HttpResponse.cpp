/*
 * Parses an HTTP answer block by block. Until the head is complete, Feed collects bytes in
 * pending_ and ParseHead takes whole lines off them; the empty line triggers ProcessHeaders, which
 * settles how the body is framed, and the bytes left over go to FeedBody, as do later blocks. The
 * body ends by the chunked coding if present, else by Content-Length, else when the connection
 * closes. broken_ stays set after the first failure, so Feed, Finish and Complete then report
 * false.
 */
#include "HttpResponse.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y)
      return false;
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string::npos)
      end = line.size();
    if (end > at)
      words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool DecimalNumber(const std::string& text, long long& value) {
  // At most 18 digits fit a long long, so atoll cannot overflow; signs and blanks are refused.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::atoll(text.c_str());
  return true;
}

}  // namespace

HttpResponse::HttpResponse(const HttpLimits& limits) : limits_(limits) {}

int HttpResponse::StatusCode() const noexcept {
  long long value = 0;
  return DecimalNumber(statusCode_, value) && value < 1000 ? static_cast<int>(value) : 0;
}

bool HttpResponse::Feed(const char* data, size_t size) {
  if (broken_)
    return false;
  if (headComplete_) {
    broken_ = !FeedBody(data, size);
    return !broken_;
  }
  // Checked before the append, so that one huge block is not buffered; the tighter bound on the
  // head itself is applied in ParseHead, which can tell head from body.
  if (pending_.size() + headBytes_ + size > limits_.maxHeadBytes + limits_.maxBodyBytes) {
    broken_ = true;
    return false;
  }
  pending_.append(data, size);
  broken_ = !ParseHead();
  return !broken_;
}

bool HttpResponse::Finish() const {
  if (broken_ || !headComplete_)
    return false;
  if (chunked_)
    return chunked_->Done();
  // Without a length the end of the connection ends the body, so what has arrived counts as whole.
  return contentLength_ < 0 || body_.size() == static_cast<unsigned long long>(contentLength_);
}

bool HttpResponse::Complete() const {
  if (broken_ || !headComplete_)
    return false;
  if (chunked_)
    return chunked_->Done();
  // Without a length this stays false, since more data may follow until the server closes.
  return contentLength_ >= 0 && body_.size() == static_cast<unsigned long long>(contentLength_);
}

// Status line: "HTTP/major.minor code reason". A first word without "HTTP/" marks an HTTP/0.9
// answer, which has no head at all.
bool HttpResponse::ParseStatusLine(const std::string& line) {
  std::vector<std::string> words = Words(line);
  if (words.empty() || words[0].find("HTTP/") == std::string::npos) {
    major_ = 0;
    minor_ = 9;
    return true;
  }
  std::string version = words[0].substr(words[0].find("HTTP/") + 5);
  size_t dot = version.find('.');
  long long major = 0, minor = 0;
  if (dot == std::string::npos || !DecimalNumber(version.substr(0, dot), major) ||
      !DecimalNumber(version.substr(dot + 1), minor) || words.size() < 3 || major > 99 || minor > 99)
    return false;
  major_ = static_cast<int>(major);
  minor_ = static_cast<int>(minor);
  statusCode_ = words[1];
  reason_ = words[2];
  return true;
}

// Splits complete lines off the pending bytes. A line ends at LF (a CR before it is dropped),
// so a head whose CR and LF arrive in different blocks is read correctly.
bool HttpResponse::ParseHead() {
  size_t at = 0;
  bool ended = false;
  for (;;) {
    size_t lf = pending_.find('\n', at);
    if (lf == std::string::npos)
      break;
    std::string line = pending_.substr(at, lf - at);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    at = lf + 1;
    if (!statusParsed_) {
      if (!ParseStatusLine(line))
        return false;
      statusParsed_ = true;
      if (major_ == 0) {
        // HTTP/0.9: everything received is body.
        headComplete_ = true;
        // pending_ still holds the first line, because lines are erased only after the loop, so no
        // byte of the body is lost.
        std::string all;
        all.swap(pending_);
        return FeedBody(all.data(), all.size());
      }
      continue;
    }
    if (line.empty()) {
      ended = true;
      break;
    }
    // A line that starts with a blank or tab continues the header before it; directly after the
    // status line there is none to continue, so it is stored on its own.
    if ((line[0] == ' ' || line[0] == '\t') && !headerLines_.empty())
      headerLines_.back() += line;
    else
      headerLines_.push_back(line);
  }
  headBytes_ += at;
  pending_.erase(0, at);
  // The unfinished line counts too, otherwise a line without an end could grow past the head's
  // bound.
  if (!ended)
    return headBytes_ + pending_.size() <= limits_.maxHeadBytes;
  if (headBytes_ > limits_.maxHeadBytes || !ProcessHeaders())
    return false;
  headComplete_ = true;
  std::string rest;
  rest.swap(pending_);
  return FeedBody(rest.data(), rest.size());
}

bool HttpResponse::ProcessHeaders() {
  for (const std::string& line : headerLines_) {
    size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    std::string name = Trimmed(line.substr(0, colon));
    std::string value = Trimmed(line.substr(colon + 1));
    if (EqualsNoCase(name, "CONTENT-LENGTH")) {
      long long length = 0;
      if (!DecimalNumber(value, length) || (contentLength_ >= 0 && length != contentLength_))
        return false;  // two different lengths leave the end of the body unknown
      contentLength_ = length;
    } else if (EqualsNoCase(name, "CONTENT-TYPE")) {
      contentType_ = value;
    } else if (EqualsNoCase(name, "TRANSFER-ENCODING")) {
      std::string coding = value;
      std::transform(coding.begin(), coding.end(), coding.begin(),
                     [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
      // Chunked must be the last coding: "gzip, chunked" matches, "chunked, gzip" does not.
      if (coding.size() >= 7 && coding.compare(coding.size() - 7, 7, "chunked") == 0)
        chunked_ = std::make_unique<ChunkedBody>(limits_.maxBodyBytes, limits_.maxHeadBytes);
    }
  }
  // Refused before any body byte is stored; with chunked the length is ignored because ChunkedBody
  // keeps the bound itself.
  if (contentLength_ > static_cast<long long>(limits_.maxBodyBytes) && !chunked_)
    return false;
  return true;
}

bool HttpResponse::FeedBody(const char* data, size_t size) {
  if (chunked_)
    return chunked_->Feed(data, size, body_);
  // With a length of 10 and 8 bytes stored, a block of 5 adds 2. body_ never exceeds the length,
  // so the subtraction cannot wrap.
  if (contentLength_ >= 0) {
    // Bytes past the announced length belong to no document.
    size_t room = static_cast<size_t>(contentLength_) - body_.size();
    body_.append(data, std::min(size, room));
    return true;
  }
  if (size > limits_.maxBodyBytes - body_.size())
    return false;
  body_.append(data, size);
  return true;
}
