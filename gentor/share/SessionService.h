// The IDE's services as the framework reaches them: through the session's service provider.
#pragma once

#include "host/ZVSession.h"

// The service with one reference for the caller; none without a session, a provider or the service.
template <typename Interface>
Interface* sessionService(ZVSession* session, const ZVGUID& sid) {
  void* service = nullptr;
  if (!session || !session->Services || session->Services->QueryService(&sid, &service) < 0)
    return nullptr;
  return static_cast<Interface*>(service);
}
