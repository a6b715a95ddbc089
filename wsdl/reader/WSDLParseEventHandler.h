// The dispatcher: turns the XML parser's events into calls on the element handlers.
//
// A stack holds the handler of each open element; a child's start asks the handler on top for
// the child's handler, and an element the top handler does not accept gets a null handler that
// swallows its subtree. The prefix map follows the parser's announcements, so it holds exactly
// the declarations in scope at each element.
#pragma once

#include "WSDLEventHandler.h"
#include "XMLEventHandler.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class WMWSDLParseEventHandler : public WMXMLEventHandler {
public:
  explicit WMWSDLParseEventHandler(WMWSDLEventHandler* root = nullptr) : root_(root) {}
  void SetRoot(WMWSDLEventHandler* root) noexcept { root_ = root; }

  void StartDocument() override;
  void StartElement(const std::u16string& namespaceURI, const std::u16string& localName,
                    const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes) override;
  bool EndElement(const std::u16string& namespaceURI, const std::u16string& localName,
                  const std::u16string& qualifiedName) override;
  void Characters(const std::u16string& text) override;
  void StartPrefixMapping(const std::u16string& prefix, const std::u16string& uri) override;
  void EndPrefixMapping(const std::u16string& prefix) override;
  void RestorePrefixMapping(const std::u16string& prefix, const std::u16string& uri) override;

  // Every declaration the document made, (URI, prefix) in document order.
  const std::vector<std::pair<std::u16string, std::u16string>>& Declarations() const { return declarations_; }

private:
  struct Open {
    WMWSDLEventHandler* handler;
    std::unique_ptr<WMWSDLNullHandler> owned;  // set for the null handlers the dispatcher made
  };
  std::vector<Open> stack_;
  WMPrefixMap prefixes_;
  std::vector<std::pair<std::u16string, std::u16string>> declarations_;
  std::set<std::pair<std::u16string, std::u16string>> recorded_;  // a repeated declaration once
  WMWSDLEventHandler* root_;
};
