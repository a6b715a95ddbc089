// The IDE's command runner. The stand-in has no options dialog to open: it records the command.
#include <algorithm>
#include <mutex>
#include <string>

#include "host/hostthemes.h"
#include "hostsysControl.h"

namespace {
std::mutex lock;
std::int32_t commands = 0;
std::u16string lastCommand;
}  // namespace

std::int32_t ZVRunCommand(ZVSession*, const char16_t* command) {
  if (!command)
    return 0;
  std::lock_guard<std::mutex> hold(lock);
  ++commands;
  lastCommand = command;
  return 1;
}

std::int32_t ZVStubCommands(char16_t* last, std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(lock);
  if (last && capacity > 0) {
    const std::size_t length = std::min(lastCommand.size(), static_cast<std::size_t>(capacity - 1));
    lastCommand.copy(last, length);
    last[length] = u'\0';
  }
  return commands;
}
