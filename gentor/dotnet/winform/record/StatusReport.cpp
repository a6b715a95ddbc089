/*
 * Builds the status report by appending to one growing string through the small Report class. The
 * general part and the file lists are written for each project; the publish, install, update,
 * notification, manifest and prerequisite sections follow only when EnableSmartClient is set.
 * Number codes and level names are turned into readable text by the helper functions first.
 */
#include "StatusReport.h"

#include <vector>

#include "TextCompare.h"
#include "settings/WinFrmEnvironment.h"
#include "settings/WinFrmProjectSettings.h"
#include "Strings.h"

namespace {

constexpr std::u16string_view kNewLine = u"\r\n";

class Report {
public:
  // The text before a section already ends with a line end, so emptyLines is the number of blank
  // lines seen above the title: 2 adds two CR LF pairs and gives two blank lines.
  void Section(std::u16string_view title, int emptyLines) {
    for (int i = 0; i < emptyLines; ++i)
      text_ += kNewLine;
    text_ += title;
    text_ += kNewLine;
    text_.append(57, u'-');
    text_ += kNewLine;
  }
  void Line(std::u16string_view label, std::u16string_view value) {
    text_ += label;
    text_ += u" :  ";
    text_ += value;
    text_ += kNewLine;
  }
  void YesNo(std::u16string_view label, bool value) { Line(label, value ? u"Yes" : u"No"); }
  void Entry(std::u16string_view entry) {
    text_ += entry;
    text_ += kNewLine;
  }
  // Adds no line end; the caller supplies it.
  void Raw(std::u16string_view text) { text_ += text; }
  // Moves the text out, so the report is finished after this call and must not be extended.
  std::u16string Take() { return std::move(text_); }

private:
  std::u16string text_;
};

std::u16string manifestText(std::int32_t mode) {
  switch (mode) {
    // The empty u literal in front joins with the macro's literal and makes the result UTF-16.
    case 1: return u"" WINFRM_TEXT_EMBEDDED_MANIFEST;
    case 2: return u"" WINFRM_TEXT_EXTERNAL_MANIFEST;
    default: return u"" WINFRM_TEXT_NO_MANIFEST;
  }
}

// Compares without regard to case. An empty or unknown level falls through to the as-invoker text,
// so the report shows a level in each case.
std::u16string executionLevelText(const std::u16string& level) {
  if (EqualIgnoringCase(level, u"" WINFRM_TEXT_LEVEL_HIGHEST_AVAILABLE))
    return u"" WINFRM_TEXT_HIGHEST_AVAILABLE;
  if (EqualIgnoringCase(level, u"" WINFRM_TEXT_LEVEL_REQUIRE_ADMINISTRATOR))
    return u"" WINFRM_TEXT_REQUIRE_ADMINISTRATOR;
  return u"" WINFRM_TEXT_AS_INVOKER;
}

// Values other than 0 and 1 read as the check after the start.
std::u16string updateModeText(std::int32_t mode) {
  switch (mode) {
    case 0: return u"Never check for updates.";
    case 1: return u"Check for updates before application starts.";
    default: return u"Check for updates after application starts.";
  }
}

}  // namespace

std::u16string StatusReportText(const WinFrmProjectSettings& s, const WinFrmEnvironment& environment) {
  Report r;
  r.Raw(u"" WINFRM_TEXT_STATUS_HEADING);
  r.Raw(kNewLine);
  r.Section(u"Application General Information", 2);
  r.Line(u"Application Name", s.ProductName);
  r.Line(u"Executable File Name", s.ExeFileName);
  r.Line(u"Deployment Output Path", s.OutputPath);
  r.Line(u"Product Version", FormatVersion(s.ProductVersion));
  r.Line(u"Product Version (string)", s.ProductVersionString);
  r.Line(u"File Version (string)", s.FileVersionString);
  r.YesNo(u"Publish as SmartClient Application", s.EnableSmartClient != 0);

  r.Section(u"Application Resource Files List", 2);
  for (const WinFrmResourceFile& file : s.ResourceFiles)
    r.Entry(file.FileName);
  // Pointers keep the lists from being copied into the table; they stay valid because the settings
  // outlive this call.
  const std::pair<std::u16string_view, const std::vector<std::u16string>*> lists[] = {
      {u"Referenced .NET Assembly Files List", &s.ReferenceAssemblyFiles},
      {u"Zolvar Library Files List", &s.ZVLibraryFiles},
      {u"Win32 Dynamic Library Files List", &s.Win32LibraryFiles}};
  for (const auto& [title, list] : lists) {
    r.Section(title, 3);
    for (const std::u16string& entry : *list)
      r.Entry(entry);
  }
  // Without SmartClient publishing the remaining settings have no effect to report, so the text
  // ends here with one blank line.
  if (!s.EnableSmartClient) {
    r.Raw(kNewLine);
    return r.Take();
  }

  r.Section(u"Application Publish Setting", 3);
  r.Line(u"Publish Destination", s.GetPublishLocation(environment));
  r.YesNo(u"Auto Increment Version With Each Publish", s.PublishVersionAutoIncrement != 0);
  r.YesNo(u"Generate Publish Page", s.GeneratePublishPage != 0);
  r.Line(u"Publish Page Name", s.PublishPageName);

  r.Section(u"Application Install Setting", 2);
  // A mode that is neither the web site nor the file path is shown as disc installation.
  r.Line(u"Install From", s.InstallLocationMode == WinFrmInstallWebSite    ? s.InstallWebSite
                          : s.InstallLocationMode == WinFrmInstallFilePath ? s.InstallFilePath
                                                                           : u"CD-ROM or DVD-ROM");

  r.Section(u"Application Update Setting", 2);
  r.YesNo(u"Online Only", s.IsOnlineOnly != 0);
  r.Line(u"Update Mode", updateModeText(s.UpdateMode));
  r.Line(u"Update From", s.GetUpdateLink());

  r.Section(u"Application Notification Setting", 2);
  r.YesNo(u"Show Update Notify Icon", s.ShowIcon != 0);
  r.Line(u"Notify Icon File Name", s.IconFileName);
  r.Line(u"Notify Window Background Image File Name", s.BackgroundFileName);
  r.Line(u"Notify Window Title", s.WindowTitle);

  r.Section(u"Application Security Manifest Settings", 2);
  r.Line(u"Generate Manifest Option:", manifestText(s.CreateManifest));
  r.Line(u"Execution Level", executionLevelText(s.ExecutionLevel));
  r.YesNo(u"Allow UI Access", s.UIAccess != 0);

  r.Section(u"Application Prerequsite Setting", 2);
  for (const WinFrmPrerequisite& item : s.Prerequisites)
    r.Entry(item.Description);
  return r.Take();
}
