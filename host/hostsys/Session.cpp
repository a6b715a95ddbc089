// The IDE session: one record per process, filled by the stand-in IDE.
#include <atomic>
#include <mutex>
#include <set>

#include "host/hostsys.h"
#include "hostsysControl.h"

namespace {

ZVSessionProject project{};
ZVSession session{};
std::atomic<bool> present{true};

std::mutex statesLock;
std::set<std::int32_t>& activeStates() {
  static std::set<std::int32_t> states;
  return states;
}

}  // namespace

// Sets the project link on each call, so it holds even if a caller changed it. Gives null while
// the session is switched off; ZVStubSession ignores that switch.
ZVSession* ZVGetSession() {
  session.Project = &project;
  return present ? &session : nullptr;
}

ZVSession* ZVStubSession() {
  session.Project = &project;
  return &session;
}

void ZVStubSetSessionPresent(std::int32_t on) { present = on != 0; }

// States form a set, not a count: activating 5 twice and clearing it once leaves it inactive.
void ZVStubSetStateActive(std::int32_t state, std::int32_t active) {
  std::lock_guard<std::mutex> hold(statesLock);
  if (active)
    activeStates().insert(state);
  else
    activeStates().erase(state);
}

std::int32_t ZVIsStateActive(void*, std::int32_t state, std::intptr_t, std::intptr_t) {
  std::lock_guard<std::mutex> hold(statesLock);
  return activeStates().count(state) ? 1 : 0;
}
