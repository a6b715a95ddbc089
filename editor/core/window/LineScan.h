// Cutting one line into colour elements with a scanner's element call.
//
// The scanner is outside code: an answer that leaves the position before the element's start
// or beyond the line is clamped, so every call consumes at least one character and the scan
// always ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <wedit/plugin_protocol.h>

#include "text/ColorElement.h"

namespace zv {

struct LineScanResult {
  uint32_t endState = 0;  // the state at the start of the next line
  int32_t flag = 0;       // the scanner's flag after the last element
  size_t keptFrom = 0;    // the elements from here on are old ones of the unchanged tail, moved
};

// Replaces `elements` with the line's elements and notes the end state in the list; an empty line makes one call with length 0
// and no element.
//
// `unchangedBefore` > 0 says that `elements` were made from the same start state and that the
// columns before it are unchanged since: the scan then resumes at the start of the element before
// the one that holds the last unchanged column, with the state kept there. The element before is
// scanned again because a scanner may look at the character behind its element to end it.
//
// `unchangedTail` > 0 says the same of the line's last characters: the scan stops at the first
// element boundary inside that tail (past its first character, which a scanner may look back at)
// where an old element starts in the same state, and keeps the old elements from there, moved by
// the change of length. A character that changes the state on (typing "-" into "a - /* b") keeps
// the scan going until the states meet again, or to the line's end.
LineScanResult ScanLineElements(wedit::ScanElementFn scan, std::u16string_view text, uint32_t startState,
                                ElementList& elements, int32_t unchangedBefore = 0, int32_t unchangedTail = 0);

// Whether an edit of one line may change the colouring of the lines after it. A line's colouring
// follows from its start state and its text alone, so when the state at the line's end before the
// edit is known, later lines change exactly when the edit changed that state. Only when it is not
// known (the line was not scanned) does the scanner's rescan test judge the line's text; that test
// looks at characters anywhere in the line, so on a long line it would answer yes to most edits.
bool LaterLinesMayChange(std::optional<uint32_t> endBefore, uint32_t endAfter, const std::function<bool()>& rescanTest);

}  // namespace zv
