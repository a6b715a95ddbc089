// The .NET engine's calls as the facade and the script exports make them: the wsnet_ forwarders
// of the engine's binding.
#pragma once

#include "NetEngine.h"
#include "NetScriptExports.h"

// Lets the export adapters work against the abstract NetScriptApi by passing each override
// straight on to the engine's wsnet_ call. Arguments and answers go through unchanged, so what 0,
// a negative number or a count means is settled by the callers. The object has no fields, so one
// can be made for each script call: whatever must last between calls, such as the list a count
// call prepares, is held on the engine's side.
class NetEngineForwarders final : public NetScriptApi {
public:
  std::int32_t Init(const char16_t* folder) override { return wsnet_init(folder); }
  std::int32_t SetWsdlLocation(const char16_t* location) override { return wsnet_setWSDLLocation(location); }
  std::int32_t SetPrefix(const char16_t* prefix) override { return wsnet_setPrefix(prefix); }
  std::int32_t SetZVLName(const char16_t* folder) override { return wsnet_setZVLName(folder); }
  std::int32_t SetDllName(const char16_t* name) override { return wsnet_setDllName(name); }
  // The script exports call the text getters twice, first with a null buffer to learn the length,
  // so a null pointer has to reach the engine as it is.
  std::int32_t GetLastError(char16_t* buffer) override { return wsnet_getLastError(buffer); }
  std::int32_t GenerateCSCode(const char16_t* assembly, std::int32_t generate) override {
    return wsnet_GenerateCSCode(assembly, generate);
  }
  // Counts proxies and structures together; GetProxyName's index runs over this mixed list.
  std::int32_t GetProxyCount() override { return wsnet_GetProxyCount(); }
  std::int32_t GetProxyName(std::int32_t index, char16_t* buffer) override { return wsnet_GetProxyName(index, buffer); }
  std::int32_t GetProxyDefinition(const char16_t* name, char16_t* buffer) override {
    return wsnet_GetProxyDefinition(name, buffer);
  }
  // The list exports take 1 as a proxy and 0 as a structure; a name with another answer appears in
  // neither list.
  std::int32_t IsProxyOrStruct(const char16_t* name) override { return wsnet_IsProxyOrStruct(name); }
  std::int32_t GetDllName(char16_t* buffer) override { return wsnet_getDllName(buffer); }
  std::int32_t Uninit() override { return wsnet_uninit(); }
  std::int32_t GetSuggestedDllName(char16_t* buffer) override { return wsnet_getSuggestedDllName(buffer); }
  // Has to come before GetMethodName, which has no proxy parameter and so depends on the proxy
  // given here.
  std::int32_t GetMethodCount(const char16_t* proxy) override { return wsnet_GetMethodCount(proxy); }
  std::int32_t GetMethodName(std::int32_t index, char16_t* buffer) override { return wsnet_GetMethodName(index, buffer); }
  std::int32_t GetParameterCount(const char16_t* a, const char16_t* b) override { return wsnet_GetParameterCount(a, b); }
  std::int32_t GetParameterName(std::int32_t index, char16_t* buffer) override {
    return wsnet_GetParameterName(index, buffer);
  }
  std::int32_t GetMethodDefinitionCount(const char16_t* a, const char16_t* b) override {
    return wsnet_GetMethodDefinitionCount(a, b);
  }
  std::int32_t GetMethodDefinition(std::int32_t index, char16_t* buffer) override {
    return wsnet_GetMethodDefinition(index, buffer);
  }
  std::int32_t GetMethodStructureDefinitionCount(const char16_t* a, const char16_t* b) override {
    return wsnet_GetMethodStructureDefinitionCount(a, b);
  }
  std::int32_t GetMethodStructureDefinition(std::int32_t index, char16_t* buffer) override {
    return wsnet_GetMethodStructureDefinition(index, buffer);
  }
  std::int32_t GetFieldCount(const char16_t* structure) override { return wsnet_GetFieldCount(structure); }
  std::int32_t GetFieldName(std::int32_t index, char16_t* buffer) override { return wsnet_GetFieldName(index, buffer); }
};
