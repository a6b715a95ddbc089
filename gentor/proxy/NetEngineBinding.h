// Binding of the .NET WSDL engine: an outside library loaded by file name on first need, whose 30
// entry points are resolved by name into one table. The binding is all or none: a library that
// lacks any entry point is freed again and not used; while unbound, every use tries again, and
// a usable binding lasts until the process ends. The loader is injected so the rule is testable
// without Windows.
#pragma once

#include <array>
#include <cstdint>

enum NetEntry : int {
  NetInit, NetInit1, NetUninit, NetGetWsdlLocation, NetSetWsdlLocation, NetSetPrefix, NetSetZVLName,
  NetSetDllName, NetGetLastError, NetGenerateCSCode, NetGetSuggestedDllName, NetGetProxyCount, NetGetProxyName,
  NetGetMethodCount, NetGetMethodName, NetGetParameterCount, NetGetParameterName, NetGetMethodDefinitionCount,
  NetGetMethodDefinition, NetGetMethodStructureDefinitionCount, NetGetMethodStructureDefinition, NetGetFieldCount,
  NetGetFieldName, NetGetProxyDefinition, NetIsProxyOrStruct, NetGetDllName, NetGetDllManagedName,
  NetGetManagedPrefix, NetGetPrefix, NetNewAppDomain,
  NetEntryCount
};

// The entry points' exact names, in table order.
extern const std::array<const char*, NetEntryCount> kNetEntryNames;

// Session flag bit 3 chooses the alternative build of the engine.
const char16_t* NetEngineLibraryName(std::uint32_t sessionFlags);

// What last-error answers while the engine cannot be bound (41 characters).
constexpr char16_t kNetMissingText[] = u".Net framework is not installed properly.";

class NetLibraryLoader {
public:
  virtual ~NetLibraryLoader() = default;
  virtual void* Load(const char16_t* fileName) = 0;  // none when it cannot be loaded
  virtual void* Resolve(void* library, const char* name) = 0;
  virtual void Free(void* library) = 0;
};

class NetEngineBinding {
public:
  explicit NetEngineBinding(NetLibraryLoader& loader) : loader_(loader) {}

  // One binding attempt unless already usable; true when usable.
  bool Bind(std::uint32_t sessionFlags);
  bool Usable() const noexcept { return usable_; }
  // The entry point's address; none while unusable.
  void* Entry(NetEntry entry) const noexcept { return usable_ ? entries_[entry] : nullptr; }

private:
  NetLibraryLoader& loader_;
  bool usable_ = false;
  void* library_ = nullptr;
  std::array<void*, NetEntryCount> entries_ = {};
};

// The two-call text protocol: with no buffer the text's length; with a buffer of length + 1
// characters the text written and its length.
std::int32_t CopyProtocolText(const char16_t* text, char16_t* buffer);
