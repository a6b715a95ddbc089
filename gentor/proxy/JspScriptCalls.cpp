// The script-callable exports of the JSP page engine (ordinals 313 to 327) over the host virtual
// machine's call.
#include "JspScriptExports.h"
#include "SessionService.h"
#include "VmScriptCall.h"
#include "host/ZVGuids.h"
#include "host/jwshelper.h"

namespace {

// Passes each call straight to the jws_ function of the same name and returns its answer
// unchanged. The class has no data members, so the exports can use a fresh object for every script
// call without losing anything.
class JwsHelperCalls final : public JspEngineApi {
public:
  std::int32_t Init() override { return jws_Init(); }
  std::int32_t UnInit() override { return jws_UnInit(); }
  std::int32_t SetJSPFinish() override { return jws_SetJSPFinish(); }
  // The engine is told no buffer size. JspLastErrorExport therefore has to bring a buffer of
  // kJspErrorRoom characters.
  std::int32_t GetLastError(char16_t* buffer) override { return jws_GetLastError(buffer); }
  std::int32_t SetWsdlLocation(const char16_t* location) override { return jws_SetWsdlLocation(location); }
  std::int32_t GetServiceCount() override { return jws_GetServiceCount(); }
  std::int32_t GetServiceName(std::int32_t index, char16_t* buffer) override { return jws_GetServiceName(index, buffer); }
  std::int32_t GetOperationCountOfService(const char16_t* service) override {
    return jws_GetOperationCountOfService(service);
  }
  std::int32_t GetOperationNameOfService(const char16_t* service, std::int32_t index, char16_t* buffer) override {
    return jws_GetOperationNameOfService(service, index, buffer);
  }
  std::int32_t GetOperationSignatureOfService(const char16_t* service, std::int32_t index, char16_t* buffer) override {
    return jws_GetOperationSignatureOfService(service, index, buffer);
  }
  std::int32_t GetOutPutParameterCountOfOperationByIndex(const char16_t* text, std::int32_t operation) override {
    return jws_GetOutPutParameterCountOfOperationByIndex(text, operation);
  }
  std::int32_t GetOutPutParameterNameOfOperation(const char16_t* text, std::int32_t operation, std::int32_t index,
                                                 char16_t* buffer) override {
    return jws_GetOutPutParameterNameOfOperation(text, operation, index, buffer);
  }
  std::int32_t GetPortCountOfOperationByIndex(const char16_t* text, std::int32_t operation) override {
    return jws_GetPortCountOfOperationByIndex(text, operation);
  }
  std::int32_t GetPortNameOfOperation(const char16_t* text, std::int32_t operation, std::int32_t index,
                                      char16_t* buffer) override {
    return jws_GetPortNameOfOperation(text, operation, index, buffer);
  }
  std::int32_t SetSelectedServiceByName(const char16_t* service) override { return jws_SetSelectedServiceByName(service); }
  // The five texts go through by position. The two integers are flags that JspDestinationExport
  // has already turned from script booleans into 1 or 0.
  std::int32_t SetJSPDestination(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d,
                                 const char16_t* e, std::int32_t first, std::int32_t second) override {
    return jws_SetJSPDestination(a, b, c, d, e, first, second);
  }
  std::int32_t SelectOperationByIndex(std::int32_t index, std::int32_t selected) override {
    return jws_SelectOperationByIndex(index, selected);
  }
  std::int32_t SetSelectedOperationByIndex(std::int32_t operation) override {
    return jws_SetSelectedOperationByIndex(operation);
  }
  // Carries no operation index. JspSelectPortsExport first calls SetSelectedOperationByIndex, then
  // this once per port, and that order must stay.
  std::int32_t SelectPortOfOperationByIndex(std::int32_t index, std::int32_t selected) override {
    return jws_SelectPortOfOperationByIndex(index, selected);
  }
  // As with the ports, JspParameterNamesExport selects the operation before it sets names by
  // index.
  std::int32_t SetUserDefinedParameterNameByIndex(std::int32_t index, const char16_t* name) override {
    return jws_SetUserDefinedParameterNameByIndex(index, name);
  }
  // Unlike the two calls above, this one is made without selecting an operation first; the index
  // is the position in the script's name array.
  std::int32_t SetOperationTagNameByIndex(std::int32_t index, const char16_t* name) override {
    return jws_SetOperationTagNameByIndex(index, name);
  }
};

// The IDE's command service: its seventh operation (slot 6) executes a command.
class ZVICommandService : public ZVIUnknown {
public:
  // These three placeholders are never called here. They keep Execute at slot 6, behind the base
  // interface's slots 0 to 2; removing or reordering one would send the call to a different
  // function.
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved4() = 0;
  virtual ZVSTATUS ZV_STDCALL Reserved5() = 0;
  virtual ZVSTATUS ZV_STDCALL Execute(std::int32_t, std::int32_t command, std::int32_t, std::int32_t) = 0;  // 6
};

// The IDE command that follows generated JSP pages (the proxy generator issues it too).
constexpr std::int32_t kPagesGeneratedCommand = 0x70000057;

// Gives JspFinishExport its one request to the IDE. The session pointer is borrowed, not owned,
// and the object lives on the stack for a single export call.
class SessionJspHost final : public JspHost {
public:
  explicit SessionJspHost(ZVSession* session) : session_(session) {}
  void RunFinishCommand() override {
    // The service is looked up anew for each command and released right after use, so no reference
    // outlives this method. Without a service the method returns quietly, and the script still
    // gets its success result.
    auto* service = sessionService<ZVICommandService>(session_, zvguid::SID_CommandService);
    if (!service)
      return;
    service->Execute(0, kPagesGeneratedCommand, 0, 0);
    service->Release();
  }

private:
  ZVSession* session_;
};

// The adapter is a template argument, not a runtime one, so each exported name gets its own
// function with its adapter fixed at compile time. Only adapters that take exactly a script call
// and the engine fit.
template <void (*Adapter)(ScriptCall&, JspEngineApi&)>
std::int32_t jspExport(ZVVMCall* call) {
  return EngineScriptExport<JwsHelperCalls, JspEngineApi, Adapter>(call);
}

}  // namespace

