// The answer of an HTTP/1.x server, parsed as its bytes arrive: the status line, the header
// lines (folded lines joined), then the body, decoded when it comes in the chunked coding.
//
// Feed is called with every block received, split anywhere (even between the CR and the LF of
// a line end); Finish is called when the server has closed the connection and says whether
// the answer arrived whole. A head, body or line beyond the limits fails the answer.
#pragma once

#include "ChunkedBody.h"
#include "HttpLimits.h"

#include <memory>
#include <string>
#include <vector>

class HttpResponse {
  HttpLimits limits_;
  std::string pending_;                  // head bytes not yet split into lines
  size_t headBytes_ = 0;                 // bytes of the head consumed so far
  bool statusParsed_ = false;
  bool headComplete_ = false;
  bool broken_ = false;
  std::string statusCode_, reason_;
  int major_ = 1, minor_ = 0;
  long long contentLength_ = -1;         // -1: no Content-Length header
  std::string contentType_;
  std::vector<std::string> headerLines_;
  std::unique_ptr<ChunkedBody> chunked_;  // set when the body comes in the chunked coding
  std::string body_;

public:
  explicit HttpResponse(const HttpLimits& limits = HttpLimits());

  // False once the answer is broken or too large; nothing is taken after that.
  bool Feed(const char* data, size_t size);
  // True when the head is complete and the body is whole by the framing the server chose.
  bool Finish() const;
  // True as soon as the body is whole by a framing that does not need the server to close
  // (Content-Length, or the chunked coding up to its last trailer line): a keep-alive server
  // has then said all it will say, and the exchange ends at once.
  bool Complete() const;

  bool HeadComplete() const noexcept { return headComplete_; }
  bool Broken() const noexcept { return broken_; }
  // The status code read as a decimal number; 0 when it is not one (or for an HTTP/0.9 answer).
  int StatusCode() const noexcept;
  const std::string& Reason() const noexcept { return reason_; }
  int Major() const noexcept { return major_; }
  int Minor() const noexcept { return minor_; }
  long long ContentLength() const noexcept { return contentLength_; }
  const std::string& ContentType() const noexcept { return contentType_; }
  // The header lines of the head, without the status line.
  const std::vector<std::string>& HeaderLines() const noexcept { return headerLines_; }
  const std::string& Body() const noexcept { return body_; }

private:
  bool ParseStatusLine(const std::string& line);
  bool ParseHead();
  bool ProcessHeaders();
  bool FeedBody(const char* data, size_t size);
};
