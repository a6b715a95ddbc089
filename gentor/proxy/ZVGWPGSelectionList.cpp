/*
 * Keeps the chosen entries in four arrays that share one index and are replaced together, and
 * derives proxy names from them. Add puts an entry into slot Count and lets Grow make room first,
 * so Count has to equal the length of the used run; Recount restores it. Readers share the list's
 * one Cursor, so a walk started inside another would disturb it. Clear gives everything back and
 * leaves a list of capacity 0 that Add can fill again.
 */
#include "ZVGWPGSelectionList.h"

#include <cstring>
#include <string>

#include "host/hostshared.h"

namespace {

constexpr std::size_t kProxyNameLimit = 40;

std::size_t textLength(const char16_t* text) {
  std::size_t n = 0;
  while (text[n] != 0)
    ++n;
  return n;
}

// A host-heap copy of the text; none for none (or when out of memory).
char16_t* copyText(const char16_t* text) {
  if (!text)
    return nullptr;
  const std::size_t bytes = (textLength(text) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(ZVMemAlloc(static_cast<std::uint32_t>(bytes)));
  if (copy)
    std::memcpy(copy, text, bytes);
  return copy;
}

// None equals only none: a missing port and an empty port are different keys, which keeps an entry
// without a port apart from a whole-service entry.
bool sameText(const char16_t* a, const char16_t* b) {
  if (!a || !b)
    return a == b;
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// Makes a zeroed block and copies the slots both sizes share; the old block stays with the caller
// to free. Zeroing matters because an unused slot is recognised by its null service. A size of 0
// still asks for 1 byte.
template <typename T>
T* resized(T* old, std::int32_t oldCount, std::int32_t newCount) {
  const auto bytes = static_cast<std::uint32_t>(newCount) * sizeof(T);
  auto* array = static_cast<T*>(ZVMemAlloc(bytes ? bytes : 1));
  if (!array)
    return nullptr;
  std::memset(array, 0, bytes);
  const std::int32_t kept = oldCount < newCount ? oldCount : newCount;
  if (old && kept > 0)
    std::memcpy(array, old, static_cast<std::size_t>(kept) * sizeof(T));
  return array;
}

}  // namespace

ZVGWPGSelectionList::ZVGWPGSelectionList() { Grow(kInitialCapacity); }

ZVGWPGSelectionList::ZVGWPGSelectionList(const ZVGWPGSelectionList& source) {
  if (!Grow(source.Capacity > 0 ? source.Capacity : kInitialCapacity))
    return;
  for (std::int32_t i = 0; i < source.Capacity && source.Services[i]; ++i) {
    Services[i] = copyText(source.Services[i]);
    Ports[i] = copyText(source.Ports[i]);
    ProxyNames[i] = copyText(source.ProxyNames[i]);
    WholeService[i] = source.WholeService[i];
  }
  Count = source.Count;
  Cursor = source.Cursor;
}

ZVGWPGSelectionList::~ZVGWPGSelectionList() { Clear(); }

bool ZVGWPGSelectionList::Grow(std::int32_t capacity) {
  if (capacity < 0)
    return false;
  auto** services = resized(Services, Capacity, capacity);
  auto** ports = resized(Ports, Capacity, capacity);
  auto** names = resized(ProxyNames, Capacity, capacity);
  auto* flags = resized(WholeService, Capacity, capacity);
  // All four new blocks must exist before an old one is touched, so a failed growth leaves the
  // list as it was.
  if (!services || !ports || !names || !flags) {
    ZVMemFree(services);
    ZVMemFree(ports);
    ZVMemFree(names);
    ZVMemFree(flags);
    return false;
  }
  // Slots cut off by a smaller capacity give their texts back.
  for (std::int32_t i = capacity; i < Capacity; ++i) {
    ZVMemFree(Services[i]);
    ZVMemFree(Ports[i]);
    ZVMemFree(ProxyNames[i]);
  }
  // Only the arrays are freed here: the texts of the kept slots now belong to the new arrays.
  ZVMemFree(Services);
  ZVMemFree(Ports);
  ZVMemFree(ProxyNames);
  ZVMemFree(WholeService);
  Services = services;
  Ports = ports;
  ProxyNames = names;
  WholeService = flags;
  Capacity = capacity;
  if (Count > capacity)
    Count = capacity;
  return true;
}

std::int32_t ZVGWPGSelectionList::Find(const char16_t* service, const char16_t* port) const {
  for (std::int32_t i = 0; i < Capacity; ++i)
    if (Services[i] && sameText(Services[i], service) && sameText(Ports[i], port))
      return i;
  return -1;
}

std::int32_t ZVGWPGSelectionList::FindService(const char16_t* service) const {
  const std::int32_t index = Find(service, u"");
  return index >= 0 && WholeService[index] ? index : -1;
}

std::int32_t ZVGWPGSelectionList::Add(const char16_t* service, const char16_t* port, const char16_t* proxyName,
                                      bool recount) {
  if (!service)
    return -1;
  // An entry already present keeps its old proxy name; the one passed in is ignored.
  const std::int32_t existing = Find(service, port);
  if (existing >= 0)
    return existing;
  if (recount)
    Recount();
  // With all 20 slots used, the arrays grow to 30 and the entry lands in slot 20; after Clear the
  // first Add grows them from 0 to 10.
  if (Count >= Capacity && !Grow(Capacity + kGrowStep))
    return -1;
  const std::int32_t index = Count;
  Services[index] = copyText(service);
  Ports[index] = copyText(port);
  ProxyNames[index] = copyText(proxyName);
  WholeService[index] = 0;
  // Without its service text the slot would count as unused, so the other two copies are given
  // back and Count stays.
  if (!Services[index]) {
    ZVMemFree(Ports[index]);
    ZVMemFree(ProxyNames[index]);
    Ports[index] = ProxyNames[index] = nullptr;
    return -1;
  }
  ++Count;
  return index;
}

std::int32_t ZVGWPGSelectionList::AddService(const char16_t* service, bool recount) {
  const std::int32_t index = Add(service, u"", u"", recount);
  if (index >= 0)
    WholeService[index] = 1;
  return index;
}

// An unused slot inside the arrays answers its cursor with a none service, so a walk has to test
// the service and not the returned index.
std::int32_t ZVGWPGSelectionList::Current(const char16_t** service, const char16_t** port,
                                          const char16_t** proxyName) const {
  const bool inside = Cursor >= 0 && Cursor < Capacity;
  if (service)
    *service = inside ? Services[Cursor] : nullptr;
  if (port)
    *port = inside ? Ports[Cursor] : nullptr;
  if (proxyName)
    *proxyName = inside ? ProxyNames[Cursor] : nullptr;
  return inside ? Cursor : -1;
}

std::int32_t ZVGWPGSelectionList::Next(const char16_t** service, const char16_t** port, const char16_t** proxyName) {
  ++Cursor;
  if (Cursor >= Capacity) {
    Cursor = Count - 1;
    if (service)
      *service = nullptr;
    if (port)
      *port = nullptr;
    if (proxyName)
      *proxyName = nullptr;
    return -1;
  }
  return Current(service, port, proxyName);
}

bool ZVGWPGSelectionList::CurrentIsWholeService() const {
  return Cursor >= 0 && Cursor < Capacity && WholeService[Cursor] != 0;
}

void ZVGWPGSelectionList::SetCurrentProxyName(const char16_t* text) {
  if (Cursor < 0 || Cursor >= Capacity)
    return;
  // The copy is made before the old name is freed, so the text may be the current name itself.
  char16_t* copy = copyText(text);
  ZVMemFree(ProxyNames[Cursor]);
  ProxyNames[Cursor] = copy;
}

std::int32_t ZVGWPGSelectionList::CountServices() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < Capacity; ++i)
    if (WholeService[i])
      ++n;
  return n;
}

