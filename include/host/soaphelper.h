// soaphelper: the outside SOAP WSDL engine the proxy wizard links. It keeps one loaded document
// per process. Texts come by the two-call protocol: with no buffer the length in characters,
// with a buffer of length + 1 characters the text and its length. Counts and indices are 16-bit.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Loads the document ("file://" path, or an http(s) address); non-zero when loaded.
ZV_HOSTAPI std::int32_t ws_SetWsdlLocation(const char16_t* location);
// The message of the last failure; length 0 when there is none.
ZV_HOSTAPI std::int32_t ws_GetErrorString(char16_t* buffer);
ZV_HOSTAPI std::int16_t ws_GetServiceCount();
ZV_HOSTAPI std::int32_t ws_GetServiceName(std::int16_t index, char16_t* buffer);
ZV_HOSTAPI std::int16_t ws_GetPortCount(const char16_t* service);
ZV_HOSTAPI std::int32_t ws_GetPortName(const char16_t* service, std::int16_t index, char16_t* buffer);
ZV_HOSTAPI std::int16_t ws_GetStructCount();
ZV_HOSTAPI std::int32_t ws_GetStructName(std::int16_t index, char16_t* buffer);
// The Quillon source of a structure ("$ZVExportHeader$<name>.srs" first line).
ZV_HOSTAPI std::int32_t ws_GetStructDefinition(std::int16_t index, char16_t* buffer);
// The Quillon source of the proxy object of a service's port, named `proxy`.
ZV_HOSTAPI std::int32_t ws_GetProxyString(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                          char16_t* buffer);
