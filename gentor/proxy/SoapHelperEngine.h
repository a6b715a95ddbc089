// The SOAP engine's calls as the facade and the script exports make them: the ws_ exports of the
// engine DLL behind the engine interface.
#pragma once

#include "WsdlEngineFacade.h"
#include "host/soaphelper.h"

// Passes each call of the engine interface unchanged to the matching ws_ function and returns its
// answer as it is. The object holds no state and hands no handle over, so whatever a call such as
// SetWsdlLocation leaves behind lives with the ws_ functions and is not kept apart per object.
// Text comes back through caller-owned buffers passed without a length, so the caller must provide
// enough room.
class SoapHelperEngine final : public SoapEngineApi {
public:
  std::int32_t SetWsdlLocation(const char16_t* location) override { return ws_SetWsdlLocation(location); }
  std::int32_t GetErrorString(char16_t* buffer) override { return ws_GetErrorString(buffer); }
  std::int16_t GetServiceCount() override { return ws_GetServiceCount(); }
  std::int32_t GetServiceName(std::int16_t index, char16_t* buffer) override { return ws_GetServiceName(index, buffer); }
  std::int16_t GetPortCount(const char16_t* service) override { return ws_GetPortCount(service); }
  std::int32_t GetPortName(const char16_t* service, std::int16_t index, char16_t* buffer) override {
    return ws_GetPortName(service, index, buffer);
  }
  std::int16_t GetStructCount() override { return ws_GetStructCount(); }
  std::int32_t GetStructName(std::int16_t index, char16_t* buffer) override { return ws_GetStructName(index, buffer); }
  std::int32_t GetStructDefinition(std::int16_t index, char16_t* buffer) override {
    return ws_GetStructDefinition(index, buffer);
  }
  std::int32_t GetProxyString(const char16_t* service, const char16_t* port, const char16_t* proxy,
                              char16_t* buffer) override {
    return ws_GetProxyString(service, port, proxy, buffer);
  }
};
