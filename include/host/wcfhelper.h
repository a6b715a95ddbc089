// wcfhelper: the outside WCF engine the WCF wizard links. It generates a proxy assembly for a
// WCF service from its service description or from an XML schema, and lists what a loaded
// assembly holds; one assembly is loaded per process. Texts come by the two-call protocol: with
// no buffer the length in characters, with a zeroed buffer of length + 1 the text.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// (description, output folder, assembly name, flag): 0 on success.
ZV_HOSTAPI std::int32_t wcf_generateAssembly(const char16_t* description, const char16_t* folder,
                                             const char16_t* assembly, bool flag);
ZV_HOSTAPI std::int32_t wcf_generateAssemblyFromSchme(const char16_t* schema, const char16_t* folder,
                                                      const char16_t* assembly, bool flag);
ZV_HOSTAPI std::int32_t wcf_getAssemblyName(char16_t* buffer);
ZV_HOSTAPI std::int32_t wcf_loadAssembly(const char16_t* path);  // 0 on success
ZV_HOSTAPI std::int32_t wcf_UnloadAssembly();                     // 0 on success
ZV_HOSTAPI std::int32_t wcf_get_serviceCount();
ZV_HOSTAPI std::int32_t wcf_get_serviceName(std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t wcf_get_structureCount();
ZV_HOSTAPI std::int32_t wcf_get_structureName(std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t wcf_get_NVOCount(const char16_t* service);
ZV_HOSTAPI std::int32_t wcf_get_nvoDefinition(std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t wcf_getErrorMessage(char16_t* buffer);
