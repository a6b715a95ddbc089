// The WCF engine's calls over the linked wcfhelper library.
#pragma once

#include "WcfScriptExports.h"
#include "host/wcfhelper.h"

// Forwards each call with its arguments and result unchanged, so the adapters' convention of
// asking for a length with a null buffer reaches the library as it is. The object holds no data
// and no handle is passed along: what LoadAssembly loads is kept by the library, not by this
// class.
class WcfHelperEngine final : public WcfEngineApi {
public:
  std::int32_t GenerateAssembly(const char16_t* a, const char16_t* b, const char16_t* c, bool flag) override {
    return wcf_generateAssembly(a, b, c, flag);
  }
  std::int32_t GenerateAssemblyFromSchema(const char16_t* a, const char16_t* b, const char16_t* c, bool flag) override {
    // The library spells this function "Schme"; the name has to match its header.
    return wcf_generateAssemblyFromSchme(a, b, c, flag);
  }
  std::int32_t GetAssemblyName(char16_t* buffer) override { return wcf_getAssemblyName(buffer); }
  std::int32_t LoadAssembly(const char16_t* path) override { return wcf_loadAssembly(path); }
  std::int32_t UnloadAssembly() override { return wcf_UnloadAssembly(); }
  std::int32_t GetServiceCount() override { return wcf_get_serviceCount(); }
  std::int32_t GetServiceName(std::int32_t index, char16_t* buffer) override { return wcf_get_serviceName(index, buffer); }
  std::int32_t GetStructureCount() override { return wcf_get_structureCount(); }
  std::int32_t GetStructureName(std::int32_t index, char16_t* buffer) override {
    return wcf_get_structureName(index, buffer);
  }
  std::int32_t GetNvoCount(const char16_t* service) override { return wcf_get_NVOCount(service); }
  // The index comes without a service. WcfNvoDefinitionListExport therefore calls GetNvoCount with
  // the service first.
  std::int32_t GetNvoDefinition(std::int32_t index, char16_t* buffer) override {
    return wcf_get_nvoDefinition(index, buffer);
  }
  std::int32_t GetErrorMessage(char16_t* buffer) override { return wcf_getErrorMessage(buffer); }
};
