// ZVGWPGEngine: the proxy wizard's WSDL engine facade as its callers make it, for one piece of
// work: WsdlEngineFacade over the linked SOAP engine (soaphelper), the .NET engine's forwarders
// and the IDE session. When its memory cannot be had it answers "nothing" (0, none, no effect)
// everywhere.
#pragma once

#include <cstdint>

#include "ZVGStringList.h"
#include "host/ZVSession.h"

class WsdlEngine;

class ZVGWPGEngine {
public:
  explicit ZVGWPGEngine(ZVSession* session);
  ~ZVGWPGEngine();
  ZVGWPGEngine(const ZVGWPGEngine&) = delete;
  ZVGWPGEngine& operator=(const ZVGWPGEngine&) = delete;

  std::int32_t LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                        std::int32_t generate);
  void AttachAssembly(const char16_t* location, const char16_t* assemblyPath);
  const char16_t* GetErrorText() const;
  const char16_t* GetAssemblyFile() const;
  std::int32_t SetAssemblyName(const char16_t* text);
  void SetPrefix(const char16_t* text);
  std::int32_t SetZVLName(const char16_t* text);
  std::int32_t GetServiceList(ZVGStringList& list);
  std::int32_t GetPortList(const char16_t* service, ZVGStringList& list);
  std::int32_t GetStructList(ZVGStringList& list);
  std::int32_t GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy, ZVGStringList* list);
  std::int32_t GetDefinition(const char16_t* name, ZVGStringList* list);

  // The facade itself, for the build's generation step; none when the memory could not be had.
  WsdlEngine* Facade() { return facade_; }

private:
  struct Parts;
  Parts* parts_ = nullptr;
  WsdlEngine* facade_ = nullptr;
};
