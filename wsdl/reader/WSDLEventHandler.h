// The element handlers of the description model.
//
// Each handler stands for one element of WSDL, its SOAP binding or XML Schema. The dispatcher
// calls OnChildElement on the handler of the enclosing element when a child starts; the handler
// creates the child's handler (or answers null, and the child's whole subtree is skipped),
// names it with SetName and lets it read its attributes with OnAttributes. A parent owns every
// child it creates and deletes it with itself; the tree stays as the model after the parse.
#pragma once

#include "ModelText.h"
#include "XMLElement.h"

#include <memory>
#include <string>
#include <vector>

class WMWSDLEventHandler {
public:
  virtual ~WMWSDLEventHandler() = default;
  virtual WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                             const std::u16string& qualifiedName,
                                             const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) = 0;
  virtual bool OnEndElement(const std::u16string&, const std::u16string&, const std::u16string&) { return true; }
  virtual void OnCharacters(const std::u16string&) {}
  virtual void OnAttributes(const WMXMLAttributeMap&, const WMPrefixMap&) {}
  virtual void SetName(const std::u16string& name) { name_ = name; }
  virtual const std::u16string& GetName() const { return name_; }

protected:
  WMText name_;  // the namespace the element belongs to, handed down by the parent
};

// Swallows an element nobody understands, with its subtree. The dispatcher owns it.
class WMWSDLNullHandler : public WMWSDLEventHandler {
public:
  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
};

// Handlers that a parent created but could not enter into its model (a second declaration of a
// name it already holds). They are still read through, then freed with the parent.
class WMDiscardedHandlers {
public:
  template <class T>
  T* Keep(std::unique_ptr<T> handler) {
    T* raw = handler.get();
    kept_.push_back(std::move(handler));
    return raw;
  }

private:
  std::vector<std::unique_ptr<WMWSDLEventHandler>> kept_;
};

// Enters a new handler into a map keyed by name; a name already present keeps its entry and the
// new handler goes to the discards. Answers the new handler either way (the parse reads on
// through it).
template <class Map, class T>
T* StoreNamed(Map& map, const std::u16string& name, std::unique_ptr<T> handler, WMDiscardedHandlers& discards) {
  T* raw = handler.get();
  auto [it, inserted] = map.try_emplace(name, nullptr);
  if (inserted)
    it->second = std::move(handler);
  else
    discards.Keep(std::move(handler));
  return raw;
}

template <class T>
using WMHandlerMap = std::map<std::u16string, std::unique_ptr<T>>;
template <class T>
using WMHandlerList = std::vector<std::unique_ptr<T>>;

// The handler in a map under name, or null.
template <class T>
T* FindHandler(const WMHandlerMap<T>& map, const std::u16string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.get();
}
