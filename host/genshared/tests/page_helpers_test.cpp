// The helpers genshared gives the property pages: path lists in a real list view (no entry
// twice, whatever the letter case), the last chooser folder, and the registry file box's texts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>

#include "gensharedControl.h"
#include "host/ZVGBaseProperties.h"
#include "host/genshared.h"

namespace {

// Reads column 0 of one row. wchar_t is 16 bits wide on Windows, so the buffer can be read as
// char16_t; text beyond 259 characters would be cut.
std::u16string itemText(HWND list, int item) {
  wchar_t text[260] = {};
  ListView_GetItemText(list, item, 0, text, 260);
  return reinterpret_cast<const char16_t*>(text);
}

TEST(PageHelpers, PathListsKeepOneEntryPerPath) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // A top-level list without WS_VISIBLE, so nothing appears on screen while the messages still
  // work as on a real page.
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", LVS_REPORT, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, list);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 150;
  ListView_InsertColumn(list, 0, &column);
  struct Case {
    const char16_t* Path;
    std::int32_t Added;
  };
  // The second path differs from the first only in letter case and must answer 0, as must the
  // empty one, so four calls leave two rows.
  const Case cases[] = {{u"c:\\site\\a.gif", 1}, {u"C:\\SITE\\A.GIF", 0}, {u"c:\\site\\img\\", 1}, {u"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.Added, PropBasePage::AddOneFileToListView(c.Path, list, 1)) << std::string(c.Path, c.Path + 3);
  ASSERT_EQ(2, ListView_GetItemCount(list));
  EXPECT_EQ(u"c:\\site\\img\\", itemText(list, 1));  // in insertion order
  // Selecting by path ignores letter case as well: this spelling has to find row 1, added in lower
  // case.
  PropBasePage::SetItemSelected(list, u"C:\\Site\\Img\\");
  EXPECT_EQ(1, ListView_GetNextItem(list, -1, LVNI_SELECTED));
  // Deleting acts on the selection just made, so row 1 goes and a.gif stays as row 0 for the next
  // step.
  PropBasePage::DeleteListViewSelectedItem(list);
  ASSERT_EQ(1, ListView_GetItemCount(list));
  PropBasePage::SetItemSelected(list, u"c:\\site\\a.gif");
  PropBasePage::UnSelectAllItems(list);
  // The first -1 starts the search before row 0; the -1 expected back means that no row is
  // selected.
  EXPECT_EQ(-1, ListView_GetNextItem(list, -1, LVNI_SELECTED));
  DestroyWindow(list);
}

TEST(PageHelpers, FoldersAndTheLastChooserFolder) {
  // The two paths differ in their ending: with the closing backslash the answer is 1, with a file
  // name it is 0.
  EXPECT_EQ(1, PropBasePage::ResourceItemIsFolder(u"c:\\no\\such\\folder\\"));
  EXPECT_EQ(0, PropBasePage::ResourceItemIsFolder(u"c:\\no\\such\\file.txt"));
  PropBasePage::SetLastFileOpenPath(u"c:\\projects\\shop");
  EXPECT_EQ(u"c:\\projects\\shop", std::u16string(PropBasePage::GetLastFileOpenPath()));
  // The folder set here is state outside the test, so it is set back to null at the end and later
  // tests do not find c:\sdk\.
  ZVStubSetDotNetFolder(u"c:\\sdk\\");
  char16_t folder[ZV_PATH_CHARS] = {};
  ZVGenGetDotNetFolder(folder);
  EXPECT_EQ(u"c:\\sdk\\", std::u16string(folder));
  ZVStubSetDotNetFolder(nullptr);
}

TEST(PageHelpers, RegistryFileTexts) {
  char16_t shown[ZV_PATH_CHARS] = {};
  // A file below the project folder is shown without that folder's 8 characters, c:\site\; the one
  // on d: below lies outside it and is shown whole.
  ZVGenAddResourceFile(u"c:\\site\\", u"c:\\site\\conf\\Registry.xml", shown);
  EXPECT_EQ(u"conf\\Registry.xml", std::u16string(shown));
  ZVGenAddResourceFile(u"c:\\site\\", u"d:\\other\\Registry.xml", shown);
  EXPECT_EQ(u"d:\\other\\Registry.xml", std::u16string(shown));
  // The path with a drive answers 1, the relative one 0.
  EXPECT_EQ(1, ZVGenRefreshResourceList(u"d:\\other\\Registry.xml"));
  EXPECT_EQ(0, ZVGenRefreshResourceList(u"conf\\Registry.xml"));
}

// A path keeps its own separators (a stored form relative to the project's folder must stay one);
// only the blanks around it go.
TEST(PageHelpers, NormalizedPathsKeepTheirSeparators) {
  // Each pair is the text given and the text expected in the same buffer. In the third, two
  // leading blanks and one trailing blank go, while the double backslash in front and the single
  // one at the end stay.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"shop_WinformOutput", u"shop_WinformOutput"},
      {u"C:\\p\\shop\\shop_WinformOutput", u"C:\\p\\shop\\shop_WinformOutput"},
      {u"  \\\\host\\share\\ ", u"\\\\host\\share\\"},
      {u"/pub/shop/", u"/pub/shop/"},
      {u"   ", u""},
      {u"", u""},
  };
  for (const auto& [given, normalized] : cases) {
    char16_t text[ZV_PATH_CHARS] = {};
    // The copy writes no terminator; the zero-filled buffer supplies it.
    std::char_traits<char16_t>::copy(text, given, std::char_traits<char16_t>::length(given));
    ZVGenNormalizePath(text);
    EXPECT_EQ(std::u16string(normalized), std::u16string(text));
  }
  // A null text has to be tolerated; the call passes by returning at all.
  ZVGenNormalizePath(nullptr);
}

TEST(PageHelpers, FilterStringsEndTwice) {
  // Filled with a letter first, so the two zeros checked below can only have been written by the
  // call.
  char16_t buffer[8];
  for (char16_t& c : buffer)
    c = u'x';
  // A missing string leaves an empty filter, ended twice.
  EXPECT_EQ(0, PropBasePage::LoadFileFilterString(GetModuleHandleW(nullptr), 65000, buffer, 8));
  EXPECT_EQ(0, buffer[0]);
  EXPECT_EQ(0, buffer[1]);
}

}  // namespace
