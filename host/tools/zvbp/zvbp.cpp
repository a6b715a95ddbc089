// Stand-in for the publisher: `zvbp "<settings file>"  "<log file>"`.
//
// The settings file is the publish form of the project's settings XML, UTF-16 little-endian
// after a byte-order mark. The publisher reads the publish location and version from it; for a
// folder location (PublishLocationMode 2) it writes "<ExeFileName>.application" there, and the
// publish page when GeneratePublishPage is true. Its log file gets one line per step; a failure
// (on demand, see ToolKit.h, or a settings file it cannot read) writes "Error: ..." lines to the
// log and exits with the code (2 for an unreadable settings file, 3 for a folder it cannot write).
// ZV_TOOL_SLOW_ZVBP makes it wait until it is ended, as a publisher waiting for a server does.
#include <windows.h>

#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

std::string fromUtf16(const std::string& bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
    return {};
  std::wstring text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return zvtool::Utf8(text);
}

// The text of the first element <name> at or after `from`; empty when there is none.
std::string element(const std::string& xml, const std::string& name, size_t from = 0) {
  const std::string open = "<" + name + ">";
  size_t start = xml.find(open, from);
  if (start == std::string::npos)
    return {};
  start += open.size();
  size_t end = xml.find("</" + name + ">", start);
  return end == std::string::npos ? std::string() : xml.substr(start, end - start);
}

std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::char_traits<char>::length(entity), character);
  return text;
}

void writeLog(const std::wstring& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  zvtool::WriteFileBytes(path, text);
}

}  // namespace

int wmain() {
  const std::vector<std::wstring> arguments = zvtool::Arguments();
  const std::wstring logPath = arguments.size() >= 2 ? arguments[1] : L"";
  if (const int fail = zvtool::ToolStart(L"zvbp")) {
    writeLog(logPath, {"Publishing started.", "Error: the publication could not be uploaded.",
                       "Error: publishing failed with code " + std::to_string(fail) + "."});
    return fail;
  }
  std::string bytes;
  const std::string xml = arguments.empty() || !zvtool::ReadFileBytes(arguments[0], bytes) ? "" : fromUtf16(bytes);
  if (xml.find("<PublishProperty") == std::string::npos) {
    writeLog(logPath, {"Error: the settings file cannot be read."});
    return 2;
  }
  const size_t versionAt = xml.find("<PublishVersion>");
  const std::string version = element(xml, "Major", versionAt) + "." + element(xml, "Minor", versionAt) + "." +
                              element(xml, "Build", versionAt) + "." + element(xml, "Revision", versionAt);
  std::vector<std::string> log{"Publishing started.", "Publish version: " + version};
  if (element(xml, "PublishLocationMode") == "2") {
    const std::wstring folder = zvtool::Wide(unescaped(element(xml, "PublishFilePath")));
    const std::string exe = unescaped(element(xml, "ExeFileName"));
    bool ok = !folder.empty() && (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ok = ok && zvtool::WriteFileBytes(folder + L"\\" + zvtool::Wide(exe) + L".application",
                                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<deployment version=\"" + version +
                                          "\" />\r\n");
    if (ok && element(xml, "GeneratePublishPage") == "true")
      ok = zvtool::WriteFileBytes(folder + L"\\" + zvtool::Wide(unescaped(element(xml, "PublishPageName"))),
                                  "<html><body>" + exe + " " + version + "</body></html>\r\n");
    if (!ok) {
      log.push_back("Error: the publish folder cannot be written.");
      writeLog(logPath, log);
      return 3;
    }
  }
  log.push_back("Publishing finished.");
  writeLog(logPath, log);
  zvtool::PrintLine("zvbp: published " + version);
  return 0;
}
