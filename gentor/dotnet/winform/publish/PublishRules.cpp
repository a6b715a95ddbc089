/*
 * Decides on names, folders, versions and log lines from the values passed in alone; only
 * AdvancePublishVersion changes the settings it is given.
 */
#include "PublishRules.h"

#include "LogRecords.h"
#include "TextCompare.h"

std::u16string PublisherArguments(const std::u16string& settingsFile, const std::u16string& logFile) {
  return u" \"" + settingsFile + u"\"  \"" + logFile + u"\"";
}

bool IsPublishPageName(const std::u16string& name) noexcept {
  auto endsWith = [&](std::u16string_view suffix) {
    // The strict comparison refuses a bare ".htm": 4 characters are not more than 4.
    return name.size() > suffix.size() &&
           EqualIgnoringCase(std::u16string_view(name).substr(name.size() - suffix.size()), suffix);
  };
  return endsWith(u".htm") || endsWith(u".html");
}

bool PublishFolderInsideOutput(const std::u16string& publishFolder, const std::u16string& outputFolder) noexcept {
  auto trimmed = [](std::u16string_view path) {
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/'))
      path.remove_suffix(1);
    return path;
  };
  std::u16string_view publish = trimmed(publishFolder);
  std::u16string_view output = trimmed(outputFolder);
  if (output.empty() || publish.size() < output.size() || !EqualIgnoringCase(publish.substr(0, output.size()), output))
    return false;
  // A common prefix is not enough, the next character must be a separator. With output "C:\out",
  // "C:\out\web" has a backslash at index 6 and lies inside, while "C:\output" has 'p' there and
  // does not.
  return publish.size() == output.size() || publish[output.size()] == u'\\' || publish[output.size()] == u'/';
}

bool AdvancePublishVersion(WinFrmProjectSettings& s) noexcept {
  bool changed = s.LastPublishedVersion != s.PublishVersion;
  // Copied before the increment: publishing revision 4 records 4 as the last and leaves 5 as the
  // next.
  s.LastPublishedVersion = s.PublishVersion;
  if (s.PublishVersionAutoIncrement) {
    ++s.PublishVersion.Revision;
    changed = true;
  }
  return changed;
}

std::vector<std::u16string> PublisherLogErrors(std::u16string_view log) {
  std::vector<std::u16string> errors;
  for (std::u16string& line : TextFileLines(log))
    if (line.size() > 1)
      errors.push_back(std::move(line));
  return errors;
}
