/*
 * Builds the tree of portType, operation and message reference handlers while the elements are
 * being read. Each level works alike: OnChildElement picks or creates the handler for a child,
 * hands down its own handler name, has the child read its attributes and returns it, or returns
 * nullptr for an element it does not take. Attribute keys join the element's local name to the
 * attribute's, so u"operationname" is the name attribute of an operation. The lookups answer from
 * what has been read so far.
 */
#include "PortTypeHandlers.h"

#include "HandlerAttributes.h"
#include "Namespaces.h"

void WMMessageReferenceHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) {
  // A string object is needed here because the keys are built with +, which cannot join two
  // character pointers. For an input the keys become "inputname" and "inputmessage".
  const std::u16string element = element_;
  const std::u16string* name = FindAttribute(attributes, kWSDLNS, element + u"name");
  // A missing name is accepted for input and output, leaving nameAttribute unset, while a fault is
  // constructed with nameRequired_ true and ends in ThrowRequired.
  if (name)
    nameAttribute = *name;
  else if (nameRequired_)
    ThrowRequired(u"name", element_, false);
  const std::u16string& message = RequireAttribute(attributes, kWSDLNS, element + u"message", u"message", element_, false);
  ResolveQName(message, prefixes, u"message", element_, messageLocalName, messageNamespace);
}

WMWSDLEventHandler* WMOperationHandler::OnChildElement(const std::u16string& namespaceURI,
                                                       const std::u16string& localName, const std::u16string&,
                                                       const WMXMLAttributeMap& attributes,
                                                       const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS)
    return nullptr;
  WMWSDLEventHandler* child = nullptr;
  if (localName == u"input") {
    // Input and output are single members, so a second such element writes into the same handler.
    // Faults are stored by name instead.
    child = &input;
  } else if (localName == u"output") {
    child = &output;
  } else if (localName == u"fault") {
    const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"faultname", u"name", u"fault", true);
    child = StoreNamed(faults, name, std::make_unique<WMFaultHandler>(), discards_);
  } else {
    return nullptr;
  }
  // The child gets this handler's own name_, not the value of its name attribute.
  child->SetName(name_);
  child->OnAttributes(attributes, prefixes);
  return child;
}

void WMOperationHandler::OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap&) {
  const std::u16string* order = FindAttribute(attributes, kWSDLNS, u"operationparameterOrder");
  // The spelling parameterOrder wins; paramorder is looked up only when the first is absent.
  if (!order)
    order = FindAttribute(attributes, kWSDLNS, u"operationparamorder");
  if (!order)
    return;
  parameterOrderText = *order;
  // Only U+0020 separates; empty pieces take no position.
  int32_t position = 0;
  // A repeated name keeps its first place but still uses up a number: "a b a c" gives a 0, b 1 and
  // c 3. Blank runs use none.
  size_t from = 0;
  while (from <= order->size()) {
    size_t blank = order->find(u' ', from);
    if (blank == std::u16string::npos)
      blank = order->size();
    if (blank > from)
      parameterOrder.try_emplace(order->substr(from, blank - from), position++);  // a repeat keeps its first place
    from = blank + 1;
  }
}

bool WMOperationHandler::FindParameterOrder(const std::u16string& partName, int32_t& position) const {
  auto it = parameterOrder.find(partName);
  if (it == parameterOrder.end())
    return false;
  position = it->second;
  return true;
}

WMWSDLEventHandler* WMPortTypeHandler::OnChildElement(const std::u16string& namespaceURI,
                                                      const std::u16string& localName, const std::u16string&,
                                                      const WMXMLAttributeMap& attributes,
                                                      const WMPrefixMap& prefixes) {
  if (namespaceURI != kWSDLNS || localName != u"operation")
    return nullptr;
  const std::u16string& name = RequireAttribute(attributes, namespaceURI, u"operationname", u"name", u"operation", true);
  WMOperationHandler* operation = StoreNamed(operations, name, std::make_unique<WMOperationHandler>(), discards_);
  operation->SetName(name_);
  operation->OnAttributes(attributes, prefixes);
  return operation;
}

bool WMPortTypeHandler::GetOperationList(std::u16string& list) const {
  // Appends to whatever the caller's string already holds; with no operations the string stays as
  // it was and the result is still true.
  for (const auto& entry : operations)
    list += entry.first + u" ";
  return true;
}
