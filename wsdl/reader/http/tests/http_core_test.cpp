/*
 * Checks, without opening a connection, how request text is built, how a location is taken apart
 * and how a response is read. Tables of cases pair an input with its expected result, and the
 * loops over them print the input or name of a failing row. The response tests go through Receive,
 * which hands a prepared byte string to an HttpResponse in pieces; the test then asks Complete
 * whether the framing is satisfied or calls Finish to stand for the close of the connection.
 */
#include "HttpRequestText.h"
#include "HttpResponse.h"
#include "HttpTarget.h"

#include <gtest/gtest.h>

#include <string>

TEST(HttpRequestText, EscapesPathAndQueryOnce) {
  // Both are std::string and not char pointers, because the row with a zero byte needs its length
  // given.
  struct Case { std::string in, out; };
  // A percent sign is kept only when two hex digits follow it. In "/a%2" the second digit is
  // missing, so the sign itself is escaped and the result is "/a%252". A space becomes a plus sign
  // even in the path, and a question mark inside a part is escaped, so it cannot start a query.
  const Case cases[] = {
      {"/dir/my svc\xE9.wsdl", "/dir/my+svc%E9.wsdl"},
      {"/dir/caf\xC3\xA9.wsdl", "/dir/caf%C3%A9.wsdl"},  // UTF-8 bytes, each escaped
      {std::string("\x07", 1), "%07"},
      {"/a%20b", "/a%20b"},                                 // an escape stays as written
      {"/a%2", "/a%252"},
      {"/100%", "/100%25"},
      {"/a%zzb%4g", "/a%25zzb%254g"},
      {"/&=:-_.!~*'()", "/&=:-_.!~*'()"},
      {"a\r\nb#?", "a%0D%0Ab%23%3F"},
      {std::string("\0", 1), "%00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeUrlPart(c.in), c.out) << c.in;
  // The question mark is added by RequestTarget, and only when there is a query.
  EXPECT_EQ(RequestTarget("/svc", "wsdl"), "/svc?wsdl");
  EXPECT_EQ(RequestTarget("/svc", ""), "/svc");
}

TEST(HttpRequestText, NoValueAddsALineOfItsOwn) {
  std::string headers;
  EXPECT_TRUE(AppendHeaderLine(headers, "User-Agent", "ZV Proxy generator for WSDL"));
  EXPECT_FALSE(AppendHeaderLine(headers, "User-Agent", "x\r\nX-Injected: 1"));
  EXPECT_FALSE(AppendHeaderLine(headers, "Host", "h\n"));
  // Compared after the two refused calls, so a half-written line from either would show here.
  EXPECT_EQ(headers, "User-Agent: ZV Proxy generator for WSDL\r\n");

  // A refused text must add nothing, hence the empty string in those rows. Only CR and LF together
  // separate lines; either one alone makes the whole text refused.
  struct Case { const char* extra; bool ok; const char* added; };
  const Case cases[] = {
      {"", true, ""},
      {"X-A: 1\r\nX-B: 2\r\n", true, "X-A: 1\r\nX-B: 2\r\n"},
      {"X-A: 1", true, "X-A: 1\r\n"},                       // a missing last line end is added
      {"X-A: 1\r\n\r\nGET /other", true, "X-A: 1\r\nGET /other\r\n"},  // no early end of the head
      {"X-A: 1\nX-B: 2\r\n", false, ""},
      {"X-A: 1\rX-B: 2\r\n", false, ""},
  };
  for (const Case& c : cases) {
    std::string lines;
    EXPECT_EQ(AppendExtraHeaderLines(lines, c.extra), c.ok) << c.extra;
    EXPECT_EQ(lines, c.added) << c.extra;
  }
  // The 1 and 0 become the version in the request line, and the blank line that ends the head
  // comes from ComposeRequest, not from the header text passed in.
  EXPECT_EQ(ComposeRequest("GET", "/svc?wsdl", 1, 0, "Host: h:80\r\n", ""),
            "GET /svc?wsdl HTTP/1.0\r\nHost: h:80\r\n\r\n");
}

TEST(HttpTarget, ChecksLocationsBeforeTheyReachARequest) {
  struct Case { const char* location; bool ok; bool secure; const char* host; int port; const char* path; const char* query; };
  // Without a port the scheme decides, 80 or 443, and a given port must lie in 1 to 65535. A
  // missing path becomes "/", but a query straight after the host is refused. The host keeps its
  // letter case.
  const Case cases[] = {
      {"http://example.test:8080/svc/calc.asmx?wsdl", true, false, "example.test", 8080, "/svc/calc.asmx", "wsdl"},
      {"HTTPS://Example.Test/a", true, true, "Example.Test", 443, "/a", ""},
      {"http://example.test", true, false, "example.test", 80, "/", ""},
      {"http://127.0.0.1:1/", true, false, "127.0.0.1", 1, "/", ""},
      {"http://localhost:65535/x", true, false, "localhost", 65535, "/x", ""},
      {"https://host/x?from=http://other/", true, true, "host", 443, "/x", "from=http://other/"},
      {"see http://example.test/", false},          // the scheme must stand at the start
      {"file://C:/svc.wsdl", false},
      {"ftp://example.test/", false},
      {"http://", false},
      {"http://:80/", false},
      {"http://host:0/", false},
      {"http://host:65536/", false},
      {"http://host:/", false},
      {"http://host:80x/", false},
      {"http://host:-1/", false},
      {"http://user@host/", false},
      {"http://ho st/", false},
      {"http://host\r\nX-Injected: 1/", false},
      {"http://-host/", false},
      {"http://host-/", false},
      {"http://a..b/", false},
      {"http://256.1.1.1/", false},
      {"http://1.2.3/", false},
      {"http://host?wsdl", false},
  };
  for (const Case& c : cases) {
    HttpTarget target;
    ASSERT_EQ(target.Parse(c.location), c.ok) << c.location;
    // Refused rows leave out the later columns, so their pointers are null and must not reach the
    // comparisons below.
    if (!c.ok)
      continue;
    EXPECT_EQ(target.secure, c.secure) << c.location;
    EXPECT_EQ(target.host, c.host) << c.location;
    EXPECT_EQ(target.port, c.port) << c.location;
    EXPECT_EQ(target.path, c.path) << c.location;
    EXPECT_EQ(target.query, c.query) << c.location;
  }
  // 63 characters is the longest label DNS allows, so the pair checks both sides of that limit.
  EXPECT_TRUE(IsValidHostName(std::string(63, 'a') + ".test"));
  EXPECT_FALSE(IsValidHostName(std::string(64, 'a') + ".test"));
}

namespace {

// Feeds the answer in pieces of the given size and closes.
HttpResponse Receive(const std::string& answer, size_t piece, bool& fed, const HttpLimits& limits = HttpLimits()) {
  // The last piece is cut to what is left: 10 bytes in pieces of 4 go in as 4, 4 and 2. The piece
  // size must be above zero, or the loop would not advance. Feeding stops at the first refusal,
  // which fed reports.
  HttpResponse response(limits);
  fed = true;
  for (size_t at = 0; at < answer.size() && fed; at += piece)
    fed = response.Feed(answer.data() + at, std::min(piece, answer.size() - at));
  // Returned without a call to Finish, which is left to the caller.
  return response;
}

}  // namespace

TEST(HttpResponse, HeadAndBodyWhateverTheSplit) {
  // The body is 4 characters plus CR and LF, 6 bytes as Content-Length says, so its line end has
  // to be kept as content.
  const std::string answer =
      "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nX-Folded: one\r\n\ttwo\r\nContent-Length: 6\r\n\r\n<a/>\r\n";
  // Every piece size, so every line end is also cut between its CR and its LF.
  for (size_t piece = 1; piece <= answer.size(); ++piece) {
    bool fed = false;
    HttpResponse response = Receive(answer, piece, fed);
    ASSERT_TRUE(fed) << piece;
    ASSERT_TRUE(response.Finish()) << piece;
    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_EQ(response.Major(), 1);
    EXPECT_EQ(response.Minor(), 1);
    EXPECT_EQ(response.ContentType(), "text/xml");
    EXPECT_EQ(response.ContentLength(), 6);
    // The folded header counts as one line: its line break is dropped and the tab stays. Index 0
    // is Content-Type, so the status line is not in this list.
    EXPECT_EQ(response.HeaderLines().at(1), "X-Folded: one\ttwo");
    EXPECT_EQ(response.Body(), "<a/>\r\n") << piece;
  }
}

TEST(HttpResponse, FramingDecidesWhetherTheBodyIsWhole) {
  struct Case { const char* name; std::string answer; bool fed; bool whole; int status; const char* body; };
  // In the chunked row the text after the semicolon is skipped, the chunks of 3 and 1 bytes join
  // to "<a/>", and the trailer line stays out of the body. With a length of 2, the third byte of
  // "abc" is dropped and the answer still counts as whole.
  const Case cases[] = {
      {"404 reason is its first word", "HTTP/1.1 404 Not Found\r\n\r\nno", true, true, 404, "no"},
      {"no length: ends with the close", "HTTP/1.0 200 OK\r\n\r\nabc", true, true, 200, "abc"},
      {"closed before the length", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, false, 200, "abc"},
      {"bytes past the length", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nabc", true, true, 200, "ab"},
      {"closed inside the head", "HTTP/1.0 200 OK\r\nContent-", true, false, 200, ""},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\n<a/\r\n1\r\n>\r\n0\r\nT: 1\r\n\r\n",
       true, true, 200, "<a/>"},
      {"chunked cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n<a/\r\n", true, false, 200,
       "<a/"},
      {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, false, 200, ""},
      {"chunk size too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", false,
       false, 200, ""},
      {"two different lengths", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, false, 0,
       ""},
      {"length beyond the bound", "HTTP/1.0 200 OK\r\nContent-Length: 999999999999\r\n\r\n", false, false, 0, ""},
      {"bad status line", "HTTP/x 200 OK\r\n\r\n", false, false, 0, ""},
      {"HTTP/0.9 has no head", "<definitions/>\n", true, true, 0, "<definitions/>\n"},
  };
  for (const Case& c : cases) {
    bool fed = false;
    HttpResponse response = Receive(c.answer, c.answer.size(), fed);
    EXPECT_EQ(fed, c.fed) << c.name;
    // Finish is asked after a refusal too and has to return false there.
    EXPECT_EQ(response.Finish(), c.whole) << c.name;
    // For refused rows the status and body columns are not compared.
    if (c.fed) {
      EXPECT_EQ(response.StatusCode(), c.status) << c.name;
      EXPECT_EQ(response.Body(), c.body) << c.name;
    }
  }
  HttpResponse notFound;
  std::string line = "HTTP/1.1 404 Not Found\r\n\r\n";
  notFound.Feed(line.data(), line.size());
  EXPECT_EQ(notFound.Reason(), "Not");
}

// What a keep-alive server sends is whole before it closes the connection when its framing says
// so; without a length only the close ends the body.
TEST(HttpResponse, AWholeAnswerIsCompleteWithoutTheClose) {
  // The last two rows differ only in the final blank line: the chunk of size 0 does not complete
  // the answer until the trailer has ended.
  struct Case { const char* name; std::string answer; bool complete; };
  const Case cases[] = {
      {"length reached", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", true},
      {"length not reached", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabc", false},
      {"empty body of length 0", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true},
      {"no length", "HTTP/1.1 200 OK\r\n\r\nabc", false},
      {"head not ended", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n", false},
      {"last chunk and trailer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\nT: 1\r\n\r\n", true},
      {"trailer not ended", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\nT: 1\r\n", false},
  };
  for (const Case& c : cases) {
    bool fed = false;
    HttpResponse response = Receive(c.answer, 5, fed);
    EXPECT_TRUE(fed) << c.name;
    EXPECT_EQ(response.Complete(), c.complete) << c.name;
  }
}

TEST(HttpResponse, HeadAndBodyAreBounded) {
  HttpLimits limits;
  limits.maxHeadBytes = 100;
  limits.maxBodyBytes = 1000;
  bool fed = false;
  // Receive sets fed to true at its start, so each check below stands on its own.
  Receive("HTTP/1.0 200 OK\r\nX: " + std::string(200, 'a') + "\r\n\r\n", 7, fed, limits);
  EXPECT_FALSE(fed);
  Receive("HTTP/1.0 200 OK\r\nX: " + std::string(200, 'a'), 7, fed, limits);  // a line that never ends
  EXPECT_FALSE(fed);
  Receive("HTTP/1.0 200 OK\r\n\r\n" + std::string(1001, 'b'), 64, fed, limits);
  EXPECT_FALSE(fed);
  // Exactly 1000 bytes pass where 1001 were refused, so the bound itself is still allowed.
  HttpResponse whole = Receive("HTTP/1.0 200 OK\r\n\r\n" + std::string(1000, 'b'), 64, fed, limits);
  EXPECT_TRUE(fed);
  EXPECT_TRUE(whole.Finish());
  // The chunk size 3e9 is hex for 3 * 256 + 14 * 16 + 9 = 1001, one byte over the bound.
  Receive("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e9\r\n" + std::string(1001, 'c'), 64, fed, limits);
  EXPECT_FALSE(fed);
  // Trailer lines are bounded together like the head's, however short each one is.
  std::string trailers;
  // 30 lines of 6 bytes make 180, above the head bound of 100, while one line alone is far below
  // it.
  for (int i = 0; i < 30; ++i)
    trailers += "T: 1\r\n";
  Receive("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + trailers, 64, fed, limits);
  EXPECT_FALSE(fed);
}
