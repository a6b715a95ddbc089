// The IDE's help for a context number. The stand-in has no help file: it records the request.
#include <mutex>

#include "host/hostdialogs.h"
#include "hostsysControl.h"

namespace {
std::mutex lock;
std::int32_t requests = 0;
std::uint32_t lastId = 0;
}  // namespace

std::int32_t ZVShowHelpFor(ZVSession*, std::int32_t, std::uint32_t helpId) {
  std::lock_guard<std::mutex> hold(lock);
  ++requests;
  lastId = helpId;
  return 1;
}

std::int32_t ZVStubHelpRequests(std::uint32_t* lastHelpId) {
  std::lock_guard<std::mutex> hold(lock);
  if (lastHelpId)
    *lastHelpId = lastId;
  return requests;
}
