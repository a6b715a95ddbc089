// What the wizard's build, pages and selection dialog ask of a WSDL engine. Two forms stand
// behind it: WsdlEngineFacade over the SOAP and .NET engines, and ReducedWsdlEngine, which asks
// no engine and answers with fixed texts (the WCF wizard's form).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ZVGStringList.h"

class WsdlEngine {
public:
  virtual ~WsdlEngine() = default;
  virtual std::int32_t LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                                std::int32_t generate) = 0;
  virtual void AttachAssembly(const char16_t* location, const char16_t* assemblyPath) = 0;
  const char16_t* GetErrorText() const { return error_ ? error_->c_str() : nullptr; }
  const char16_t* GetAssemblyFile() const { return useDotNet_ && assemblyFile_ ? assemblyFile_->c_str() : nullptr; }
  virtual std::int32_t SetAssemblyName(const char16_t* text) = 0;
  virtual void SetPrefix(const char16_t* text) = 0;
  virtual std::int32_t SetZVLName(const char16_t* text) = 0;
  virtual std::int32_t GetServiceList(ZVGStringList& list) = 0;
  virtual std::int32_t GetPortList(const char16_t* service, ZVGStringList& list) = 0;
  virtual std::int32_t GetStructList(ZVGStringList& list) = 0;
  virtual std::int32_t GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                    ZVGStringList* list) = 0;
  virtual std::int32_t GetDefinition(const char16_t* name, ZVGStringList* list) = 0;

protected:
  // What both forms keep of their callers' settings and the last failure.
  std::optional<std::u16string> location_;
  std::optional<std::u16string> assemblyFile_;
  std::optional<std::u16string> error_;
  std::optional<std::u16string> prefix_;
  std::optional<std::u16string> assemblyName_;
  std::int32_t useDotNet_ = 0;
  std::int32_t firewall_ = 0;
  std::u16string libraryFolder_;
};
