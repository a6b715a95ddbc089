// The property pages' rules without windows.
#include <gtest/gtest.h>

#include <string>

#include "ProxyBuildRules.h"
#include "ProxyTexts.h"
#include "WizardPageRules.h"

namespace {

// These tests call the free functions behind the wizard's property pages with plain values, many
// of them from tables of input and expected result. They cover the library name, the engine
// buttons, the rows and tips of the selection, cutting text to a buffer, file locations and dialog
// filters, and whether the web service values changed. Rows and tips depend on each other:
// SelectionRows blanks a repeated service, and SelectionRowTip finds it again in the rows above.
TEST(WizardPageRules, LibraryNameCheck) {
  struct Case {
    const char16_t* library;
    int problem;
  };
  const Case cases[] = {
      {u"C:\\lib\\proxies.zvl", 0},       {u"C:\\lib\\PROXIES.ZVL", 0},   {u"", TextNoDeploymentLibrary},
      {u"C:\\lib\\proxies", TextLibraryExtension}, {u"C:\\lib.zvl\\proxies", TextLibraryExtension},
      {u"C:\\lib\\proxies.zvl.bak", TextLibraryExtension},
  };
  // 0 means the name is accepted. The extension counts only at the very end of the path and in
  // either case, so ".zvl" in a folder name or before ".bak" does not help.
  for (const Case& c : cases)
    EXPECT_EQ(DeploymentLibraryProblem(c.library), c.problem) << std::string(c.library, c.library + 3);
}

TEST(WizardPageRules, EngineButtons) {
  // The answer is true when both arguments agree, so of the two buttons involved in a switch only
  // the chosen one resets the selection.
  EXPECT_TRUE(EngineCommandResetsSelection(true, true));    // .NET chosen
  EXPECT_TRUE(EngineCommandResetsSelection(false, false));  // SOAP chosen, or clicked again
  EXPECT_FALSE(EngineCommandResetsSelection(true, false));  // the button that was let go
  EXPECT_FALSE(EngineCommandResetsSelection(false, true));
  EXPECT_TRUE(AssemblyNameEnabled(true));
  EXPECT_FALSE(ConfirmOptionsEnabled(false));
}

TEST(WizardPageRules, SelectionRowsNameEachServiceOnce) {
  ZVGWPGSelectionList selection;
  selection.Add(u"Calc", u"P1", u"P1", false);
  selection.Add(u"Calc", u"P2", u"P2", false);
  selection.Add(u"Calc", u"P3", u"P3", false);
  selection.AddService(u"Point", false);
  selection.Add(u"Quote", u"Q1", u"Q1", true);
  const std::vector<SelectionRow> rows = SelectionRows(selection);
  ASSERT_EQ(rows.size(), 5u);
  // A blank service means the same one as in the row above; an entry for a whole service shows a
  // fixed text in place of a port.
  const std::u16string expected[][2] = {{u"Calc", u"P1"},
                                        {u"", u"P2"},
                                        {u"", u"P3"},
                                        {u"Point", u"Entire Service/Structure"},
                                        {u"Quote", u"Q1"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Service, expected[i][0]);
    EXPECT_EQ(rows[i].Port, expected[i][1]);
  }
  ZVGWPGSelectionList empty;
  EXPECT_TRUE(SelectionRows(empty).empty());
}

TEST(WizardPageRules, RowTipsNameTheServiceInFull) {
  const std::vector<SelectionRow> rows = {{u"Calc", u"P1"},
                                          {u"", u"P2"},
                                          {u"", u"P3"},
                                          {u"Point", u"Entire Service/Structure"},
                                          {u"Quote", u"Q1"}};
  const std::u16string expected[] = {u"Calc: P1", u"Calc: P2", u"Calc: P3", u"Point: Entire Service/Structure",
                                     u"Quote: Q1"};
  // The tip for row 2 has to go back past the blank row 1 to find Calc in row 0.
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(SelectionRowTip(rows, i), expected[i]) << i;
  // An index equal to the row count gives an empty tip instead of reading past the end.
  EXPECT_EQ(SelectionRowTip(rows, rows.size()), u"");
  EXPECT_EQ(SelectionRowTip({}, 0), u"");
  // A list whose first row has no service (not made by the page, but possible) still answers.
  EXPECT_EQ(SelectionRowTip({{u"", u"P"}}, 0), u": P");
}

TEST(WizardPageRules, CopyCutNeverOverruns) {
  struct Case {
    // The capacity includes the terminator: 5 holds "abcd" and its zero, and 6 is the first to
    // hold all of "abcde".
    std::size_t capacity;
    std::u16string expected;
  } cases[] = {{1, u""}, {2, u"a"}, {5, u"abcd"}, {6, u"abcde"}, {40, u"abcde"}};
  for (const Case& c : cases) {
    // Two marker characters beyond the stated capacity reveal a write past the end.
    std::u16string buffer(c.capacity + 2, u'#');
    EXPECT_EQ(CopyCut(u"abcde", buffer.data(), c.capacity), c.expected.size());
    EXPECT_EQ(std::u16string(buffer.c_str()), c.expected);
    EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the buffer";
    EXPECT_EQ(buffer[c.capacity + 1], u'#');
  }
  char16_t untouched = u'#';
  // With capacity 0 there is no room even for a terminator, so the buffer must stay as it was.
  EXPECT_EQ(CopyCut(u"abc", &untouched, 0), 0u);
  EXPECT_EQ(untouched, u'#');
  EXPECT_EQ(CopyCut(u"abc", nullptr, 10), 0u);
  // A tip as long as a large list's row is cut at the buffer the list view offers.
  std::u16string tip(100000, u'x');
  std::u16string offered(1024, u'#');
  EXPECT_EQ(CopyCut(tip, offered.data(), 1024), 1023u);
  EXPECT_EQ(offered[1023], u'\0');
}

TEST(WizardPageRules, BrowseTexts) {
  EXPECT_EQ(WsdlBrowseStart(u"FILE://C:\\svc\\calc.wsdl"), u"C:\\svc\\calc.wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"file://C:\\a.wsdl"), u"C:\\a.wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"https://127.0.0.1/calc?wsdl"), u"https://127.0.0.1/calc?wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"file:"), u"file:");
  EXPECT_EQ(WsdlLocationOf(u"C:\\svc\\calc.wsdl"), u"file://C:\\svc\\calc.wsdl");
  // Commas become zero characters, and the two at the end form the double zero that closes a
  // Windows file dialog filter. The expected string needs its length, 26, because it would
  // otherwise end at the first zero. The space before *.zvl is kept.
  EXPECT_EQ(FileDialogFilter(u"Libraries (*.zvl), *.zvl,,", false),
            std::u16string(u"Libraries (*.zvl)\0 *.zvl\0\0", 26));
  // With true, the semicolon between the two filters becomes a zero as well.
  EXPECT_EQ(FileDialogFilter(u"WSDL files(*.wsdl),*.wsdl;All files(*.*),*.*,,", true),
            std::u16string(u"WSDL files(*.wsdl)\0*.wsdl\0All files(*.*)\0*.*\0\0", 46));
  EXPECT_EQ(AssemblyFileOf(u"C:\\bin\\calc.dll"), u"calc.dll");
  EXPECT_EQ(AssemblyFileOf(u"calc.dll"), u"calc.dll");
}

TEST(WizardPageRules, ApplyLoadsOnlyWhenSomethingChanged) {
  const WebServiceValues copy{u"file://C:\\a.wsdl", 0, u"calc.dll", 1};
  EXPECT_FALSE(WebServiceChanged(copy, copy));
  WebServiceValues page = copy;
  page.Location = u"file://C:\\b.wsdl";
  EXPECT_TRUE(WebServiceChanged(page, copy));
  // Each step starts again from the copy, so exactly one field differs and a field left out of the
  // comparison would be noticed.
  page = copy;
  page.UseDotNet = 1;
  EXPECT_TRUE(WebServiceChanged(page, copy));
  page = copy;
  page.AssemblyFile = u"calc2.dll";
  EXPECT_TRUE(WebServiceChanged(page, copy));
  page = copy;
  page.Firewall = 0;
  EXPECT_TRUE(WebServiceChanged(page, copy));
}

}  // namespace
