// The status report's text.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "settings/WinFrmProjectSettings.h"
#include "record/StatusReport.h"

namespace {

// The line of 57 dashes under each section heading; its length also enters the last check on the
// report's end.
const std::string kRule(57, '-');

TEST(WinFrmStatusReport, WithoutSmartClientEndsAfterTheWin32Libraries) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  // One list of each kind is filled and the others stay empty, so the expected text shows both
  // forms: a name on its own line, or just the blank lines after the rule.
  s.ResourceFiles = {{u"a.txt", 0, 0}};
  s.ZVLibraryFiles = {u"C:\\p\\shop\\shop.zvl"};
  // The whole report is compared, so blank lines and the double spaces after colons count too. The
  // values are the defaults that follow from the target name and folder, and smart client
  // publishing is off by default, which ends the report after the Win32 list.
  std::string expected = ".NET Windows Forms Application Generator Status\r\n"
                         "\r\n\r\nApplication General Information\r\n" + kRule + "\r\n"
                         "Application Name :  shop\r\n"
                         "Executable File Name :  shop.exe\r\n"
                         "Deployment Output Path :  C:\\p\\shop\\shop_WinformOutput\r\n"
                         "Product Version :  1.0.0.1\r\n"
                         "Product Version (string) :  1.0.0.1\r\n"
                         "File Version (string) :  1.0.0.1\r\n"
                         "Publish as SmartClient Application :  No\r\n"
                         "\r\n\r\nApplication Resource Files List\r\n" + kRule + "\r\n"
                         "a.txt\r\n"
                         "\r\n\r\n\r\nReferenced .NET Assembly Files List\r\n" + kRule + "\r\n"
                         "\r\n\r\n\r\nZolvar Library Files List\r\n" + kRule + "\r\n"
                         "C:\\p\\shop\\shop.zvl\r\n"
                         "\r\n\r\n\r\nWin32 Dynamic Library Files List\r\n" + kRule + "\r\n"
                         "\r\n";
  EXPECT_EQ(expected, Narrow(StatusReportText(s, env)));
}

TEST(WinFrmStatusReport, PublishSectionsNameTheirModes) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  // Turns on the publish sections, which the report otherwise leaves out.
  s.EnableSmartClient = 1;
  // The level is matched without regard to case, and values that are not known fall back: manifest
  // 9 reads as no manifest and level "other" as As Invoker. Install mode 1 shows the install file
  // path, which is empty here, so its line ends right after the label.
  struct Case {
    std::int32_t install, update, manifest;
    const char16_t* level;
    const char* lines[4];
  } cases[] = {
      {2, 5, 1, u"HIGHESTAVAILABLE",
       {"Install From :  CD-ROM or DVD-ROM", "Update Mode :  Check for updates after application starts.",
        "Generate Manifest Option: :  Embedded manifest", "Execution Level :  Highest Available"}},
      {0, 0, 2, u"requireAdministrator",
       {"Install From :  http://localhost/shop", "Update Mode :  Never check for updates.",
        "Generate Manifest Option: :  External manifest", "Execution Level :  Require Administrator"}},
      {1, 1, 9, u"other",
       {"Install From :  \r\n", "Update Mode :  Check for updates before application starts.",
        "Generate Manifest Option: :  No manifest", "Execution Level :  As Invoker"}},
  };
  // The same settings serve all cases, which works because each case sets all four values again.
  for (const Case& c : cases) {
    s.InstallLocationMode = c.install;
    s.UpdateMode = c.update;
    s.CreateManifest = c.manifest;
    s.ExecutionLevel = c.level;
    std::string text = Narrow(StatusReportText(s, env));
    // Each line is searched for anywhere in the report, so this checks the wording of the modes
    // and not their position.
    for (const char* line : c.lines)
      EXPECT_NE(std::string::npos, text.find(line)) << line;
  }
  // Uses the settings as the last case left them; the headings checked here do not depend on the
  // modes.
  std::string text = Narrow(StatusReportText(s, env));
  EXPECT_NE(std::string::npos, text.find("\r\n\r\n\r\nApplication Publish Setting\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\n\r\nApplication Prerequsite Setting\r\n" + kRule + "\r\n"));
  // The last rule must start 59 characters before the end, that is 57 dashes and one line break,
  // so nothing can follow it.
  EXPECT_EQ(text.size() - (kRule.size() + 2), text.rfind(kRule)) << "no prerequisites: the report ends with the rule";
}

}  // namespace
