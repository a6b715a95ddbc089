// The error object of the WSDL component: a title (or, for generator errors, a fault code) and
// a message. Thrown by value; it is the whole report of what went wrong.
#pragma once

#include <string>
#include <utility>

struct WMWebServicesDescFault {
  WMWebServicesDescFault(std::u16string title, std::u16string message)
      : title(std::move(title)), message(std::move(message)) {}
  std::u16string title;
  std::u16string message;
};

// The titles the reader uses.
inline constexpr char16_t kSchemaErrorTitle[] = u"WSDL Schema Error";
inline constexpr char16_t kSyntaxErrorTitle[] = u"XML Syntax Error";