std::int32_t ZVGWPGSelectionList::Recount() {
  Count = 0;
  for (std::int32_t i = 0; i < Capacity; ++i)
    if (Services[i])
      ++Count;
  return Count;
}

void ZVGWPGSelectionList::Clear() {
  for (std::int32_t i = 0; i < Capacity; ++i) {
    ZVMemFree(Services[i]);
    ZVMemFree(Ports[i]);
    ZVMemFree(ProxyNames[i]);
  }
  ZVMemFree(Services);
  ZVMemFree(Ports);
  ZVMemFree(ProxyNames);
  ZVMemFree(WholeService);
  Services = Ports = ProxyNames = nullptr;
  WholeService = nullptr;
  Capacity = Count = Cursor = 0;
}

void AssignProxyNames(ZVGWPGSelectionList& list, const char16_t* prefix) {
  const char16_t* service = nullptr;
  const char16_t* port = nullptr;
  const char16_t* name = nullptr;
  list.Reset();
  for (list.Current(&service, &port, &name); service; list.Next(&service, &port, &name)) {
    if (list.CurrentIsWholeService() || !port)
      continue;
    std::u16string proxy = std::u16string(prefix ? prefix : u"") + port;
    // A prefix of 8 and a port of 35 characters make 43, of which the last 3 are dropped.
    if (proxy.size() > kProxyNameLimit)
      proxy.resize(kProxyNameLimit);
    list.SetCurrentProxyName(proxy.c_str());
  }
}
