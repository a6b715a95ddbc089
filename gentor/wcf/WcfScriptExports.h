// The WCF wizard's script-callable exports as adapters over one script call and the WCF engine:
// generating a proxy assembly, loading and unloading it, and listing what it holds. Every export
// sets an integer result with the type word 0x10500, whatever its arguments.
#pragma once

#include <cstdint>

#include "ProxyScriptExports.h"

// The WCF engine's calls. Texts come in two calls: without a buffer the length in characters,
// then with a zeroed buffer of length + 1.
class WcfEngineApi {
public:
  virtual ~WcfEngineApi() = default;
  virtual std::int32_t GenerateAssembly(const char16_t* a, const char16_t* b, const char16_t* c, bool flag) = 0;
  virtual std::int32_t GenerateAssemblyFromSchema(const char16_t* a, const char16_t* b, const char16_t* c,
                                                  bool flag) = 0;
  virtual std::int32_t GetAssemblyName(char16_t* buffer) = 0;
  virtual std::int32_t LoadAssembly(const char16_t* path) = 0;
  virtual std::int32_t UnloadAssembly() = 0;
  virtual std::int32_t GetServiceCount() = 0;
  virtual std::int32_t GetServiceName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetStructureCount() = 0;
  virtual std::int32_t GetStructureName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetNvoCount(const char16_t* service) = 0;
  virtual std::int32_t GetNvoDefinition(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetErrorMessage(char16_t* buffer) = 0;
};

// 310 and 318: (text, text, text, bool) -> 0, or -1 (also without calling for a null first text).
void WcfGenerateAssemblyExport(ScriptCall& call, WcfEngineApi& engine);
void WcfGenerateFromSchemaExport(ScriptCall& call, WcfEngineApi& engine);
// 311: (ref text) -> 0 with the name stored, -1 without a name.
void WcfAssemblyNameExport(ScriptCall& call, WcfEngineApi& engine);
// 312: (text) -> 0 or -1; 317: () -> 0 or -1.
void WcfLoadAssemblyExport(ScriptCall& call, WcfEngineApi& engine);
void WcfUnloadAssemblyExport(ScriptCall& call, WcfEngineApi& engine);
// 313, 316: (ref text[]) -> the count; 314: (service, ref text[]) -> the count. An element whose
// text is empty is left unset; the array is always stored.
void WcfServiceListExport(ScriptCall& call, WcfEngineApi& engine);
void WcfStructureListExport(ScriptCall& call, WcfEngineApi& engine);
void WcfNvoDefinitionListExport(ScriptCall& call, WcfEngineApi& engine);
// 315: (ref text) -> the length of the engine's last error with the text stored, -1 without one.
void WcfErrorMessageExport(ScriptCall& call, WcfEngineApi& engine);
