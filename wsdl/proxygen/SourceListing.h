// All generated sources of one selected port as one text, the form in which the developer tool
// prints them and the golden files keep them: the proxy source, LF, then per structure source a
// line "---" and the source.
#pragma once

#include "WMSOAPWSDLClient.h"

#include <string>

// False when there is no proxy source for the selection; faults pass to the caller.
bool WriteSourceListing(const WMSOAPWSDLClient& engine, const std::u16string& proxyName, std::u16string& listing);

// The first service of the document and its first SOAP port, as the tool selects by default.
void SelectFirstPort(WMSOAPWSDLClient& engine);
