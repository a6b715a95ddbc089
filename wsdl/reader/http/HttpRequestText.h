// The text of an HTTP/1.x request: the escaped request target, the header lines and the whole
// request. No text from a location, a setting or a proxy value can add a line of its own:
// values holding CR, LF or another control character are refused.
#pragma once

#include <string>

// Escapes a path or a query once, byte by byte: a blank becomes "+"; letters, digits and the
// characters of "/&=:-_.!~*'()" stay, and so does an escape already written ("%" and two
// hexadecimal digits); every other byte (a lone "%" too) becomes "%" and two upper-case
// hexadecimal digits. Non-ASCII characters arrive as their UTF-8 bytes and leave as escapes of them.
std::string EscapeUrlPart(const std::string& part);

// The request target: the escaped path, then "?" and the escaped query when there is one.
std::string RequestTarget(const std::string& path, const std::string& query);

// Appends "name: value" and CR LF. False (nothing appended) when the value holds a control
// character.
bool AppendHeaderLine(std::string& headers, const char* name, const std::string& value);

// Appends caller-supplied header lines. Each line must end with CR LF (a missing end of the
// last line is added) and hold no other CR, LF or NUL; false (nothing appended) otherwise.
bool AppendExtraHeaderLines(std::string& headers, const std::string& extra);

// "method target HTTP/major.minor" CR LF, the header lines, CR LF, the body.
std::string ComposeRequest(const std::string& method, const std::string& target, int major, int minor,
                           const std::string& headers, const std::string& body);
