/*
 * Translates a window message number into the painter operation it stands for through a constant
 * table, with None for a number that is not listed.
 */
#include "PainterMessages.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kUser = 0x0400;

// One row of the table; several numbers may share a meaning, as WM_CLOSE and WM_QUERYENDSESSION
// do.
struct Entry {
  std::uint32_t Message;
  PainterMessage Meaning;
};

// Sorted by message number.
constexpr Entry kMessages[] = {
    {0x0001, PainterMessage::Create},         // WM_CREATE
    {0x000F, PainterMessage::Paint},          // WM_PAINT
    {0x0010, PainterMessage::Close},          // WM_CLOSE
    {0x0011, PainterMessage::Close},          // WM_QUERYENDSESSION
    {0x0111, PainterMessage::Command},        // WM_COMMAND
    {0x0116, PainterMessage::InitMenu},       // WM_INITMENU
    {0x0117, PainterMessage::InitMenuPopup},  // WM_INITMENUPOPUP
    {kUser + 15, PainterMessage::RebuildStatusPanes},
    {kUser + 30, PainterMessage::CopyCommandList},
    {kUser + 55, PainterMessage::DocumentInfo},
    {kUser + 56, PainterMessage::ActivateIfDocument},
    {kUser + 68, PainterMessage::AddBarCommand},
    {kUser + 69, PainterMessage::CommandText},
    {kUser + 70, PainterMessage::ControlDescription},
    {kUser + 73, PainterMessage::CommandImage},
    {kUser + 74, PainterMessage::FrameRequest},
};

}  // namespace

PainterMessage PainterMessageOf(std::uint32_t message) noexcept {
  // Finds the first entry not below the number, which works only while the table stays sorted. For
  // example, kUser + 60 lands on kUser + 68, differs from it and gives None.
  const Entry* found = std::lower_bound(std::begin(kMessages), std::end(kMessages), message,
                                        [](const Entry& e, std::uint32_t m) { return e.Message < m; });
  // A number above kUser + 74 yields the end, so that is tested before the entry is read.
  return found != std::end(kMessages) && found->Message == message ? found->Meaning : PainterMessage::None;
}
