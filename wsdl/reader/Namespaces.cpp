/*
 * Classifies namespace names by exact comparison and hands out unique prefixes.
 */
#include "Namespaces.h"

#include <set>

bool IsXMLSchemaNamespace(const std::u16string& ns) {
  for (const char16_t* schema : kXMLSchemaNamespaces)
    if (ns == schema)
      return true;
  return false;
}

bool IsSOAPEncodingNamespace(const std::u16string& ns) { return ns == kSOAPEncodingNS || ns == kWSDLSOAPNS; }

void ClaimNamespacePrefixes(std::map<std::u16string, std::u16string>& prefixes,
                            const std::vector<std::pair<std::u16string, std::u16string>>& candidates) {
  std::set<std::u16string> taken;
  for (const auto& [uri, prefix] : prefixes)
    taken.insert(prefix);
  // The URI is tested first, so a candidate whose URI already has a prefix does not use up its
  // own. For two new URIs that both want "ns1", the earlier gets it and the later is skipped.
  for (const auto& [uri, prefix] : candidates)
    if (prefixes.find(uri) == prefixes.end() && taken.insert(prefix).second)
      prefixes.emplace(uri, prefix);
}
