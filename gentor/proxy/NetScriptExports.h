// The script-callable exports of the .NET WSDL engine: adapters over one script call, as the SOAP
// engine's (ProxyScriptExports.h). The name lists after a count call (methods, parameters,
// definitions, fields) are the engine's context of that call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ProxyScriptExports.h"
#include "WsdlEngineFacade.h"

// The further .NET engine calls the exports make beyond the facade's.
class NetScriptApi : public NetEngineApi {
public:
  virtual std::int32_t Uninit() = 0;
  virtual std::int32_t GetSuggestedDllName(char16_t* buffer) = 0;
  virtual std::int32_t GetMethodCount(const char16_t* proxy) = 0;
  virtual std::int32_t GetMethodName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetParameterCount(const char16_t* first, const char16_t* second) = 0;
  virtual std::int32_t GetParameterName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetMethodDefinitionCount(const char16_t* first, const char16_t* second) = 0;
  virtual std::int32_t GetMethodDefinition(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetMethodStructureDefinitionCount(const char16_t* first, const char16_t* second) = 0;
  virtual std::int32_t GetMethodStructureDefinition(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetFieldCount(const char16_t* structure) = 0;
  virtual std::int32_t GetFieldName(std::int32_t index, char16_t* buffer) = 0;
};

// The IDE services that may name the engine's working path, in the order they are asked.
enum class NetPathService { Target, WebTarget, DesktopTarget, AlternativeEngine };

// Session flag bits that choose the services asked.
constexpr std::uint32_t kSessionWebTarget = 0x10000;
constexpr std::uint32_t kSessionDesktopTarget = 0x20000;
constexpr std::uint32_t kSessionAlternativeEngine = 0x8;

class NetScriptHost {
public:
  virtual ~NetScriptHost() = default;
  virtual std::uint32_t SessionFlags() = 0;
  // The path the service gives; none when the service does not answer (an answer without text
  // is an empty path).
  virtual std::optional<std::u16string> ServicePath(NetPathService service) = 0;
  virtual std::u16string ProgramPath() = 0;  // the host program's full path
};

// Which export sets the engine up: each asks its own services for the working path.
enum class NetSetup { Init, Generate, GenerateNew };

// The engine's working folder: the path's folder, else the program's folder + "\TmpWebService".
std::u16string NetWorkingFolder(NetScriptHost& host, NetSetup setup);

void NetInitExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host);         // 329
void NetUninitExport(ScriptCall& call, NetScriptApi& net);                            // 330
void NetGenerateExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host);     // 331
void NetSetDllNameExport(ScriptCall& call, NetScriptApi& net);                        // 332
void NetDllNameExport(ScriptCall& call, NetScriptApi& net);                           // 333
void NetProxyListExport(ScriptCall& call, NetScriptApi& net);                         // 334
void NetMethodListExport(ScriptCall& call, NetScriptApi& net);                        // 335
void NetStructListExport(ScriptCall& call, NetScriptApi& net);                        // 336
void NetFieldListExport(ScriptCall& call, NetScriptApi& net);                         // 337
void NetSetPrefixExport(ScriptCall& call, NetScriptApi& net);                         // 338
void NetLastErrorExport(ScriptCall& call, NetScriptApi& net);                         // 339
void NetProxyDefinitionExport(ScriptCall& call, NetScriptApi& net);                   // 340
void NetGenerateNewExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host);  // 341
void NetSuggestedDllNameExport(ScriptCall& call, NetScriptApi& net);                  // 342
void NetParameterListExport(ScriptCall& call, NetScriptApi& net);                     // 343
void NetMethodDefinitionListExport(ScriptCall& call, NetScriptApi& net);              // 344
void NetMethodStructureDefinitionListExport(ScriptCall& call, NetScriptApi& net);     // 345
