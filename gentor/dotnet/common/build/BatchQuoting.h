// How a text from the project or the machine stands in a cmd batch file, for both .NET targets:
// one home, so that every batch either holds a path exactly or refuses it.
//
// A text always stands between double quotes, where cmd takes "^", "&", "(", ")" and blanks
// literally; "%" is doubled so the batch reader does not expand it. "!" is literal because the
// batches run with delayed expansion off (kBatchInterpreterSwitches). A double quote, CR or LF
// cannot stand inside quotes at all: such a text is refused. Two things a quoted text must still
// avoid: a "call" line (cmd expands its arguments a second time and doubles its carets), and a
// variable whose value holds the text (Wine's cmd expands "%NAME%" inside a value again), so the
// batches name project texts only in their own lines, never through "call" or a variable.
//
// Which characters the file can hold is the code page's matter (BatchFileBytes, Windows side).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text as it stands inside double quotes in a batch: each "%" doubled. Empty when the text
// cannot stand there (a double quote, CR or LF).
std::u16string BatchQuoted(std::u16string_view text);

// Whether the text can stand inside double quotes in a batch (an empty text can).
bool BatchQuotable(std::u16string_view text) noexcept;

// Lines joined with CR LF after each, as the batch file holds them before conversion to the
// command interpreter's code page.
std::u16string BatchText(const std::vector<std::u16string>& lines);

// The message that refuses a path or name no batch can hold (a double quote, a line break, or a
// character the batch's code page lacks).
std::u16string UnsayableInBatchText(std::u16string_view path);

// The message for a deployment whose batches reported success without making `path` anew.
std::u16string NotBuiltText(std::u16string_view path);

// The switches that start every generated batch: no AutoRun commands, delayed expansion off
// whatever the machine's default, so "!" in a quoted text stays literal.
inline constexpr char16_t kBatchInterpreterSwitches[] = u"/d /v:off /c";
