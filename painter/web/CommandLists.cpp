/*
 * Gives host commands painter identifiers and gathers them into one toolbar list and up to eight
 * group lists. BuildCommandLists goes through the toolbars before the groups, and identify looks
 * in the shared map first, so a group entry reuses its toolbar identifier and is registered again.
 * RequestedCommandList then finds a finished list by index, and CopyTo copies it out.
 */
#include "CommandLists.h"

#include <algorithm>

namespace {

bool isSeparator(std::int32_t hostId) noexcept { return hostId == 0 || hostId == -1; }

// The painter identifier of a host command: the one it was given before, or a new one; none
// when no identifier is left.
std::optional<std::uint16_t> identify(const ViewCommand& command, bool registerAgain, std::uint16_t& next, CommandIdMap& map,
                                      CommandRegistrar& registrar) {
  std::optional<std::uint16_t> known = map.Find(command.HostId);
  // A stored identifier of 0 counts as none, and the command gets a new one.
  if (known && *known != 0) {
    if (registerAgain)
      registrar.Readd(*known, command.Element);
    return *known;
  }
  std::optional<std::uint16_t> id = TakeCommandId(next, 2);
  if (!id)
    return std::nullopt;
  registrar.Add(*id, command.Element);
  map.Set(command.HostId, *id);
  return id;
}

void appendIdentified(PainterCommandList& list, std::optional<std::uint16_t> id) {
  // A command left without an identifier is omitted; the rest of the list is still built.
  if (id)
    list.Append(*id);
}

}  // namespace

std::optional<std::uint16_t> TakeCommandId(std::uint16_t& next, std::uint16_t step) noexcept {
  if (next < kFirstPainterCommand || next > kLastPainterCommand)
    return std::nullopt;
  const std::uint16_t id = next;
  // The sum is formed in 32 bits so that it cannot wrap. From 65534 with step 2 it is 65536, past
  // the last identifier, so next becomes 0xFFFF and later calls are refused.
  const std::uint32_t following = std::uint32_t{next} + step;
  next = following > kLastPainterCommand ? kCommandSeparator : static_cast<std::uint16_t>(following);
  return id;
}

void PainterCommandList::Append(std::uint16_t id) {
  if (ids_.size() < capacity_)
    ids_.push_back(id);
}

std::size_t PainterCommandList::CopyTo(std::uint16_t* buffer, std::size_t room) const noexcept {
  // A null buffer gives a count of 0, with which copy_n touches nothing.
  std::size_t count = buffer ? std::min(room, ids_.size()) : 0;
  std::copy_n(ids_.begin(), count, buffer);
  return count;
}

// The result points into lists, so it is valid only while that object lives unchanged.
std::optional<RequestedList> RequestedCommandList(const PainterCommandLists& lists, std::uintptr_t index) noexcept {
  constexpr std::uintptr_t kToolbarIndex = 16;
  if (index == kToolbarIndex)
    return RequestedList{&lists.Toolbar, kToolbarListCapacity};
  if (index < lists.Groups.size() && index < kMaxGroupLists)
    return RequestedList{&lists.Groups[index], kGroupListCapacity};
  return std::nullopt;
}

std::size_t CopyBoundedText(char16_t* buffer, std::size_t room, std::u16string_view text) noexcept {
  if (!buffer || room == 0)
    return 0;
  // One place is kept for the zero: with room 5, "Save As" becomes "Save" and the count is 4.
  const std::size_t count = text.copy(buffer, room - 1);
  buffer[count] = 0;
  return count;
}

PainterCommandLists BuildCommandLists(bool hasSave, const std::vector<std::vector<ViewCommand>>& toolbars,
                                      const std::vector<std::vector<ViewCommand>>& groups,
                                      std::uint16_t& nextCommandId, CommandIdMap& map, CommandRegistrar& registrar) {
  // Rounds an odd start up, 33001 to 33002; steps of two then keep the identifiers even. The bound
  // leaves the used-up value 0xFFFF alone, which would otherwise wrap to 0.
  if (nextCommandId % 2 && nextCommandId < kLastPainterCommand)
    ++nextCommandId;
  PainterCommandLists lists;
  if (hasSave)
    lists.Toolbar.Append(kCommandSave);
  for (const auto& toolbar : toolbars)
    for (const ViewCommand& command : toolbar)
      if (!isSeparator(command.HostId))
        appendIdentified(lists.Toolbar, identify(command, false, nextCommandId, map, registrar));
  lists.Toolbar.Append(kCommandClose);

  // A view without groups still gets one, holding Close and, where saving is offered, Save and a
  // separator before it.
  if (groups.empty()) {
    PainterCommandList& first = lists.Groups.emplace_back(kGroupListCapacity);
    if (hasSave) {
      first.Append(kCommandSave);
      first.Append(kCommandSeparator);
    }
    first.Append(kCommandClose);
    return lists;
  }
  for (std::size_t i = 0; i < groups.size() && i < kMaxGroupLists; ++i) {
    PainterCommandList& list = lists.Groups.emplace_back(kGroupListCapacity);
    if (i == 0 && hasSave) {
      list.Append(kCommandSave);
      list.Append(kCommandSeparator);
    }
    for (const ViewCommand& command : groups[i])
      appendIdentified(list, isSeparator(command.HostId) ? kCommandSeparator
                                                         : identify(command, true, nextCommandId, map, registrar));
  }
  // Close goes in after the loop, so it follows the view's own commands in the first group;
  // front() is valid because groups is not empty here.
  lists.Groups.front().Append(kCommandSeparator);
  lists.Groups.front().Append(kCommandClose);
  return lists;
}

// "Save && E&xit" becomes "Save & Exit". The second "&" of a pair is skipped so that it is not
// read as a new mark, and a single "&" at the end is dropped.
std::u16string WithoutAccessMarks(std::u16string_view name) {
  std::u16string text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != u'&') {
      text += name[i];
    } else if (i + 1 < name.size() && name[i + 1] == u'&') {
      text += u'&';
      ++i;
    }
  }
  return text;
}
