// The Security page's permission table against a table of named permission sets, as the crypto
// wrapper would answer them.
#include <gtest/gtest.h>

#include <map>

#include "pages/PermissionTable.h"

namespace {

// Checks how stored permissions become table rows and go back to storage, with a small in-memory
// lookup for the permission texts. The name list given to the loader fixes the number and order of
// rows, so the tests address them by index: 0 FileIO, 1 UI, 2 Web, 3 Registry. Merging, resetting
// and ticking change the same row vector in place, so the order of calls within a test matters.
const std::vector<std::u16string> kEverything{u"FileIO", u"UI", u"Web", u"Registry"};
const std::vector<std::u16string> kInternet{u"UI", u"Web"};

// The sets' XML texts; "Registry" has none anywhere.
std::optional<std::u16string> xmlOf(const std::u16string& set, const std::u16string& name) {
  // The key joins set and permission with a slash, so UI has one text under Everything and another
  // under Internet, and a test can tell which set a row was filled from.
  static const std::map<std::u16string, std::u16string> texts{
      {u"Everything/FileIO", u"<IPermission class=\"FileIO\" Unrestricted=\"true\"/>"},
      {u"Everything/UI", u"<IPermission class=\"UI\" Unrestricted=\"true\"/>"},
      {u"Everything/Web", u"<IPermission class=\"Web\" Unrestricted=\"true\"/>"},
      {u"Internet/UI", u"<IPermission class=\"UI\" Window=\"SafeTopLevelWindows\"/>"},
      {u"Internet/Web", u"<IPermission class=\"Web\" Connect=\"site\"/>"},
  };
  auto found = texts.find(set + u"/" + name);
  if (found == texts.end())
    return std::nullopt;
  return found->second;
}

std::vector<bool> ticks(const std::vector<WinFrmPermissionRow>& rows) {
  std::vector<bool> out;
  for (const WinFrmPermissionRow& r : rows)
    out.push_back(r.Ticked);
  return out;
}

TEST(WinFrmPermissionTable, LoadShowsStoredTextsAndDropsUnknownNames) {
  std::vector<WinFrmPermission> stored{{u"UI", u"<a/>"}, {u"UI", u"<second/>"}, {u"Printing", u"<p/>"}};
  std::vector<WinFrmPermissionRow> rows = LoadPermissionTable(kEverything, stored);
  ASSERT_EQ(4u, rows.size());
  // UI is the second name of kEverything, so only index 1 is ticked, although two stored entries
  // carry that name.
  EXPECT_EQ((std::vector<bool>{false, true, false, false}), ticks(rows));
  EXPECT_EQ(u"<a/>", rows[1].Xml) << "the first stored entry of the name";
  std::vector<WinFrmPermission> back = StoredPermissions(rows);
  ASSERT_EQ(1u, back.size()) << "a name outside the set is dropped";
  EXPECT_EQ(u"UI", back[0].PermissionName);
}

TEST(WinFrmPermissionTable, InternetMergesAndResetReplaces) {
  std::vector<WinFrmPermissionRow> rows = LoadPermissionTable(kEverything, {{u"FileIO", u"<f/>"}});
  // Merging keeps FileIO, which the Internet set lacks, along with its own stored text.
  MergePermissions(rows, 2, kInternet, xmlOf);
  EXPECT_EQ((std::vector<bool>{true, true, true, false}), ticks(rows)) << "added, nothing removed";
  EXPECT_EQ(u"<f/>", rows[0].Xml);

  // The same set now unticks FileIO, because a reset drops what the set does not name.
  ResetPermissions(rows, 2, kInternet, xmlOf);
  EXPECT_EQ((std::vector<bool>{false, true, true, false}), ticks(rows)) << "exactly the internet set";
  EXPECT_EQ(u"<IPermission class=\"Web\" Connect=\"site\"/>", rows[2].Xml);

  // Level 3 clears the rows even though a full name list is passed, so the level decides here and
  // not the list.
  ResetPermissions(rows, 3, kEverything, xmlOf);
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), ticks(rows)) << "custom reset clears all";
  EXPECT_TRUE(StoredPermissions(rows).empty());
}

TEST(WinFrmPermissionTable, TickingFetchesTheEverythingText) {
  std::vector<WinFrmPermissionRow> rows = LoadPermissionTable(kEverything, {});
  TickPermission(rows[0], true, xmlOf);
  EXPECT_EQ(u"<IPermission class=\"FileIO\" Unrestricted=\"true\"/>", rows[0].Xml);
  // xmlOf has no Registry text, so the row is ticked with an empty Xml and StoredPermissions
  // leaves it out, which makes the count below 1 and not 2.
  TickPermission(rows[3], true, xmlOf);
  EXPECT_TRUE(rows[3].Ticked);
  EXPECT_TRUE(rows[3].Xml.empty()) << "no text: ticked but not stored";
  EXPECT_EQ(1u, StoredPermissions(rows).size());
  TickPermission(rows[0], false, xmlOf);
  EXPECT_TRUE(StoredPermissions(rows).empty());
}

TEST(WinFrmPermissionTable, SetNamesAndRefusalTexts) {
  // Levels outside 0 to 3, here 9 and -1, fall back to FullTrust.
  const std::pair<int, const char16_t*> sets[] = {{0, u"FullTrust"}, {1, u"LocalIntranet"}, {2, u"Internet"},
                                                   {3, u"Everything"}, {9, u"FullTrust"}, {-1, u"FullTrust"}};
  for (const auto& [level, name] : sets)
    EXPECT_EQ(std::u16string(name), PermissionSetName(level)) << level;
  EXPECT_EQ(std::u16string(u"Invalid XML syntax."), PermissionRefusalText(11));
  EXPECT_EQ(std::u16string(u"Invalid \"version\" value. It can only be set to \"1\"."), PermissionRefusalText(16));
  EXPECT_EQ(std::u16string(u"Unknown error : %s"), PermissionRefusalText(99));
}

}  // namespace
