// The script-callable exports of the SOAP engine (ordinals 310 to 312 and 328) over the host
// virtual machine's call: texts go back to Quillon as copies in the call's pool.
#include "ProxyScriptExports.h"
#include "VmScriptCall.h"
#include "host/soaphelper.h"

namespace {

class SoapHelperCalls final : public SoapEngineApi {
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

// The SOAP engine's exports: the session is not needed beyond asking for it.
template <void (*Adapter)(ScriptCall&, SoapEngineApi&)>
std::int32_t soapExport(ZVVMCall* call) {
  return RunScriptExport(call, [](ScriptCall& script, ZVSession*) {
    SoapHelperCalls soap;
    Adapter(script, soap);
  });
}

}  // namespace

extern "C" {

std::int32_t ZV_STDCALL zvwpg_get_ws_service_list(ZVVMCall* call, std::int32_t) {
  return soapExport<ServiceListExport>(call);
}
std::int32_t ZV_STDCALL zvwpg_get_ws_port_list(ZVVMCall* call, std::int32_t) { return soapExport<PortListExport>(call); }
std::int32_t ZV_STDCALL zvwpg_get_ws_struct_list(ZVVMCall* call, std::int32_t) {
  return soapExport<StructListExport>(call);
}
std::int32_t ZV_STDCALL zvwpg_get_ws_lasterror(ZVVMCall* call, std::int32_t) { return soapExport<LastErrorExport>(call); }

}  // extern "C"
