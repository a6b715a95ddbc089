// The wizard's calls into the .NET WSDL engine: one forwarder per entry point it uses, named after
// the entry point. Each binds the engine on demand (NetEngineBinding) and answers its fixed
// failure value while the engine cannot be bound; wsnet_getLastError then reports
// ".Net framework is not installed properly." by the two-call text protocol.
#pragma once

#include <cstdint>

#include "NetEngineBinding.h"
#include "host/ZVTypes.h"

// The bound entry point, binding first when needed; none while the engine cannot be bound.
void* NetEngineEntry(NetEntry entry);

template <NetEntry Entry, std::int32_t Failure, typename... Args>
std::int32_t NetForward(Args... args) {
  void* address = NetEngineEntry(Entry);
  if (!address)
    return Failure;
  using Proc = std::int32_t(ZV_STDCALL*)(Args...);
  return reinterpret_cast<Proc>(address)(args...);
}

using NetText = const char16_t*;
using NetBuffer = char16_t*;

inline std::int32_t wsnet_init(NetText folder) { return NetForward<NetInit, -1>(folder); }
inline std::int32_t wsnet_uninit() { return NetForward<NetUninit, -1>(); }
inline std::int32_t wsnet_setWSDLLocation(NetText location) { return NetForward<NetSetWsdlLocation, -1>(location); }
inline std::int32_t wsnet_setPrefix(NetText prefix) { return NetForward<NetSetPrefix, -1>(prefix); }
inline std::int32_t wsnet_setZVLName(NetText folder) { return NetForward<NetSetZVLName, -1>(folder); }
inline std::int32_t wsnet_setDllName(NetText name) { return NetForward<NetSetDllName, -1>(name); }
std::int32_t wsnet_getLastError(NetBuffer buffer);
inline std::int32_t wsnet_GenerateCSCode(NetText assembly, std::int32_t generate) {
  return NetForward<NetGenerateCSCode, -3>(assembly, generate);
}
inline std::int32_t wsnet_getSuggestedDllName(NetBuffer buffer) { return NetForward<NetGetSuggestedDllName, 0>(buffer); }
inline std::int32_t wsnet_GetProxyCount() { return NetForward<NetGetProxyCount, -1>(); }
inline std::int32_t wsnet_GetProxyName(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetProxyName, 0>(index, buffer);
}
inline std::int32_t wsnet_GetMethodCount(NetText proxy) { return NetForward<NetGetMethodCount, -1>(proxy); }
inline std::int32_t wsnet_GetMethodName(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetMethodName, 0>(index, buffer);
}
inline std::int32_t wsnet_GetParameterCount(NetText proxy, NetText method) {
  return NetForward<NetGetParameterCount, -1>(proxy, method);
}
inline std::int32_t wsnet_GetParameterName(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetParameterName, 0>(index, buffer);
}
inline std::int32_t wsnet_GetMethodDefinitionCount(NetText proxy, NetText method) {
  return NetForward<NetGetMethodDefinitionCount, -1>(proxy, method);
}
inline std::int32_t wsnet_GetMethodDefinition(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetMethodDefinition, 0>(index, buffer);
}
inline std::int32_t wsnet_GetMethodStructureDefinitionCount(NetText proxy, NetText method) {
  return NetForward<NetGetMethodStructureDefinitionCount, -1>(proxy, method);
}
inline std::int32_t wsnet_GetMethodStructureDefinition(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetMethodStructureDefinition, 0>(index, buffer);
}
inline std::int32_t wsnet_GetFieldCount(NetText structure) { return NetForward<NetGetFieldCount, -1>(structure); }
inline std::int32_t wsnet_GetFieldName(std::int32_t index, NetBuffer buffer) {
  return NetForward<NetGetFieldName, 0>(index, buffer);
}
inline std::int32_t wsnet_GetProxyDefinition(NetText name, NetBuffer buffer) {
  return NetForward<NetGetProxyDefinition, 0>(name, buffer);
}
inline std::int32_t wsnet_IsProxyOrStruct(NetText name) { return NetForward<NetIsProxyOrStruct, -1>(name); }
inline std::int32_t wsnet_getDllName(NetBuffer buffer) { return NetForward<NetGetDllName, 0>(buffer); }
