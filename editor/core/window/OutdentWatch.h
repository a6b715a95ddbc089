// The editor's outdent watcher. After a typed character made the indenter outdent a line (a
// closing word such as "end" was completed), the editor keeps watching the words typed at the
// start of that line: when the word turns out longer ("endpoint"), the outdent was premature and
// the line is indented again.
#pragma once

#include <string_view>

namespace zv {

enum class OutdentWatch {
  KeepWatching,  // no closing word yet, or the word is not finished
  Stands,        // the closing word is followed by a blank: the outdent stays
  Reindent,      // the closing word was the start of a longer word: indent the line again
};

// `line` is the caret line's text up to the caret.
OutdentWatch WatchOutdent(std::u16string_view line);

}  // namespace zv
