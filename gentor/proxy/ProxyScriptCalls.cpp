// The script-callable exports of the SOAP engine (ordinals 310 to 312 and 328) over the host
// virtual machine's call: texts go back to Quillon as copies in the call's pool.
#include "ProxyScriptExports.h"
#include "SoapHelperEngine.h"
#include "VmScriptCall.h"

namespace {

// The SOAP engine's exports: the session is not needed beyond asking for it.
template <void (*Adapter)(ScriptCall&, SoapEngineApi&)>
std::int32_t soapExport(ZVVMCall* call) {
  return EngineScriptExport<SoapHelperEngine, SoapEngineApi, Adapter>(call);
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
