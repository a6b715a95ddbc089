// The script-callable exports of the SOAP engine as adapters over one script call: they read the
// call's arguments, ask the engine, store lists and texts into the by-reference argument and set
// one integer result. A null text argument gives the export's null value marked null and touches
// nothing; otherwise a list export always stores its array (empty when the document did not
// load), without gaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WsdlEngineFacade.h"

// One call of the virtual machine as the adapters see it. Arguments count from 0.
class ScriptCall {
public:
  virtual ~ScriptCall() = default;
  virtual const char16_t* ArgText(std::int32_t index) = 0;  // none for a null (or missing) text
  // Stores a new string array (elements from 0) into the by-reference argument.
  virtual void StoreTextArray(std::int32_t index, const std::vector<std::u16string>& texts) = 0;
  virtual void StoreText(std::int32_t index, const std::u16string& text) = 0;
  // The integer result with its type word (0x10500, or 0x10501 marked null).
  virtual void SetInteger(std::int32_t value, std::uint32_t typeWord) = 0;
};

constexpr std::uint32_t kIntegerResult = 0x10500;
constexpr std::uint32_t kIntegerNullResult = 0x10501;

// 310: (location, ref services[]) -> number of services.
void ServiceListExport(ScriptCall& call, SoapEngineApi& soap);
// 311: (location, service, ref ports[]) -> number of ports.
void PortListExport(ScriptCall& call, SoapEngineApi& soap);
// 312: (location, ref structures[]) -> number of structures.
void StructListExport(ScriptCall& call, SoapEngineApi& soap);
// 328: (ref text) -> the length of the engine's last error, -1 (nothing stored) without one.
void LastErrorExport(ScriptCall& call, SoapEngineApi& soap);
