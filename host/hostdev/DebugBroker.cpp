// The IDE's debug broker: an event hub. Every event goes to each subscriber but its sender, in
// the order they subscribed; the subscribers write the result.
#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

#include "host/ZVDebugObjects.h"
#include "IdeObject.h"
#include "host/hostdev.h"

namespace {

class DebugBroker final : public zvide::IdeObject<IZV_DebugBroker> {
public:
  // Subscribers are not held: each unsubscribes before it goes.
  ZVSTATUS ZV_STDCALL Subscribe(IZV_Subscriber* subscriber) override {
    if (!subscriber)
      return static_cast<ZVSTATUS>(E_POINTER);
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) == subscribers_.end())
      subscribers_.push_back(subscriber);
    return 0;
  }
  ZVSTATUS ZV_STDCALL Unsubscribe(IZV_Subscriber* subscriber) override {
    auto found = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
    if (found == subscribers_.end())
      return static_cast<ZVSTATUS>(E_INVALIDARG);
    subscribers_.erase(found);
    return 0;
  }
  ZVSTATUS ZV_STDCALL Reserved5() override { return static_cast<ZVSTATUS>(E_NOTIMPL); }
  ZVSTATUS ZV_STDCALL Fire(IZV_Subscriber* sender, std::uint32_t event, std::uintptr_t argument, std::int32_t* result) override {
    if (result)
      *result = 0;
    // A subscriber may leave (or a new one come) while the event passes.
    const std::vector<IZV_Subscriber*> now = subscribers_;
    for (IZV_Subscriber* subscriber : now)
      if (subscriber != sender && std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end())
        subscriber->OnEvent(event, argument, result);
    return 0;
  }

private:
  ~DebugBroker() override = default;
  std::vector<IZV_Subscriber*> subscribers_;
};

}  // namespace

ZVSTATUS ZVDevGetDebugger(IZV_DebugBroker** out) {
  if (!out)
    return static_cast<ZVSTATUS>(E_POINTER);
  *out = new (std::nothrow) DebugBroker();
  return *out ? 0 : static_cast<ZVSTATUS>(E_OUTOFMEMORY);
}
