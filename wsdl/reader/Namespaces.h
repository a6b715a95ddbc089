// The fixed namespace names of WSDL 1.1, its SOAP binding, SOAP encoding and XML Schema,
// compared character for character (case and trailing "/" included).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr char16_t kXMLSchema2001NS[] = u"http://www.w3.org/2001/XMLSchema";
inline constexpr char16_t kXMLSchema1999NS[] = u"http://www.w3.org/1999/XMLSchema";
inline constexpr char16_t kXMLSchema2000NS[] = u"http://www.w3.org/2000/10/XMLSchema";
inline constexpr char16_t kSOAPEncodingNS[] = u"http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char16_t kWSDLSOAPNS[] = u"http://schemas.xmlsoap.org/wsdl/soap/";
inline constexpr char16_t kWSDLSOAP12NS[] = u"http://schemas.xmlsoap.org/wsdl/soap12/";
inline constexpr char16_t kWSDLNS[] = u"http://schemas.xmlsoap.org/wsdl/";
// Our own marker for the "Array" and "Struct" classifications; belongs to no standard.
inline constexpr char16_t kArrayMarkerNS[] = u"zv__dotnet__array__ns";

// The three XML Schema namespaces, in the order attributes are searched under them.
inline constexpr const char16_t* kXMLSchemaNamespaces[] = {kXMLSchema2001NS, kXMLSchema1999NS, kXMLSchema2000NS};

bool IsXMLSchemaNamespace(const std::u16string& ns);
// SOAP encoding and the WSDL SOAP binding namespace both count as "SOAP" for arrays and types.
bool IsSOAPEncodingNamespace(const std::u16string& ns);

// Adds (URI, prefix) candidates to a URI -> prefix table, in order, where the URI has no prefix
// yet and no other URI holds the prefix: generated type names are prefix__name, so two
// namespaces of one load never share a prefix.
void ClaimNamespacePrefixes(std::map<std::u16string, std::u16string>& prefixes,
                            const std::vector<std::pair<std::u16string, std::u16string>>& candidates);
