// The property pages' rules without windows.
#include <gtest/gtest.h>

#include <string>

#include "ProxyBuildRules.h"
#include "ProxyTexts.h"
#include "WizardPageRules.h"

namespace {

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
  for (const Case& c : cases)
    EXPECT_EQ(DeploymentLibraryProblem(c.library), c.problem) << std::string(c.library, c.library + 3);
}

TEST(WizardPageRules, EngineButtons) {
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

TEST(WizardPageRules, BrowseTexts) {
  EXPECT_EQ(WsdlBrowseStart(u"FILE://C:\\svc\\calc.wsdl"), u"C:\\svc\\calc.wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"file://C:\\a.wsdl"), u"C:\\a.wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"https://127.0.0.1/calc?wsdl"), u"https://127.0.0.1/calc?wsdl");
  EXPECT_EQ(WsdlBrowseStart(u"file:"), u"file:");
  EXPECT_EQ(WsdlLocationOf(u"C:\\svc\\calc.wsdl"), u"file://C:\\svc\\calc.wsdl");
  EXPECT_EQ(FileDialogFilter(u"Libraries (*.zvl), *.zvl,,", false),
            std::u16string(u"Libraries (*.zvl)\0 *.zvl\0\0", 26));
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
