// ZVGWPGSelectionList: the services, ports and structures chosen for a proxy project, with the
// name of the proxy object to generate for each.
//
// Four parallel arrays of slots (service, port, proxy name, whole-service flag). A slot is in use
// when its service is set; slots are filled in order and never emptied one by one, so the slots
// in use form one unbroken run from the first. Kinds of entries:
//   port entry           service, port, proxy name, flag 0: one proxy for that port
//   whole-service entry  service, empty port, empty proxy name, flag 1: the whole service
//                        (with the .NET engine the whole proxy class) or a structure
// A walk is Reset, Current, then Next until the service answered is none.
// Texts are copied in; the list frees them. Blocks come from the host allocator.
#pragma once

#include <cstdint>

class ZVGWPGSelectionList {
public:
  std::int32_t Cursor = 0;
  std::int32_t Capacity = 0;
  std::int32_t Count = 0;
  char16_t** Services = nullptr;
  char16_t** Ports = nullptr;
  char16_t** ProxyNames = nullptr;
  std::int32_t* WholeService = nullptr;

  ZVGWPGSelectionList();
  ZVGWPGSelectionList(const ZVGWPGSelectionList& source);  // a deep copy (the sheet's working copy)
  ZVGWPGSelectionList& operator=(const ZVGWPGSelectionList&) = delete;
  ~ZVGWPGSelectionList();

  // The first slot holding exactly (service, port); a none port matches only a none port. -1: none.
  std::int32_t Find(const char16_t* service, const char16_t* port) const;
  // The whole-service entry of the service, or -1.
  std::int32_t FindService(const char16_t* service) const;
  // The index of (service, port), added at the end unless present; -1 when out of memory.
  std::int32_t Add(const char16_t* service, const char16_t* port, const char16_t* proxyName, bool recount);
  std::int32_t AddService(const char16_t* service, bool recount);
  bool Grow(std::int32_t capacity);

  void Reset() { Cursor = 0; }
  void SetCursor(std::int32_t index) { Cursor = index < 1 ? 0 : index; }
  // The cursor's slot and the cursor; beyond the slots none for service and port and -1.
  std::int32_t Current(const char16_t** service, const char16_t** port, const char16_t** proxyName) const;
  std::int32_t Next(const char16_t** service, const char16_t** port, const char16_t** proxyName);
  bool CurrentIsWholeService() const;
  void SetCurrentProxyName(const char16_t* text);

  std::int32_t CountServices() const;
  std::int32_t Recount();
  void Clear();

private:
  static constexpr std::int32_t kInitialCapacity = 20;
  static constexpr std::int32_t kGrowStep = 10;
};

// Proxy names of the port entries: the prefix followed by the port name, cut to 40 characters.
void AssignProxyNames(ZVGWPGSelectionList& list, const char16_t* prefix);
