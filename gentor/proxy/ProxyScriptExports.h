// The script-callable exports of the SOAP engine as adapters over one script call: they read the
// call's arguments, ask the engine, store lists and texts into the by-reference argument and set
// one integer result. A null text argument gives the export's null value marked null and touches
// nothing; otherwise a list export always stores its array (empty when the document did not
// load), without gaps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WsdlEngineFacade.h"

// One call of the virtual machine as the adapters see it. Arguments count from 0.
class ScriptCall {
public:
  virtual ~ScriptCall() = default;
  virtual const char16_t* ArgText(std::int32_t index) = 0;  // none for a null (or missing) text
  virtual std::int32_t ArgInteger(std::int32_t index) = 0;
  virtual bool ArgBool(std::int32_t index) = 0;  // any nonzero value is true
  // An array passed in, its elements in order: Booleans as numbers (non-zero true), or texts (an
  // element without text reads as empty). None when the array is missing.
  virtual std::optional<std::vector<std::int32_t>> ArgNumbers(std::int32_t index) = 0;
  virtual std::optional<std::vector<std::u16string>> ArgTexts(std::int32_t index) = 0;
  // The flag word of a by-reference argument (bit 0: null).
  virtual std::uint32_t RefFlags(std::int32_t index) = 0;
  // Stores a new string array (elements from 0) into the by-reference argument.
  virtual void StoreTextArray(std::int32_t index, const std::vector<std::u16string>& texts) = 0;
  // The same, but an element without a value is left unset.
  virtual void StoreSparseTextArray(std::int32_t index, const std::vector<std::optional<std::u16string>>& texts) = 0;
  virtual void StoreText(std::int32_t index, const std::u16string& text) = 0;
  // The integer result with its type word (0x10500, or 0x10501 marked null).
  virtual void SetInteger(std::int32_t value, std::uint32_t typeWord) = 0;
};

constexpr std::uint32_t kIntegerResult = 0x10500;
constexpr std::uint32_t kIntegerNullResult = 0x10501;
constexpr std::uint32_t kBooleanResult = 0x70500;
constexpr std::uint32_t kBooleanNullResult = 0x70501;

// The names of indices 0 .. count-1 by the two-call protocol; a name without text is stored as
// an empty text, so the list has no gaps.
template <typename Count, typename Getter>
std::vector<std::u16string> EngineNames(Count count, Getter get) {
  std::vector<std::u16string> out;
  for (Count i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* buffer) { return get(i, buffer); });
    out.push_back(name ? *name : std::u16string());
  }
  return out;
}

// True when every one of the first `count` text arguments is present; otherwise the null result
// (value with the null type word) is set.
bool TextArgumentsPresent(ScriptCall& call, std::int32_t count, std::int32_t nullValue, std::uint32_t nullWord);

// 310: (location, ref services[]) -> number of services.
void ServiceListExport(ScriptCall& call, SoapEngineApi& soap);
// 311: (location, service, ref ports[]) -> number of ports.
void PortListExport(ScriptCall& call, SoapEngineApi& soap);
// 312: (location, ref structures[]) -> number of structures.
void StructListExport(ScriptCall& call, SoapEngineApi& soap);
// 328: (ref text) -> the length of the engine's last error, -1 (nothing stored) without one.
void LastErrorExport(ScriptCall& call, SoapEngineApi& soap);
