// Resource numbers of the proxy wizard module.
#pragma once

#define ProxyIconId 101
#define ProxyCaptionId 3      // "Web Service Proxy Generator"
#define ProxyErrorLineId 4032  // "Error: %s"
