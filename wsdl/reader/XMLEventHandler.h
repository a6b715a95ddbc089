// Receiver of the XML parser's events.
//
// For each element the parser announces every prefix in scope (StartPrefixMapping) before
// StartElement, sends the element's character data once (Characters) after its children, and
// after EndElement withdraws the prefixes that the element brought into scope
// (EndPrefixMapping) or gives back the enclosing scope's namespace (RestorePrefixMapping).
#pragma once

#include "XMLElement.h"

#include <cstdint>

class WMXMLEventHandler {
public:
  virtual ~WMXMLEventHandler() = default;
  virtual void StartDocument() {}
  virtual void EndDocument() {}
  virtual void StartElement(const std::u16string& namespaceURI, const std::u16string& localName,
                            const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes) = 0;
  virtual bool EndElement(const std::u16string&, const std::u16string&, const std::u16string&) { return true; }
  virtual void Characters(const std::u16string&) {}
  virtual void Error(int32_t) {}
  virtual void ProcessingInstruction(const std::u16string&, const std::u16string&) {}
  virtual void StartPrefixMapping(const std::u16string&, const std::u16string&) {}
  virtual void EndPrefixMapping(const std::u16string&) {}
  virtual void RestorePrefixMapping(const std::u16string&, const std::u16string&) {}
};
