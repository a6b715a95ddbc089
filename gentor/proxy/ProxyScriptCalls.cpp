// The script-callable exports of the SOAP engine (ordinals 310 to 312 and 328) over the host
// virtual machine's call: texts go back to Quillon as copies in the call's pool.
#include "ProxyScriptExports.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "host/hostvm.h"
#include "host/soaphelper.h"
#include "zv/barrier.h"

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

class VmScriptCall final : public ScriptCall {
public:
  explicit VmScriptCall(ZVVMCall* call) : call_(call) {}
  const char16_t* ArgText(std::int32_t index) override { return ZVVMArgString(call_, index); }
  void StoreTextArray(std::int32_t index, const std::vector<std::u16string>& texts) override {
    ZVVMValue* variable = ZVVMArgRef(call_, index);
    void* array = variable ? ZVVMNewArray(call_, ZVVMStringArrayKind) : nullptr;
    if (!array)
      return;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ZVVMValue* slot = ZVVMArraySlot(call_, array, static_cast<std::int32_t>(i));  // from 0
      if (!slot)
        continue;
      slot->Data.Text = ZVPoolStrDup(call_->Pool, nullptr, texts[i].c_str());
      slot->Flags = ZVVMStringValue;
    }
    ZVVMAssignArray(call_, variable, array);
  }
  void StoreText(std::int32_t index, const std::u16string& text) override {
    if (ZVVMValue* variable = ZVVMArgRef(call_, index))
      ZVVMAssignString(call_, variable, ZVPoolStrDup(call_->Pool, nullptr, text.c_str()));
  }
  void SetInteger(std::int32_t value, std::uint32_t typeWord) override {
    ZVVMValue result{};
    result.Data.Integer = static_cast<std::int16_t>(value);
    result.Flags = typeWord;
    ZVVMSetReturn(call_, &result);
  }

private:
  ZVVMCall* call_;
};

// Every export asks for the session first, runs its adapter and answers 1 to the machine.
std::int32_t runExport(ZVVMCall* call, void (*adapter)(ScriptCall&, SoapEngineApi&)) {
  if (!call)
    return 0;
  zv::BarrierVoid([&] {
    ZVGetSession();
    VmScriptCall script(call);
    SoapHelperCalls soap;
    adapter(script, soap);
  });
  return 1;
}

}  // namespace

extern "C" {

std::int32_t ZV_STDCALL zvwpg_get_ws_service_list(ZVVMCall* call, std::int32_t) {
  return runExport(call, ServiceListExport);
}
std::int32_t ZV_STDCALL zvwpg_get_ws_port_list(ZVVMCall* call, std::int32_t) { return runExport(call, PortListExport); }
std::int32_t ZV_STDCALL zvwpg_get_ws_struct_list(ZVVMCall* call, std::int32_t) {
  return runExport(call, StructListExport);
}
std::int32_t ZV_STDCALL zvwpg_get_ws_lasterror(ZVVMCall* call, std::int32_t) { return runExport(call, LastErrorExport); }

}  // extern "C"