// Defines one export with an unmangled C name and the calling convention and two parameters the
// host uses. The second parameter is left unnamed because nothing reads it.
#define ZV_JSP_EXPORT(name, adapter) \
  extern "C" std::int32_t ZV_STDCALL name(ZVVMCall* call, std::int32_t) { return jspExport<adapter>(call); }

// The list follows the ordinals from 313 to 327 in order. 315 is absent because JspFinishExport
// also needs a JspHost and so does not fit the macro; it is written out below.
ZV_JSP_EXPORT(zvwpg_jws_init, JspInitExport)
ZV_JSP_EXPORT(zvwpg_jws_uninit, JspUninitExport)
ZV_JSP_EXPORT(zvwpg_get_jws_lasterror, JspLastErrorExport)
ZV_JSP_EXPORT(zvwpg_get_jws_service_list, JspServiceListExport)
ZV_JSP_EXPORT(zvwpg_get_jws_optnameofservice_list, JspOperationNameListExport)
ZV_JSP_EXPORT(zvwpg_get_jws_optsignatureofservice_list, JspOperationSignatureListExport)
ZV_JSP_EXPORT(zvwpg_get_jws_parameterofoperation_list, JspParameterListExport)
ZV_JSP_EXPORT(zvwpg_get_jws_portofoperation_list, JspPortListExport)
ZV_JSP_EXPORT(zvwpg_set_jws_selectedservice, JspSelectServiceExport)
ZV_JSP_EXPORT(zvwpg_set_jws_jspdestination, JspDestinationExport)
ZV_JSP_EXPORT(zvwpg_set_jws_selectedoperation, JspSelectOperationsExport)
ZV_JSP_EXPORT(zvwpg_set_jws_selectedportofopt, JspSelectPortsExport)
ZV_JSP_EXPORT(zvwpg_set_jws_parameterofopt, JspParameterNamesExport)
ZV_JSP_EXPORT(zvwpg_set_jws_operationtagname, JspTagNamesExport)

extern "C" std::int32_t ZV_STDCALL zvwpg_jws_finish(ZVVMCall* call, std::int32_t) {
  // Uses RunScriptExport directly because the lambda receives the session, which the command host
  // needs.
  return RunScriptExport(call, [](ScriptCall& script, ZVSession* session) {
    // Both objects are locals of the lambda and outlive the adapter call, so the references passed
    // to it stay valid.
    JwsHelperCalls jsp;
    SessionJspHost host(session);
    JspFinishExport(script, jsp, host);
  });
}
