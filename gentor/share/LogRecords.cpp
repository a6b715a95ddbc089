/*
 * Turns tool output into records, and records into messages and links, by plain scanning that
 * keeps no state outside DeployLogSummaries. A translator line must split into exactly 13 fields,
 * while a deploy line is accepted whatever it holds and is fitted to 12. Both link builders pass
 * their prototype through FormatPrototypeForLink. Take must see the deploy log's lines in order,
 * since a header decides how the lines after it are read.
 */
#include "LogRecords.h"

#include <algorithm>

#include "zv/format.h"

namespace {

constexpr size_t kLineChars = 1023;
constexpr size_t kSummaryLineChars = 4095;
constexpr size_t kPrototypeChars = 2047;
constexpr std::u16string_view kBlank = u" ";

std::u16string cut(std::u16string text, size_t chars) {
  if (text.size() > chars)
    text.resize(chars);
  return text;
}

void add(ObjectLink& link, const char16_t* name, std::u16string value) {
  link.Parameters.emplace_back(name, std::move(value));
}

// The summary counts: a decimal number after the header, 0 when there is none.
long countAfter(std::u16string_view line, std::u16string_view header) {
  if (line.substr(0, header.size()) != header)
    return -1;
  long count = 0;
  for (size_t i = header.size(); i < line.size() && line[i] >= u'0' && line[i] <= u'9' && count < 1000000000; ++i)
    count = count * 10 + (line[i] - u'0');
  return count;
}

}  // namespace

bool ParseToolLogRecord(std::u16string_view line, ToolLogRecord& record) {
  std::vector<std::u16string_view> parts;
  for (size_t start = 0; start <= line.size();) {
    size_t comma = line.find(u',', start);
    size_t end = comma == std::u16string_view::npos ? line.size() : comma;
    // Adjacent commas yield no part: "a,,b" gives two. An absent field therefore counts only when
    // it is written as a blank.
    if (end > start)
      parts.push_back(line.substr(start, end - start));
    if (comma == std::u16string_view::npos)
      break;
    start = comma + 1;
  }
  std::vector<std::u16string> fields;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::u16string field(parts[i]);
    // "f(int a" and "string b)" are joined until a ")" appears. A lone blank is an absent
    // prototype and must not join, or it would swallow the fields behind it. Without any ")" the
    // joining runs to the last part, and the count test below refuses the line.
    if (fields.size() == 8)  // the prototype: its own commas join its parts again
      while (field != kBlank && field.find(u')') == std::u16string::npos && i + 1 < parts.size())
        field += u"," + std::u16string(parts[++i]);
    fields.push_back(std::move(field));
  }
  if (fields.size() != 13)
    return false;
  for (size_t i = 0; i < 13; ++i)
    record.Fields[i] = std::move(fields[i]);
  return true;
}

// Fields "lib", "w_main", "cb_ok", "clicked", a blank function and line "12" give
// "lib(w_main).cb_ok.clicked.12", two blanks and the detail. The length limit applies to the
// detail alone, not to this prefix.
std::u16string FormatToolLogMessage(const ToolLogRecord& r, std::u16string_view systemForm,
                                    std::u16string_view otherForm) {
  const std::u16string* f = r.Fields;
  std::u16string text = f[12] + u"(" + f[4] + u")";
  for (int i : {5, 6, 7})
    if (f[i] != kBlank)
      text += u"." + f[i];
  std::u16string detail = f[0] == u"System" ? zv::format(systemForm, f[2]) : zv::format(otherForm, f[1], f[2], f[0]);
  return text + u"." + f[9] + u"  " + cut(detail, kLineChars);
}

ObjectLink BuildToolLogLink(const ToolLogRecord& r) {
  const std::u16string* f = r.Fields;
  ObjectLink link{f[3], {}};
  add(link, u"path", f[12]);
  add(link, u"action", u"open");
  add(link, u"parentType", u"Library List");
  add(link, u"entry", f[4]);
  const std::pair<const char16_t*, int> optional[] = {{u"control", 5}, {u"event", 6}, {u"function", 7}};
  for (const auto& [name, i] : optional)
    if (f[i] != kBlank)
      add(link, name, f[i]);
  if (f[8] != kBlank) {
    std::u16string proto = FormatPrototypeForLink(f[8]);
    if (!proto.empty())
      add(link, u"functionproto", proto);
  }
  if (f[9] != kBlank)
    add(link, u"line", f[9]);
  return link;
}

DeployLogRecord ParseDeployLogRecord(std::u16string_view line) {
  line = line.substr(0, kSummaryLineChars);
  DeployLogRecord record;
  size_t field = 0;
  // Empty fields keep their place: "a::::b" fills the first three with "a", "" and "b". Of 14
  // fields, the last slot ends up with the fourteenth.
  for (size_t start = 0;; ++field) {
    size_t sep = line.find(u"::", start);
    std::u16string_view part = line.substr(start, sep == std::u16string_view::npos ? std::u16string_view::npos : sep - start);
    record.Fields[field < 12 ? field : 11] = std::u16string(part);  // later fields replace the twelfth
    if (sep == std::u16string_view::npos)
      break;
    start = sep + 2;
  }
  return record;
}

