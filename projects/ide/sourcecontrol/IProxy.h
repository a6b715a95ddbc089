// The proxy-settings object the IDE gets from CreateProxyObject (slot order is the IDE's).
#pragma once

#include <cstdint>

#include "BridgeObject.h"

class IProxy : public BridgeObject {
public:
  virtual bool ClearProxy() = 0;
  virtual const char16_t* GetServersFilePath() = 0;
  virtual bool SetProxy(const char16_t* host, int32_t port, const char16_t* user, const char16_t* password,
                        int32_t timeout) = 0;
  // The three text arguments are kept for the IDE's slot layout; the values read stay in the object.
  virtual bool GetProxy(char16_t* host, int32_t* port, char16_t* user, char16_t* password, int32_t* timeout) = 0;
};
