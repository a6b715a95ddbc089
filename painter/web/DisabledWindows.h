// The document windows a modal painter (the web debugger) disables while it is open. It
// remembers exactly the windows it disabled itself (those that were enabled then) and enables
// exactly those again, once: a window another part of the IDE disabled stays disabled, and a
// window that is gone by then is passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class DisabledWindows {
public:
  using Window = std::uintptr_t;
  struct Calls {
    std::function<bool(Window)> IsWindow;
    std::function<bool(Window)> IsEnabled;
    std::function<void(Window, bool)> Enable;
  };

  explicit DisabledWindows(Calls calls) : calls_(std::move(calls)) {}

  // Disables each enabled window of the candidates (the caller leaves out its own ancestors).
  void Disable(const std::vector<Window>& candidates);
  // Enables again what Disable disabled; a second call does nothing. True when there was
  // something to restore.
  bool Restore();
  bool Holding() const noexcept { return !disabled_.empty(); }

private:
  Calls calls_;
  std::vector<Window> disabled_;
};
