// A painter's service object, the command table and the object holder that painters make
// through hostshared.
#include <windows.h>

#include <cstring>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "host/ZVEditorObjects.h"
#include "host/hostshared.h"
#include "IdeObject.h"
#include "hostsharedControl.h"
#include "zv/barrier.h"

namespace {

// Byte order is enough for the map, which needs a consistent order and not a meaningful one.
struct GuidOrder {
  bool operator()(const ZVGUID& a, const ZVGUID& b) const noexcept { return std::memcmp(&a, &b, sizeof a) < 0; }
};

// What painters registered, across their service objects, newest last: for tests, which reach a
// painter as the IDE's other parts would through the painter's services.
std::vector<std::pair<ZVGUID, ZVIUnknown*>>& registered() {
  // The pointers are borrowed, without a reference, so a service has to be revoked or its provider
  // detached before the service is destroyed.
  static std::vector<std::pair<ZVGUID, ZVIUnknown*>> all;
  return all;
}

void forget(const ZVGUID& sid, ZVIUnknown* service) {
  auto& all = registered();
  // Removes one record, the oldest that matches, since the same pair may also have been registered
  // through another service object.
  for (auto it = all.begin(); it != all.end(); ++it)
    if (ZVSameGUID(it->first, sid) && it->second == service) {
      all.erase(it);
      return;
    }
}

// Answers from the painter's own services first and then asks the site, on which it holds a
// reference until Detach.
class PainterServices final : public zvide::IdeObject<IZV_ServiceProvider> {
public:
  explicit PainterServices(IZV_ServiceProvider* site) : site_(site) {
    if (site_)
      site_->AddRef();
  }

  ZVSTATUS ZV_STDCALL QueryService(const ZVGUID* sid, void** out) override {
    if (!sid || !out)
      return E_POINTER;
    *out = nullptr;
    auto found = own_.find(*sid);
    if (found != own_.end()) {
      // The table holds no reference itself, but the caller receives one of its own to release.
      found->second->AddRef();
      *out = found->second;
      return ZV_OK;
    }
    return site_ ? site_->QueryService(sid, out) : E_NOINTERFACE;
  }
  ZVSTATUS ZV_STDCALL RegisterService(const ZVGUID* sid, ZVIUnknown* service) override {
    if (!sid || !service)
      return E_POINTER;
    // The painter registers itself: holding a reference would keep it alive forever.
    auto found = own_.find(*sid);
    // Registering a sid again replaces the service: the old record leaves the shared list first,
    // or tests could still reach the replaced pointer. The new one goes to the end and counts as
    // newest.
    if (found != own_.end())
      forget(found->first, found->second);
    own_[*sid] = service;
    registered().emplace_back(*sid, service);
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL RevokeService(const ZVGUID* sid) override {
    auto found = sid ? own_.find(*sid) : own_.end();
    if (found == own_.end())
      return E_INVALIDARG;
    forget(found->first, found->second);
    own_.erase(found);
    return ZV_OK;
  }
  // May run more than once, as the destructor calls it again; clearing the table and the site
  // makes the second run do nothing. Afterwards QueryService finds nothing until a service is
  // registered again.
  ZVSTATUS ZV_STDCALL Detach() override {
    for (auto& entry : own_)
      forget(entry.first, entry.second);
    own_.clear();
    if (site_)
      site_->Release();
    site_ = nullptr;
    return ZV_OK;
  }

private:
  ~PainterServices() override { Detach(); }
  IZV_ServiceProvider* site_;
  std::map<ZVGUID, ZVIUnknown*, GuidOrder> own_;
};

class CommandTable final : public zvide::IdeObject<IZV_CommandTable> {
public:
  ZVSTATUS ZV_STDCALL AddCommand(std::uint16_t id, IZV_Command* command) override {
    if (!command)
      return E_POINTER;
    // The reference is taken before the removal: if the same command is already under this id, the
    // table's reference could be its last.
    command->AddRef();
    // An id not yet in use gives E_INVALIDARG, which is ignored here.
    RemoveCommand(id);
    commands_[id] = command;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL RemoveCommand(std::uint16_t id) override {
    auto found = commands_.find(id);
    if (found == commands_.end())
      return E_INVALIDARG;
    found->second->Release();
    commands_.erase(found);
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL FindCommand(std::uint16_t id, IZV_Command** out) override {
    if (!out)
      return E_POINTER;
    auto found = commands_.find(id);
    *out = found == commands_.end() ? nullptr : found->second;
    if (!*out)
      return E_INVALIDARG;
    (*out)->AddRef();
    return ZV_OK;
  }

private:
  ~CommandTable() override {
    for (auto& entry : commands_)
      entry.second->Release();
  }
  std::map<std::uint16_t, IZV_Command*> commands_;
};

class ObjectHolder final : public zvide::IdeObject<IZV_ObjectHolder> {
public:
  ZVSTATUS ZV_STDCALL Hold(ZVIUnknown* object) override {
    if (!object)
      return E_POINTER;
    // Held until the holder itself is destroyed; an object passed twice is referenced and released
    // twice.
    object->AddRef();
    held_.push_back(object);
    return ZV_OK;
  }

private:
  ~ObjectHolder() override {
    for (ZVIUnknown* object : held_)
      object->Release();
  }
  std::vector<ZVIUnknown*> held_;
};

// Callers name Object, while Out is deduced from the pointer they pass: void for the holder and
// the command table. The arguments are copied into the lambda's call, and *out is null unless the
// object was made.
template <typename Object, typename Out, typename... Args>
ZVSTATUS make(Out** out, Args... args) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  return zv::Barrier(static_cast<ZVSTATUS>(E_FAIL), [&] {
    *out = new (std::nothrow) Object(args...);
    return *out ? ZV_OK : static_cast<ZVSTATUS>(E_OUTOFMEMORY);
  });
}

}  // namespace

ZVSTATUS ZVStubFindPainterService(const ZVGUID* sid, void** out) {
  if (!sid || !out)
    return E_POINTER;
  *out = nullptr;
  const auto& all = registered();
  // Searched from the end, so when several painters registered the same sid the latest one is
  // found; the caller must release it.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (ZVSameGUID(it->first, *sid)) {
      it->second->AddRef();
      *out = it->second;
      return ZV_OK;
    }
  return E_NOINTERFACE;
}

// The site may be null; QueryService then knows only the services registered here.
ZVSTATUS ZVAttachPainter(IZV_ServiceProvider* site, IZV_ServiceProvider** out) { return make<PainterServices>(out, site); }
ZVSTATUS ZVCreateObjectA(void** out) { return make<ObjectHolder>(out); }
ZVSTATUS ZVCreateObjectB(void** out) { return make<CommandTable>(out); }
