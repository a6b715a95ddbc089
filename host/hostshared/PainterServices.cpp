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
#include "zv/barrier.h"

namespace {

struct GuidOrder {
  bool operator()(const ZVGUID& a, const ZVGUID& b) const noexcept { return std::memcmp(&a, &b, sizeof a) < 0; }
};

template <typename Interface>
class Counted : public Interface {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!out || !iid || !ZVSameGUID(*iid, zvguid::IID_ZVIUnknown))
      return E_NOINTERFACE;
    *out = this;
    AddRef();
    return ZV_OK;
  }
  std::uint32_t ZV_STDCALL AddRef() override { return static_cast<std::uint32_t>(InterlockedIncrement(&refs_)); }
  std::uint32_t ZV_STDCALL Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0)
      delete this;
    return static_cast<std::uint32_t>(left);
  }

protected:
  virtual ~Counted() = default;

private:
  LONG refs_ = 1;
};

class PainterServices final : public Counted<IZV_ServiceProvider> {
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
    own_[*sid] = service;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL RevokeService(const ZVGUID* sid) override {
    return sid && own_.erase(*sid) ? ZV_OK : E_INVALIDARG;
  }
  ZVSTATUS ZV_STDCALL Detach() override {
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

class CommandTable final : public Counted<IZV_CommandTable> {
public:
  ZVSTATUS ZV_STDCALL AddCommand(std::uint16_t id, IZV_Command* command) override {
    if (!command)
      return E_POINTER;
    command->AddRef();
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

class ObjectHolder final : public Counted<IZV_ObjectHolder> {
public:
  ZVSTATUS ZV_STDCALL Hold(ZVIUnknown* object) override {
    if (!object)
      return E_POINTER;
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

ZVSTATUS ZVAttachPainter(IZV_ServiceProvider* site, IZV_ServiceProvider** out) { return make<PainterServices>(out, site); }
ZVSTATUS ZVCreateObjectA(void** out) { return make<ObjectHolder>(out); }
ZVSTATUS ZVCreateObjectB(void** out) { return make<CommandTable>(out); }
