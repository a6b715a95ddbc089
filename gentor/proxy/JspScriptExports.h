// The script-callable exports of the JSP page engine: adapters over one script call, as the SOAP
// engine's (ProxyScriptExports.h). The engine keeps its own state between calls (the loaded
// document, the selected service and operation), so the Quillon caller decides the order.
#pragma once

#include <cstdint>

#include "ProxyScriptExports.h"

// The JSP engine's calls. Texts come back in two calls (length, then text), except the last error,
// which is written in one call into a buffer of kJspErrorRoom characters.
class JspEngineApi {
public:
  virtual ~JspEngineApi() = default;
  virtual std::int32_t Init() = 0;  // 0: ready
  virtual std::int32_t UnInit() = 0;
  virtual std::int32_t SetJSPFinish() = 0;
  virtual std::int32_t GetLastError(char16_t* buffer) = 0;
  virtual std::int32_t SetWsdlLocation(const char16_t* location) = 0;  // non-zero: loaded
  virtual std::int32_t GetServiceCount() = 0;
  virtual std::int32_t GetServiceName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetOperationCountOfService(const char16_t* service) = 0;
  virtual std::int32_t GetOperationNameOfService(const char16_t* service, std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetOperationSignatureOfService(const char16_t* service, std::int32_t index,
                                                      char16_t* buffer) = 0;
  virtual std::int32_t GetOutPutParameterCountOfOperationByIndex(const char16_t* text, std::int32_t operation) = 0;
  virtual std::int32_t GetOutPutParameterNameOfOperation(const char16_t* text, std::int32_t operation,
                                                         std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetPortCountOfOperationByIndex(const char16_t* text, std::int32_t operation) = 0;
  virtual std::int32_t GetPortNameOfOperation(const char16_t* text, std::int32_t operation, std::int32_t index,
                                              char16_t* buffer) = 0;
  virtual std::int32_t SetSelectedServiceByName(const char16_t* service) = 0;  // non-zero: selected
  virtual std::int32_t SetJSPDestination(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d,
                                         const char16_t* e, std::int32_t first, std::int32_t second) = 0;
  virtual std::int32_t SelectOperationByIndex(std::int32_t index, std::int32_t selected) = 0;
  virtual std::int32_t SetSelectedOperationByIndex(std::int32_t operation) = 0;  // non-zero: selected
  virtual std::int32_t SelectPortOfOperationByIndex(std::int32_t index, std::int32_t selected) = 0;
  virtual std::int32_t SetUserDefinedParameterNameByIndex(std::int32_t index, const char16_t* name) = 0;
  virtual std::int32_t SetOperationTagNameByIndex(std::int32_t index, const char16_t* name) = 0;
};

// Room of the one-call last-error buffer, terminator included.
constexpr std::int32_t kJspErrorRoom = 260;

// What the exports ask of the IDE: run the command that follows a finished JSP generation.
class JspHost {
public:
  virtual ~JspHost() = default;
  virtual void RunFinishCommand() = 0;  // nothing when the IDE's command service does not answer
};

void JspInitExport(ScriptCall& call, JspEngineApi& jsp);                 // 313
void JspUninitExport(ScriptCall& call, JspEngineApi& jsp);               // 314
void JspFinishExport(ScriptCall& call, JspEngineApi& jsp, JspHost& host);  // 315
void JspLastErrorExport(ScriptCall& call, JspEngineApi& jsp);            // 316
void JspServiceListExport(ScriptCall& call, JspEngineApi& jsp);          // 317
void JspOperationNameListExport(ScriptCall& call, JspEngineApi& jsp);    // 318
void JspOperationSignatureListExport(ScriptCall& call, JspEngineApi& jsp);  // 319
void JspParameterListExport(ScriptCall& call, JspEngineApi& jsp);        // 320
void JspPortListExport(ScriptCall& call, JspEngineApi& jsp);             // 321
void JspSelectServiceExport(ScriptCall& call, JspEngineApi& jsp);        // 322
void JspDestinationExport(ScriptCall& call, JspEngineApi& jsp);          // 323
void JspSelectOperationsExport(ScriptCall& call, JspEngineApi& jsp);     // 324
void JspSelectPortsExport(ScriptCall& call, JspEngineApi& jsp);          // 325
void JspParameterNamesExport(ScriptCall& call, JspEngineApi& jsp);       // 326
void JspTagNamesExport(ScriptCall& call, JspEngineApi& jsp);             // 327
