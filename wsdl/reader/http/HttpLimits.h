// Bounds of one HTTP exchange: what a server may send and how long the whole exchange may take.
// A WSDL document is text of at most a few megabytes; anything far beyond that is a fault or an
// attack, and the load fails rather than exhausting memory or waiting forever.
#pragma once

#include <cstddef>
#include <cstdint>

struct HttpLimits {
  size_t maxHeadBytes = 64u * 1024u;            // status line and header lines together
  size_t maxBodyBytes = 64u * 1024u * 1024u;    // the same bound as a document read from a file
  uint32_t maxTotalMs = 10u * 60u * 1000u;      // the whole exchange, however often data trickles in
};
