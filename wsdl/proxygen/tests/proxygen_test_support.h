// Shared by the generator tests: documents given as text, loaded into an engine.
#pragma once

#include "TextConversions.h"
#include "WMSOAPWSDLClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void LoadText(WMSOAPWSDLClient& engine, const std::string& document) {
  engine.LoadBytes(reinterpret_cast<const unsigned char*>(document.data()), document.size());
}

// A WSDL document around body, with the usual prefixes declared and targetNamespace urn:t.
inline std::string Wsdl(const std::string& body, const std::string& extra = "") {
  return "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'"
         " xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/'"
         " xmlns:xsd='http://www.w3.org/2001/XMLSchema'"
         " xmlns:soapenc='http://schemas.xmlsoap.org/soap/encoding/'"
         " xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/'"
         " xmlns:tns='urn:t'" +
         extra + ">" + body + "</definitions>";
}

inline std::string Schema(const std::string& body, const std::string& attributes = "") {
  return "<types><xsd:schema targetNamespace='urn:t'" + attributes + ">" + body + "</xsd:schema></types>";
}

// One document/literal operation "op" over the elements tns:Get and tns:GetResponse, bound and
// served.
const std::string kGetService =
    "<message name='opIn'><part name='parameters' element='tns:Get'/></message>"
    "<message name='opOut'><part name='parameters' element='tns:GetResponse'/></message>"
    "<portType name='PT'><operation name='op'><input message='tns:opIn'/><output message='tns:opOut'/>"
    "</operation></portType><binding name='B' type='tns:PT'><soap:binding style='document' "
    "transport='http://schemas.xmlsoap.org/soap/http'/><operation name='op'><soap:operation soapAction='op'/>"
    "<input><soap:body use='literal'/></input><output><soap:body use='literal'/></output></operation></binding>"
    "<service name='S'><port name='P' binding='tns:B'><soap:address location='h'/></port></service>";

// One rpc operation "op" over the given messages, bound and served at address.
inline std::string RpcService(const std::string& input, const std::string& output, const std::string& address,
                              const std::string& operationAttributes = "", const std::string& soapAction = "") {
  return "<message name='opIn'>" + input + "</message><message name='opOut'>" + output +
         "</message>"
         "<portType name='PT'><operation name='op'" +
         operationAttributes +
         "><input message='tns:opIn'/><output message='tns:opOut'/></operation></portType>"
         "<binding name='B' type='tns:PT'><soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>"
         "<operation name='op'><soap:operation soapAction='" +
         soapAction +
         "'/><input><soap:body use='encoded' namespace='urn:t'/></input>"
         "<output><soap:body use='encoded' namespace='urn:t'/></output></operation></binding>"
         "<service name='S'><port name='P' binding='tns:B'><soap:address location='" +
         address + "'/></port></service>";
}

// The proxy source of service S, port P of a document, named n_p; "false" when none is written.
inline std::u16string ProxySourceOf(const std::string& document) {
  WMSOAPWSDLClient engine;
  LoadText(engine, document);
  engine.ReadServiceDesc(u"S", u"P");
  std::u16string source;
  if (!engine.GetDescription(u"n_p", source))
    return u"false";
  return source;
}

// The structure sources of a document (a failure of the call counts against the test).
inline std::vector<std::u16string> StructuresOf(const std::string& document) {
  WMSOAPWSDLClient engine;
  LoadText(engine, document);
  std::vector<std::u16string> sources;
  EXPECT_TRUE(engine.GetStructDefinition(sources));
  return sources;
}

// The same of a fixture, a path below this folder's fixtures/.
inline std::u16string FixtureProxySource(const std::string& fixture) {
  WMSOAPWSDLClient engine;
  EXPECT_TRUE(engine.LoadWSDL("file://" ZV_TEST_SOURCE_DIR "/fixtures/" + fixture)) << fixture;
  std::u16string source;
  if (!engine.ReadServiceDesc(u"S", u"P") || !engine.GetDescription(u"n_p", source))
    return u"false";
  return source;
}

inline std::vector<std::u16string> FixtureStructures(const std::string& fixture) {
  WMSOAPWSDLClient engine;
  EXPECT_TRUE(engine.LoadWSDL("file://" ZV_TEST_SOURCE_DIR "/fixtures/" + fixture)) << fixture;
  std::vector<std::u16string> sources;
  EXPECT_TRUE(engine.GetStructDefinition(sources));
  return sources;
}

inline std::string Utf8(const std::u16string& text) {
  std::string out;
  WStringToLenientUtf8(text, out);
  return out;
}
