// The findings of a build's tools, read from their files into the message lists.
#include <windows.h>

#include <algorithm>
#include <string>

#include "CZV_String.h"
#include "GenSharedText.h"
#include "HostText.h"
#include "LogRecords.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVILinkBuilder.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

// The most characters kept of a tool log message and of a link's text; longer ones are cut, not
// dropped.
constexpr size_t kMessageChars = 1023;

enum : unsigned {
  TextToolLogHeading = 107,
  TextSystemFeature = 126,
  TextUnsupportedFeature = 127,
  TextCompileFailed = 139,
  TextNoWebExtensions = 141,
  TextSigningFailed = 142,
};

// Appends at most kLogFileBytes of the file to bytes. False means only that the file could not be
// opened: a read that fails later ends the loop, and what came before it still counts.
bool readBytes(const char16_t* path, std::string& bytes) {
  // Sharing for writing lets a log be read while another process still has it open for output.
  HANDLE file = CreateFileW(zv::wide(path ? path : u""), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  char buffer[8192];
  DWORD read = 0;
  // The last block is cut to the room left, so a file longer than the limit gives exactly
  // kLogFileBytes.
  while (bytes.size() < kLogFileBytes && ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, std::min<std::size_t>(read, kLogFileBytes - bytes.size()));
  CloseHandle(file);
  return true;
}

// An 8-bit text file in the code page in force, as lines; none when it cannot be read.
std::vector<std::u16string> ansiLines(const char16_t* path) {
  std::string bytes;
  // MultiByteToWideChar fails on a length of 0, so an empty file ends here, just like an
  // unreadable one.
  if (!readBytes(path, bytes) || bytes.empty())
    return {};
  // The first call only counts the characters, the second fills a string of that size. With an
  // explicit byte count no terminator is added.
  int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), chars);
  return TextFileLines(zv::u16string(text));
}

// The host's text form of a link; empty when the host cannot make the link.
std::u16string linkText(const ObjectLink& link) {
  CZV_String kind = HostText((link.Kind + u"://").c_str());
  ZVILinkBuilder* builder = nullptr;
  if (ZVXmlNodeGetB(kind.Get(), &builder) < 0 || !builder)
    return {};
  for (const auto& [name, value] : link.Parameters) {
    CZV_String n = HostText(name.c_str());
    CZV_String v = HostText(value.c_str());
    builder->SetParameter(n.Get(), v.Get());
  }
  ZVIString* text = nullptr;
  std::u16string answer;
  if (ZVXmlNodeGetA(builder, &text) >= 0 && text) {
    CZV_String holder;
    // The holder takes over the reference to the text, so it is given back once the text is copied
    // into answer.
    holder.Attach(text);
    answer = TextOf(holder);
  }
  builder->Release();
  return answer.substr(0, kMessageChars);
}

}  // namespace

// Turns each record the parser accepts into an entry of the unsupported list, under a heading in
// the output. True means the log was read and then deleted; false leaves the file where it is and
// reports nothing, as for a log of two bytes or fewer.
bool ZVIGeneratorBaseImpl::ReportToolLog(const CZV_String& path) {
  std::string bytes;
  if (!readBytes(path.GetText(), bytes) || bytes.size() <= 2)
    return false;
  std::u16string text = ToolLogText(bytes);
  WriteOutput(u"");
  WriteOutput(GenSharedText(TextToolLogHeading).c_str());
  std::u16string systemForm = GenSharedText(TextSystemFeature);
  std::u16string otherForm = GenSharedText(TextUnsupportedFeature);
  for (const std::u16string& line : TextFileLines(text)) {
    ToolLogRecord record;
    // Only the first part of a line is parsed; lines that are no record are skipped without a
    // message.
    if (!ParseToolLogRecord(FirstLinePart(line), record))
      continue;
    std::u16string link = linkText(BuildToolLogLink(record));
    std::u16string message = FormatToolLogMessage(record, systemForm, otherForm).substr(0, kMessageChars);
    AddUnsupported(message.c_str(), link.c_str());
  }
  // The whole text is already in memory, and deleting the file keeps its records from being
  // reported a second time.
  DeleteFileW(zv::wide(path.GetText()));
  return true;
}

// Take is given every line in file order, since the summaries object is kept across lines and
// decides which become messages; the lines it answers None for are not parsed.
void ZVIGeneratorBaseImpl::ReportDeployLogSummaries(const char16_t* path) {
  DeployLogSummaries summaries;
  for (const std::u16string& line : ansiLines(path)) {
    DeployLogSummaries::Kind kind = summaries.Take(line);
    if (kind == DeployLogSummaries::None)
      continue;
    DeployLogRecord record = ParseDeployLogRecord(line);
    std::u16string message = FormatDeployLogMessage(record);
    std::u16string link = linkText(BuildDeployLogLink(record));
    // ReportError stores its third argument as the message's link when the generator has a Site.
    if (kind == DeployLogSummaries::Error)
      ReportError(GetActiveWindow(), message.c_str(), link.c_str(), MB_ICONERROR);
    else
      ReportWarning(message.c_str(), link.c_str());
  }
}

// The general failure text comes first and is reported even when the log cannot be read, because
// ansiLines then gives no lines. Error lines pass on as they stand, while the two recognised
// causes are replaced by texts of genshared.
void ZVIGeneratorBaseImpl::ReportCompilerLog(const char16_t* path) {
  ZVGenCheckPathField(path);
  ReportErrorText(GenSharedText(TextCompileFailed).substr(0, 127).c_str());
  for (const std::u16string& line : ansiLines(path)) {
    switch (ClassifyCompilerLine(line)) {
      case CompilerLine::Error: ReportErrorText(line.c_str()); break;
      case CompilerLine::MissingWebExtensions: ReportErrorText(GenSharedText(TextNoWebExtensions).c_str()); break;
      case CompilerLine::SigningFailed: ReportErrorText(GenSharedText(TextSigningFailed).c_str()); break;
      case CompilerLine::Other: break;
    }
  }
}

// Blank lines are left out, and the warnings carry no link. Without a Site, ReportWarning drops
// them.
void ZVIGeneratorBaseImpl::ReportFileAsWarnings(const char16_t* path) {
  for (const std::u16string& line : ansiLines(path))
    if (!line.empty())
      ReportWarning(line.c_str(), nullptr);
}
