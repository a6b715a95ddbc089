// What the stand-in WSDL engines that read documents with our own reader share: the two-call
// text protocol, the location in the form the reader takes, the reader's blank-separated name
// lists, and the guard that turns a reader failure into the engine's error text.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "WebServicesDescFault.h"
#include "zv/wtext.h"

namespace zvengine {

// No buffer: the length; a buffer of length + 1 characters: the text and its length.
inline std::int32_t AnswerText(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.c_str(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

// A location in the ANSI code page, as the reader takes a file location.
inline std::string AnsiText(const char16_t* text) {
  const int bytes = WideCharToMultiByte(CP_ACP, 0, zv::wide(text ? text : u""), -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? static_cast<std::size_t>(bytes) : 1, '\0');
  if (bytes > 0)
    WideCharToMultiByte(CP_ACP, 0, zv::wide(text ? text : u""), -1, out.data(), bytes, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// The names of a list the reader writes as names each followed by a blank.
inline std::vector<std::u16string> Words(const std::u16string& list) {
  std::vector<std::u16string> out;
  for (std::size_t start = 0, blank; (blank = list.find(u' ', start)) != std::u16string::npos; start = blank + 1)
    if (blank > start)
      out.push_back(list.substr(start, blank - start));
  return out;
}

// The name a generated source declares: what follows the export header up to the first dot.
inline std::u16string DeclaredName(const std::u16string& source) {
  const std::size_t start = source.find(u'$', 1) + 1;
  return source.substr(start, source.find(u'.', start) - start);
}

// Runs body; a fault of the reader, an XML syntax error or anything else thrown becomes the
// error text and the failure answer: nothing leaves an entry point.
template <typename Body>
auto Guarded(std::u16string& error, Body body, decltype(body()) failure) -> decltype(body()) {
  try {
    return body();
  } catch (const WMWebServicesDescFault& fault) {
    error = fault.title + u": " + fault.message;
  } catch (std::int32_t line) {
    error = u"XML syntax error on line " + zv::u16string(std::to_wstring(line));
  } catch (...) {
    error = u"The engine failed.";
  }
  return failure;
}

}  // namespace zvengine
