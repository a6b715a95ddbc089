/*
 * Keeps a stack of handlers in step with the open elements and sends each parser event to the top
 * one. StartDocument must come first, because the other element events read the top unchecked.
 * Prefix events maintain the map that StartElement passes on.
 */
#include "WSDLParseEventHandler.h"

void WMWSDLParseEventHandler::StartDocument() {
  stack_.clear();
  if (root_) {
    // A null second member marks a handler owned elsewhere; popping the entry does not delete it.
    stack_.push_back({root_, nullptr});
  } else {
    auto null = std::make_unique<WMWSDLNullHandler>();
    WMWSDLEventHandler* raw = null.get();
    stack_.push_back({raw, std::move(null)});
  }
}

void WMWSDLParseEventHandler::StartElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                           const std::u16string& qualifiedName,
                                           const WMXMLAttributeMap& attributes) {
  WMWSDLEventHandler* child =
      stack_.back().handler->OnChildElement(namespaceURI, localName, qualifiedName, attributes, prefixes_);
  if (child) {
    stack_.push_back({child, nullptr});
  } else {
    auto null = std::make_unique<WMWSDLNullHandler>();
    WMWSDLEventHandler* raw = null.get();
    stack_.push_back({raw, std::move(null)});
  }
}

bool WMWSDLParseEventHandler::EndElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                         const std::u16string& qualifiedName) {
  // The bottom entry is never popped, so back() stays valid. A handler answering false stays on
  // top.
  if (stack_.back().handler->OnEndElement(namespaceURI, localName, qualifiedName) && stack_.size() > 1)
    stack_.pop_back();
  return true;
}

void WMWSDLParseEventHandler::Characters(const std::u16string& text) { stack_.back().handler->OnCharacters(text); }

void WMWSDLParseEventHandler::StartPrefixMapping(const std::u16string& prefix, const std::u16string& uri) {
  if (!prefix.empty() && recorded_.emplace(uri, prefix).second)
    declarations_.emplace_back(uri, prefix);
  // An inner element may rebind a prefix: the new URI replaces the outer one until
  // RestorePrefixMapping puts that back.
  auto [it, inserted] = prefixes_.try_emplace(prefix, uri);
  if (!inserted && it->second != uri)
    it->second = uri;
}

void WMWSDLParseEventHandler::EndPrefixMapping(const std::u16string& prefix) { prefixes_.erase(prefix); }

void WMWSDLParseEventHandler::RestorePrefixMapping(const std::u16string& prefix, const std::u16string& uri) {
  prefixes_[prefix] = uri;
}
