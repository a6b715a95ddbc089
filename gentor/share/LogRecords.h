// The findings of a build's outside tools, as their files give them: the translator's log of
// unsupported features, the summaries at the end of the deploy log and the C# compiler's
// output. Each record becomes a message and a link to the Quillon object concerned.
//
// Portable: the files come from outside tools, so every parser takes any text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A link to a Quillon object: its kind and named parameters, in order; the host renders it.
struct ObjectLink {
  std::u16string Kind;
  std::vector<std::pair<std::u16string, std::u16string>> Parameters;
};

// A translator log line: 13 comma-separated fields; the tool writes a single blank for an absent
// field, and the ninth (a function prototype) may hold commas of its own.
struct ToolLogRecord {
  std::u16string Fields[13];
};
bool ParseToolLogRecord(std::u16string_view line, ToolLogRecord& record);
// `systemForm` has one %s (field 3), `otherForm` three (fields 2, 3 and 1).
std::u16string FormatToolLogMessage(const ToolLogRecord& record, std::u16string_view systemForm,
                                    std::u16string_view otherForm);
ObjectLink BuildToolLogLink(const ToolLogRecord& record);

// A deploy-log summary line: fields separated by "::", empty ones included; never rejected.
struct DeployLogRecord {
  std::u16string Fields[12];
};
DeployLogRecord ParseDeployLogRecord(std::u16string_view line);
std::u16string FormatDeployLogMessage(const DeployLogRecord& record);
ObjectLink BuildDeployLogLink(const DeployLogRecord& record);

// "of_a(int a,string b)" as "of_a ( int a, string b )"; empty for a text without "(" and ")".
std::u16string FormatPrototypeForLink(std::u16string_view prototype);

// Walks the deploy log's lines and answers the records of its "Error Summary : n" and
// "Warning Summary : n" sections.
class DeployLogSummaries {
public:
  enum Kind { None, Error, Warning };
  // The kind of record the line (without its line end) is; None for any other line.
  Kind Take(std::u16string_view line);

private:
  Kind section_ = None;
  long left_ = 0;
  bool skipNext_ = false;
};

// What a line of the C# compiler's output reports.
enum class CompilerLine { Other, Error, MissingWebExtensions, SigningFailed };
CompilerLine ClassifyCompilerLine(std::u16string_view line);

// The lines of a text file read as text (CR LF or LF ends a line; a last line without a line
// end keeps every character), each cut to 1023 characters.
std::vector<std::u16string> TextFileLines(std::u16string_view text);

// The translator log's bytes as text: UTF-16 little-endian after a two-byte byte-order mark;
// empty when the file holds no more than the mark.
std::u16string ToolLogText(std::string_view bytes);

// A tool's log is read up to this many bytes: a file that grew without end (a tool that looped)
// must not exhaust the IDE's memory. The lines beyond are not reported.
constexpr std::size_t kLogFileBytes = 16 * 1024 * 1024;

// The part of a line before its first line feed and before its first carriage return.
std::u16string_view FirstLinePart(std::u16string_view line);
