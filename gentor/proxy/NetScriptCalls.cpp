// The script-callable exports of the .NET WSDL engine (ordinals 329 to 345) over the host virtual
// machine's call and the engine's binding.
#include "NetEngineForwarders.h"
#include "NetScriptExports.h"
#include "SessionPaths.h"
#include "VmScriptCall.h"
#include "host/ZVGuids.h"

namespace {

// The web and desktop target services of the IDE that may name the working path.
constexpr ZVGUID kWebTargetService = {0x8BFB4D6F, 0x8858, 0x42BA, {0xB8, 0xE1, 0xAF, 0xAB, 0x03, 0x70, 0x54, 0x01}};
constexpr ZVGUID kDesktopTargetService = {0x82934038, 0x6D88, 0x4B97, {0xBA, 0x0D, 0x07, 0xE4, 0x47, 0x92, 0xF4, 0x5F}};

// Answers the setup adapters' questions from the session of one script call. The session is
// borrowed and not released here; the object lives on the stack of that call, so the pointer is
// not kept once the export returns.
class SessionNetHost final : public NetScriptHost {
public:
  explicit SessionNetHost(ZVSession* session) : session_(session) {}
  // Without a session no flag is set, so NetWorkingFolder asks the Target service alone.
  std::uint32_t SessionFlags() override { return session_ ? session_->Flags : 0; }
  // No answer and an empty text are different results: NetWorkingFolder lets an empty text replace
  // a path found earlier, while no answer leaves that path in place.
  std::optional<std::u16string> ServicePath(NetPathService service) override {
    switch (service) {
      case NetPathService::Target:
        return ServiceHostString(session_, kTargetPathService, 5);
      case NetPathService::WebTarget:
        return ServiceHostString(session_, kWebTargetService, 12);
      case NetPathService::DesktopTarget:
        return ServiceOleString(session_, kDesktopTargetService, 10);
      case NetPathService::AlternativeEngine:
        return ServiceObjectString(session_, zvguid::SID_AltEngineService);
    }
    // The four named services return above, so this covers a value outside the enum and reads as
    // no answer.
    return std::nullopt;
  }
  std::u16string ProgramPath() override { return HostProgramPath(); }

private:
  ZVSession* session_;
};

// The adapter is a template argument, not a run-time value, so the lambda needs no capture and
// each export gets its own instance.
template <void (*Adapter)(ScriptCall&, NetScriptApi&)>
std::int32_t netExport(ZVVMCall* call) {
  return RunScriptExport(call, [](ScriptCall& script, ZVSession*) {
    NetEngineForwarders net;
    Adapter(script, net);
  });
}

// For the adapters that work out a working folder: they also get a host over the session that
// RunScriptExport hands in. Engine and host are built anew for each call and outlive the adapter's
// run.
template <void (*Adapter)(ScriptCall&, NetScriptApi&, NetScriptHost&)>
std::int32_t netSetupExport(ZVVMCall* call) {
  return RunScriptExport(call, [](ScriptCall& script, ZVSession* session) {
    NetEngineForwarders net;
    SessionNetHost host(session);
    Adapter(script, net, host);
  });
}

}  // namespace

// The runner must fit the adapter's signature: netSetupExport for an adapter that takes a host,
// netExport for one that does not. A wrong pair does not compile. The export's second parameter is
// unnamed because nothing reads it.
#define ZV_NET_EXPORT(name, runner, adapter) \
  extern "C" std::int32_t ZV_STDCALL name(ZVVMCall* call, std::int32_t) { return runner<adapter>(call); }

ZV_NET_EXPORT(zvwpg_wsnet_init, netSetupExport, NetInitExport)
ZV_NET_EXPORT(zvwpg_wsnet_uninit, netExport, NetUninitExport)
ZV_NET_EXPORT(zvwpg_wsnet_generatecscode, netSetupExport, NetGenerateExport)
ZV_NET_EXPORT(zvwpg_set_wsnet_dllname, netExport, NetSetDllNameExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_dllname, netExport, NetDllNameExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_service_list, netExport, NetProxyListExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_methodlist, netExport, NetMethodListExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_struct_list, netExport, NetStructListExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_fieldlist, netExport, NetFieldListExport)
ZV_NET_EXPORT(zvwpg_set_wsnet_prefix, netExport, NetSetPrefixExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_lasterror, netExport, NetLastErrorExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_proxydefinition, netExport, NetProxyDefinitionExport)
ZV_NET_EXPORT(zvwpg_wsnet_generatecscode_new, netSetupExport, NetGenerateNewExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_suggestdllname, netExport, NetSuggestedDllNameExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_parameterlist, netExport, NetParameterListExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_methoddefinitionlist, netExport, NetMethodDefinitionListExport)
ZV_NET_EXPORT(zvwpg_get_wsnet_methodstructuredefinitionlist, netExport, NetMethodStructureDefinitionListExport)
