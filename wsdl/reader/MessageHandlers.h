// WSDL messages and their parts.
//
// A message keeps every part twice: by name, and by an order key of n letters "z", "_" and the
// part name (n the part's place, from 1), so that walking the keys visits the parts in document
// order. A part that refers to an element of anonymous complex type is replaced by one part per
// member of that type (the document-literal wrapper is flattened into parameters).
//
// WSDL brings the definitions of every document of a load into one scope: a message of an
// imported document may name an element of the importing one. So parts are only declared while
// a document is read, and registered by ResolveParts once the whole load is in.
#pragma once

#include "ComplexTypeHandlers.h"
#include "WSDLEventHandler.h"

#include <map>
#include <vector>

class WMTypesHandler;

class WMMessagePartHandler : public WMWSDLEventHandler {
public:
  WMMessagePartHandler() = default;
  // Copies the part's fields, not its handler name.
  WMMessagePartHandler(const WMMessagePartHandler& other);
  WMMessagePartHandler& operator=(const WMMessagePartHandler&) = delete;

  WMWSDLEventHandler* OnChildElement(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const WMXMLAttributeMap&, const WMPrefixMap&) override {
    return nullptr;
  }
  void OnAttributes(const WMXMLAttributeMap& attributes, const WMPrefixMap& prefixes) override;

  WMQName GetTypeQName() const { return {typeLocalName, typeNamespace}; }
  WMQName GetElementQName() const { return {elementLocalName, elementNamespace}; }
  WMQName GetWrittenTypeQName() const { return {writtenTypeLocalName, writtenTypeNamespace}; }
  WMQName GetWrittenElementQName() const { return {writtenElementLocalName, writtenElementNamespace}; }
  void SetElementQName(const std::u16string& name, const std::u16string& ns) {
    elementLocalName = name;
    elementNamespace = ns;
  }

  WMText elementLocalName, elementNamespace;  // while the part stands for an element
  WMText typeLocalName, typeNamespace;        // also the type the part was resolved to
  bool elementFlag = false;
  WMText writtenElementLocalName, writtenElementNamespace;
  WMText writtenTypeLocalName, writtenTypeNamespace;
  bool elementGiven = false;
};

class WMMessageHandler : public WMWSDLEventHandler {
public:
  // Beyond this many parts a message is refused: order keys grow with the part count.
  static constexpr size_t kMaxParts = 1000;

  explicit WMMessageHandler(const WMTypesHandler* types) : types_(types) {}
  // The copy that an import merges into another document, reading that document's schemas.
  WMMessageHandler(const WMMessageHandler& source, const WMTypesHandler* types);
  WMMessageHandler(const WMMessageHandler&) = delete;
  WMMessageHandler& operator=(const WMMessageHandler&) = delete;

  WMWSDLEventHandler* OnChildElement(const std::u16string& namespaceURI, const std::u16string& localName,
                                     const std::u16string& qualifiedName, const WMXMLAttributeMap& attributes,
                                     const WMPrefixMap& prefixes) override;

  // Registers the declared parts in document order, element parts resolved against the schemas
  // of the load. The declared parts are handed over, not kept: the load resolves once, and a
  // large document's parts are held once, not twice.
  void ResolveParts();

  bool HasElementPart() const { return elementPart; }
  const WMMessagePartHandler* FirstPart() const { return firstPart_; }

  // Type queries (TypeQueries.cpp).
  const WMMessagePartHandler* FindPart(const std::u16string& partName, const std::u16string& ns) const;
  const WMMessagePartHandler* FindOrderedPart(const std::u16string& orderKey, const std::u16string& ns) const;
  bool GetPartType(const std::u16string& partName, const std::u16string& ns, std::u16string& typeName,
                   std::u16string& typeNamespace) const;
  // The same, where partName may also be the written name of an element part that is registered
  // under its element's name (what soap:header and soap:fault name by their part attribute).
  bool GetPartTypeByWrittenName(const std::u16string& partName, const std::u16string& ns, std::u16string& typeName,
                                std::u16string& typeNamespace) const;
  bool GetOrderedPartType(const std::u16string& orderKey, const std::u16string& ns, std::u16string& typeName,
                          std::u16string& typeNamespace) const;
  bool GetFirstPartType(std::u16string& typeName, std::u16string& typeNamespace) const;
  bool GetPartResolvedType(const std::u16string& partName, const std::u16string& ns, std::u16string& name,
                           std::u16string& resultNamespace) const;
  bool IsEmptyType(const std::u16string& name, const std::u16string& ns) const;

  WMHandlerMap<WMMessagePartHandler> partsByName;  // the first part of each name
  // Every part under its document-order key; a part is held once, by name or among the namesakes.
  std::map<std::u16string, const WMMessagePartHandler*> partsInOrder;
  std::vector<std::u16string> partNames;  // document order
  std::u16string partNamesText;           // the names joined with one blank
  std::map<std::u16string, std::u16string> elementPartNames;  // written part name -> registered name
  bool elementPart = false;
  WMText elementLocalName, elementNamespace;  // the element the last element part named

private:
  struct DeclaredPart {
    std::u16string name;
    std::unique_ptr<WMMessagePartHandler> part;
  };
  void ResolvePart(DeclaredPart& declared);
  WMMessagePartHandler* Register(std::unique_ptr<WMMessagePartHandler> part, const std::u16string& name,
                                 bool becomesFirst);
  bool PartTypeOf(const WMMessagePartHandler& part, std::u16string& typeName, std::u16string& typeNamespace) const;

  WMDiscardedHandlers namesakes_;  // parts whose name an earlier part took
  std::vector<DeclaredPart> declared_;               // as read, in document order
  const WMMessagePartHandler* firstPart_ = nullptr;  // an entry of one of the two maps
  const WMTypesHandler* types_;
};
