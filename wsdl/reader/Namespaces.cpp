#include "Namespaces.h"

bool IsXMLSchemaNamespace(const std::u16string& ns) {
  for (const char16_t* schema : kXMLSchemaNamespaces)
    if (ns == schema)
      return true;
  return false;
}

bool IsSOAPEncodingNamespace(const std::u16string& ns) { return ns == kSOAPEncodingNS || ns == kWSDLSOAPNS; }
