// The shapes of the query methods' answers: each makes the query function that
// WMWSDLclientobj::Answer runs, calling the engine and then writing the [out] BSTRs, which the
// caller frees. Nothing is written when the engine answers false.
#pragma once

#include "BstrText.h"
#include "WMSOAPWSDLClient.h"

#include <string>

namespace wsproxy {

// One text out: query(engine, text).
template <class Query>
auto OneText(BSTR* out, Query query) {
  return [out, query](WMSOAPWSDLClient& engine) {
    std::u16string text;
    if (!query(engine, text))
      return false;
    *out = NewBstr(text);
    return true;
  };
}

// Two texts out, such as a type and its namespace: query(engine, first, second).
template <class Query>
auto TwoTexts(BSTR* first, BSTR* second, Query query) {
  return [first, second, query](WMSOAPWSDLClient& engine) {
    std::u16string a, b;
    if (!query(engine, a, b))
      return false;
    *first = NewBstr(a);
    *second = NewBstr(b);
    return true;
  };
}

// A parameter name and its position: query(engine, name, position). The position goes in as
// *position (next) and comes back advanced on true only.
template <class Query>
auto NameAndPosition(BSTR* name, LONG* position, Query query) {
  return [name, position, query](WMSOAPWSDLClient& engine) {
    std::u16string text;
    int32_t at = *position;
    if (!query(engine, text, at))
      return false;
    *name = NewBstr(text);
    *position = at;
    return true;
  };
}

}  // namespace wsproxy
