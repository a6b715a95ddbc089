// The script call of the host virtual machine as the export adapters see it, and the runner every
// script-callable export goes through.
#pragma once

#include "ProxyScriptExports.h"
#include "host/hostsys.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

class VmScriptCall final : public ScriptCall {
public:
  explicit VmScriptCall(ZVVMCall* call) : call_(call) {}
  const char16_t* ArgText(std::int32_t index) override;
  std::int32_t ArgInteger(std::int32_t index) override;
  bool ArgBool(std::int32_t index) override;
  std::optional<std::vector<std::int32_t>> ArgNumbers(std::int32_t index) override;
  std::optional<std::vector<std::u16string>> ArgTexts(std::int32_t index) override;
  std::uint32_t RefFlags(std::int32_t index) override;
  void StoreTextArray(std::int32_t index, const std::vector<std::u16string>& texts) override;
  void StoreSparseTextArray(std::int32_t index, const std::vector<std::optional<std::u16string>>& texts) override;
  void StoreText(std::int32_t index, const std::u16string& text) override;
  void SetInteger(std::int32_t value, std::uint32_t typeWord) override;

private:
  template <typename Read>
  auto elements(std::int32_t index, Read read) -> std::optional<std::vector<decltype(read(nullptr))>>;

  ZVVMCall* call_;
};

// Every export asks for the session first, runs its adapter and answers 1 to the machine.
template <typename Adapter>
std::int32_t RunScriptExport(ZVVMCall* call, Adapter adapter) {
  if (!call)
    return 0;
  zv::BarrierVoid([&] {
    ZVSession* session = ZVGetSession();
    VmScriptCall script(call);
    adapter(script, session);
  });
  return 1;
}

// An export whose adapter needs only an engine object made for the call.
template <typename Engine, typename Api, void (*Adapter)(ScriptCall&, Api&)>
std::int32_t EngineScriptExport(ZVVMCall* call) {
  return RunScriptExport(call, [](ScriptCall& script, ZVSession*) {
    Engine engine;
    Adapter(script, engine);
  });
}
