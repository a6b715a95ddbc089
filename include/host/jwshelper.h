// jwshelper: the outside JSP page engine the proxy wizard links. It keeps one loaded document, a
// selected service and a selected operation per process. Texts come by the two-call protocol
// (no buffer: the length in characters; a buffer of length + 1 characters: the text and its
// length), except jws_GetLastError, which writes at most 259 characters and a terminator.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

ZV_HOSTAPI std::int32_t jws_Init();     // 0: ready
ZV_HOSTAPI std::int32_t jws_UnInit();   // 0: done
ZV_HOSTAPI std::int32_t jws_SetJSPFinish();  // 0: the pages are written
ZV_HOSTAPI std::int32_t jws_GetLastError(char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_SetWsdlLocation(const char16_t* location);  // non-zero: loaded
ZV_HOSTAPI std::int32_t jws_GetServiceCount();
ZV_HOSTAPI std::int32_t jws_GetServiceName(std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_GetOperationCountOfService(const char16_t* service);  // negative: unknown service
ZV_HOSTAPI std::int32_t jws_GetOperationNameOfService(const char16_t* service, std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_GetOperationSignatureOfService(const char16_t* service, std::int32_t index,
                                                           char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_GetOutPutParameterCountOfOperationByIndex(const char16_t* service, std::int32_t operation);
ZV_HOSTAPI std::int32_t jws_GetOutPutParameterNameOfOperation(const char16_t* service, std::int32_t operation,
                                                              std::int32_t index, char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_GetPortCountOfOperationByIndex(const char16_t* service, std::int32_t operation);
ZV_HOSTAPI std::int32_t jws_GetPortNameOfOperation(const char16_t* service, std::int32_t operation, std::int32_t index,
                                                   char16_t* buffer);
ZV_HOSTAPI std::int32_t jws_SetSelectedServiceByName(const char16_t* service);  // non-zero: selected
ZV_HOSTAPI std::int32_t jws_SetJSPDestination(const char16_t* folder, const char16_t* page, const char16_t* title,
                                              const char16_t* proxy, const char16_t* library, std::int32_t overwrite,
                                              std::int32_t browse);
ZV_HOSTAPI std::int32_t jws_SelectOperationByIndex(std::int32_t index, std::int32_t selected);
ZV_HOSTAPI std::int32_t jws_SetSelectedOperationByIndex(std::int32_t operation);  // non-zero: selected
ZV_HOSTAPI std::int32_t jws_SelectPortOfOperationByIndex(std::int32_t index, std::int32_t selected);
ZV_HOSTAPI std::int32_t jws_SetUserDefinedParameterNameByIndex(std::int32_t index, const char16_t* name);
ZV_HOSTAPI std::int32_t jws_SetOperationTagNameByIndex(std::int32_t index, const char16_t* name);
