// The stand-in IDE's frame window: the run records handed to it (hostsys ZVPostToFrame), as the
// frame would read them to start the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvide {

struct FrameRun {
  std::uint32_t Message = 0;
  std::uintptr_t Value = 0;
  std::u16string Application;
  std::u16string Arguments;
  std::u16string StartIn;
  std::u16string ToolText;
};

// Every hand-over of this process so far, oldest first.
std::vector<FrameRun> FrameRuns();

}  // namespace zvide
