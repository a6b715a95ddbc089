// The engine facade of the WCF wizard: the same operations as WsdlEngineFacade, but no engine is
// asked. Loading with the SOAP engine succeeds without loading anything, the .NET engine cannot be
// loaded, and every query answers nothing with a fixed error text (followed by one blank).
#pragma once

#include "WsdlEngine.h"

class ReducedWsdlEngine final : public WsdlEngine {
public:
  std::int32_t LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                        std::int32_t generate) override;
  void AttachAssembly(const char16_t* location, const char16_t* assemblyPath) override;
  std::int32_t SetAssemblyName(const char16_t* text) override;
  void SetPrefix(const char16_t* text) override;
  std::int32_t SetZVLName(const char16_t* text) override;
  std::int32_t GetServiceList(ZVGStringList& list) override;
  std::int32_t GetPortList(const char16_t* service, ZVGStringList& list) override;
  std::int32_t GetStructList(ZVGStringList& list) override;
  std::int32_t GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy,
                            ZVGStringList* list) override;
  std::int32_t GetDefinition(const char16_t* name, ZVGStringList* list) override;

private:
  void SetError(const char16_t* text) { error_ = std::u16string(text) + u" "; }

};
