// The painter's command lists: the identifiers that the IDE frame puts on its toolbars and in
// its menu groups for a painter window. A list holds at most its capacity (50 for a menu group,
// 400 for the toolbar); further identifiers are dropped. 0xFFFF marks a separator.
//
// The lists are built once from the view's toolbars and command groups: every host command gets
// one painter identifier (even numbers from the first even one at or after the next free
// identifier, two apart), kept in the CommandIdMap, so a command that stands in a toolbar and
// again in a group has the same identifier in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandIdMap.h"

constexpr std::uint16_t kCommandSave = 1452;
constexpr std::uint16_t kCommandSaveAs = 1454;
constexpr std::uint16_t kCommandClose = 2290;
constexpr std::uint16_t kCommandSeparator = 0xFFFF;
constexpr std::uint16_t kFirstPainterCommand = 33000;
// The last identifier the painter hands out: identifiers never wrap onto the fixed ones, and
// 0xFFFF is the separator.
constexpr std::uint16_t kLastPainterCommand = 0xFFFE;
constexpr std::size_t kGroupListCapacity = 50;
constexpr std::size_t kToolbarListCapacity = 400;
constexpr std::size_t kMaxGroupLists = 8;

// The next painter identifier, `next` advanced by `step`; none once the range is used up.
std::optional<std::uint16_t> TakeCommandId(std::uint16_t& next, std::uint16_t step) noexcept;

class PainterCommandList {
public:
  explicit PainterCommandList(std::size_t capacity) noexcept : capacity_(capacity) {}

  void Append(std::uint16_t id);
  const std::vector<std::uint16_t>& Ids() const noexcept { return ids_; }
  // Copies the identifiers into a buffer of `room` entries; the number copied.
  std::size_t CopyTo(std::uint16_t* buffer, std::size_t room) const noexcept;

private:
  std::size_t capacity_;
  std::vector<std::uint16_t> ids_;
};

// One element of the view's toolbars or groups: its host identifier (0 and -1 are separators)
// and the host object standing for it (opaque here).
struct ViewCommand {
  std::int32_t HostId;
  const void* Element;
};

// Receives the painter identifiers as they are handed out: Add for a new one, Readd when a group
// element takes an identifier already handed out (it is registered again under it).
class CommandRegistrar {
public:
  virtual void Add(std::uint16_t painterId, const void* element) = 0;
  virtual void Readd(std::uint16_t painterId, const void* element) = 0;

protected:
  ~CommandRegistrar() = default;
};

struct PainterCommandLists {
  PainterCommandList Toolbar{kToolbarListCapacity};
  std::vector<PainterCommandList> Groups;
};

// `groups` none or empty: the view has no command groups. `nextCommandId` is advanced past the
// identifiers handed out.
PainterCommandLists BuildCommandLists(bool hasSave, const std::vector<std::vector<ViewCommand>>& toolbars,
                                      const std::vector<std::vector<ViewCommand>>& groups,
                                      std::uint16_t& nextCommandId, CommandIdMap& map, CommandRegistrar& registrar);

// The list that WM_USER+30 names by its index (0 to 7 a menu group, 16 the toolbar) and the room
// of the frame's buffer for it (50 or 400 identifiers); none for any other index.
struct RequestedList {
  const PainterCommandList* List;
  std::size_t Room;
};
std::optional<RequestedList> RequestedCommandList(const PainterCommandLists& lists, std::uintptr_t index) noexcept;

// The room of the frame's buffer for a command's text (WM_USER+69 carries none): longer texts are
// cut, always with their terminating zero.
constexpr std::size_t kCommandTextChars = 260;
// Copies at most room - 1 characters and a zero; the number of characters copied.
std::size_t CopyBoundedText(char16_t* buffer, std::size_t room, std::u16string_view text) noexcept;

// A command name as a bar or a status text shows it: each "&" dropped, "&&" giving one "&".
std::u16string WithoutAccessMarks(std::u16string_view name);
