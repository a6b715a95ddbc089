/*
 * Joins the proxy source and the structure sources into one listing, each structure after a "---"
 * line. GetDescription needs a selected binding; when it fails, the listing is left untouched.
 */
#include "SourceListing.h"

#include <vector>

namespace {

// Without a blank, find gives npos and the whole list is returned.
std::u16string FirstWord(const std::u16string& list) { return list.substr(0, list.find(u' ')); }

}  // namespace

bool WriteSourceListing(const WMSOAPWSDLClient& engine, const std::u16string& proxyName, std::u16string& listing) {
  std::u16string proxy;
  if (!engine.GetDescription(proxyName, proxy))
    return false;
  std::vector<std::u16string> structures;
  engine.GetStructDefinition(structures);
  listing = proxy + u"\n";
  for (const std::u16string& structure : structures)
    listing += u"---\n" + structure;
  return true;
}

void SelectFirstPort(WMSOAPWSDLClient& engine) {
  std::u16string services, ports;
  engine.GetServiceList(services);
  const std::u16string service = FirstWord(services);
  engine.GetPortList(service, ports);
  engine.ReadServiceDesc(service, FirstWord(ports));
}
