// Shared by the model tests: parse a document given as text, catch what a parse throws, and
// name the fixtures by their place in the source tree (any working folder will do).
#pragma once

#include "WSDLDesc.h"
#include "WSDLParser.h"
#include "WebServicesDescFault.h"

#include <zv/format.h>

#include <memory>
#include <string>

// The location of a file of the fixtures folder, with the scheme given.
inline std::string Fixture(const std::string& path, const std::string& scheme = "file://") {
  return scheme + ZV_TEST_SOURCE_DIR "/fixtures/" + path;
}

inline std::unique_ptr<WMSOAPWSDLDesc> ParseText(const std::string& document) {
  auto description = std::make_unique<WMSOAPWSDLDesc>();
  ParseWSDLDocument(reinterpret_cast<const unsigned char*>(document.data()), document.size(), *description);
  return description;
}

// The fault message of a parse, "line N" for a syntax error, or "" when it parses.
inline std::u16string ParseFault(const std::string& document) {
  try {
    ParseText(document);
  } catch (const WMWebServicesDescFault& fault) {
    return fault.message;
  } catch (int32_t line) {
    return zv::format(u"line %d", line);
  }
  return std::u16string();
}

// A WSDL document around body, with the usual prefixes declared.
inline std::string Wsdl(const std::string& body, const std::string& extraNamespaces = "") {
  return "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'"
         " xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/'"
         " xmlns:soap12='http://schemas.xmlsoap.org/wsdl/soap12/'"
         " xmlns:xsd='http://www.w3.org/2001/XMLSchema'"
         " xmlns:soapenc='http://schemas.xmlsoap.org/soap/encoding/'"
         " xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/'"
         " xmlns:tns='urn:t' targetNamespace='urn:t' name='Svc'" +
         extraNamespaces + ">" + body + "</definitions>";
}

inline std::string Schema(const std::string& body, const std::string& attributes = "") {
  return "<types><xsd:schema targetNamespace='urn:t'" + attributes + ">" + body + "</xsd:schema></types>";
}