std::u16string FormatDeployLogMessage(const DeployLogRecord& r) {
  const std::u16string* f = r.Fields;
  std::u16string text = f[0] + u"(" + f[2] + u")";
  for (int i : {3, 4, 5})
    if (!f[i].empty())
      text += u"." + f[i];
  return text + u"." + f[7] + u"  " + f[10] + u": " + f[11];
}

ObjectLink BuildDeployLogLink(const DeployLogRecord& r) {
  const std::u16string* f = r.Fields;
  // Both global function kinds link as plain "Function"; any other kind passes through unchanged.
  ObjectLink link{f[1] == u"GlobalFunction" || f[1] == u"FunctionGlobal" ? u"Function" : f[1], {}};
  add(link, u"path", f[0]);
  add(link, u"action", u"open");
  add(link, u"parentType", u"Library List");
  add(link, u"entry", f[2]);
  add(link, u"line", f[7]);
  const std::pair<const char16_t*, int> optional[] = {{u"control", 3}, {u"event", 4}, {u"function", 5}};
  for (const auto& [name, i] : optional)
    if (!f[i].empty())
      add(link, name, f[i]);
  // The prototype goes in only beside a function name; the translator's link has no such
  // condition.
  if (!f[6].empty() && !f[5].empty()) {
    std::u16string proto = FormatPrototypeForLink(f[6]);
    if (!proto.empty())
      add(link, u"functionproto", proto);
  }
  return link;
}

std::u16string FormatPrototypeForLink(std::u16string_view prototype) {
  prototype = prototype.substr(0, kPrototypeChars);
  size_t open = prototype.find(u'(');
  // A missing "(" carries npos into `close`, so one test covers both characters. Searching from
  // `open` ignores a ")" that stands before it, and text after the first ")" found is dropped.
  size_t close = open == std::u16string_view::npos ? open : prototype.find(u')', open);
  if (close == std::u16string_view::npos)
    return {};  // not a prototype: the link goes without it
  std::u16string text = std::u16string(prototype.substr(0, open)) + u" ( ";
  std::u16string_view inner = prototype.substr(open + 1, close - open - 1);
  bool comma = false;
  for (size_t at = inner.find(u','); at != std::u16string_view::npos; at = inner.find(u',')) {
    text += std::u16string(inner.substr(0, at)) + u", ";
    inner.remove_prefix(at + 1);
    comma = true;
  }
  text += std::u16string(inner);
  // Empty parentheses take no second blank: "of_a()" becomes "of_a ( )", while "of_a(int a)"
  // becomes "of_a ( int a )".
  return text + (comma || !inner.empty() ? u" )" : u")");
}

// "Error Summary : 2" sets left_ to 2 and skipNext_. The next line that is not empty is passed
// over, the two after it answer Error, and then headers are looked for again.
DeployLogSummaries::Kind DeployLogSummaries::Take(std::u16string_view line) {
  if (line.empty())  // an empty line neither counts as a record nor ends a section
    return None;
  if (skipNext_) {
    skipNext_ = false;
    return None;
  }
  // Inside a section lines are counted, not examined, so one that looks like a header is still a
  // record.
  if (section_ != None) {
    Kind kind = section_;
    if (--left_ == 0)
      section_ = None;
    return kind;
  }
  long errors = countAfter(line, u"Error Summary : ");
  long warnings = countAfter(line, u"Warning Summary : ");
  // A line can begin with only one of the headers, so at most one count is positive. A count of 0
  // opens no section, and the line after it is tested as a header itself.
  if (errors > 0 || warnings > 0) {
    section_ = errors > 0 ? Error : Warning;
    left_ = errors > 0 ? errors : warnings;
    skipNext_ = true;
  }
  return None;
}

// The first match wins: a line with "): error CS" is an Error even when it also names the missing
// library.
CompilerLine ClassifyCompilerLine(std::u16string_view line) {
  if (line.find(u"): error CS") != std::u16string_view::npos)
    return CompilerLine::Error;
  if (line.find(u"System.Web.Extensions.dll' could not be found") != std::u16string_view::npos)
    return CompilerLine::MissingWebExtensions;
  if (line.find(u"Cryptographic failure while signing assembly") != std::u16string_view::npos)
    return CompilerLine::SigningFailed;
  return CompilerLine::Other;
}

std::vector<std::u16string> TextFileLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  // "a\n" gives one line, because the loop ends once nothing follows the line feed; "a\n\nb" gives
  // three, the middle one empty.
  while (!text.empty()) {
    size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    if (end != std::u16string_view::npos && !line.empty() && line.back() == u'\r')
      line.remove_suffix(1);
    lines.push_back(cut(std::u16string(line), kLineChars));
    if (end == std::u16string_view::npos)
      break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::u16string_view FirstLinePart(std::u16string_view line) {
  // A line end that is absent is npos, the largest value, so the minimum picks the one present, or
  // keeps the whole line when there is neither.
  return line.substr(0, std::min(line.find(u'\n'), line.find(u'\r')));
}

std::u16string ToolLogText(std::string_view bytes) {
  if (bytes.size() <= 2)
    return {};
  // The first two bytes are skipped without being checked, and an odd last byte is dropped: 7
  // bytes give 2 characters.
  std::u16string text((bytes.size() - 2) / 2, u'\0');
  // The casts to unsigned char matter where char is signed: a low byte such as 0xE9 would
  // otherwise extend its sign over the high byte.
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                    (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
  return text;
}
