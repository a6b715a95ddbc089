// The target's fixed tables.
#include <gtest/gtest.h>

#include <string>

#include "settings/Tables.h"

namespace {

// Building the string stops at the first zero, so for a row that holds several texts this gives
// only the first one: row 23 would give "NextPrev".
std::u16string defaultOf(const SystemConfigSetting& row) { return row.Values; }

TEST(WebFormTables, SystemConfigSettings) {
  int visible = 0;
  for (const SystemConfigSetting& row : SystemConfigSettings)
    visible += row.Visible;
  EXPECT_EQ(56, visible) << "one row is hidden";
  EXPECT_EQ(u"ZVLatticaDynamicEventHook", std::u16string(SystemConfigSettings[48].Key));
  EXPECT_EQ(0, SystemConfigSettings[48].Visible);
  EXPECT_EQ(u"share", defaultOf(SystemConfigSettings[0]));
  EXPECT_EQ(u"", defaultOf(SystemConfigSettings[1]));
  EXPECT_EQ(u"c:\\temp", defaultOf(SystemConfigSettings[2]));
  EXPECT_EQ(288, SystemConfigSettings[56].DescriptionId);

  // The admitted texts of a drop-down row, in order, up to the empty text.
  const char16_t* p = SystemConfigSettings[23].Values;
  std::u16string all;
  // Each text ends with its own zero, and an empty text ends the list. Adding the length and one
  // steps over that zero: "NextPrev" has 8 characters, so the next text starts at p + 9.
  for (; *p; p += std::char_traits<char16_t>::length(p) + 1)
    all += std::u16string(p) + u"|";
  EXPECT_EQ(u"NextPrev|Numeric|QuickGo|NextPrevWithQuickGo|NumericWithQuickGo|", all);
}

TEST(WebFormTables, SystemKeysIgnoreCase) {
  const struct {
    const char16_t* key;
    bool system;
  } cases[] = {{u"zvtempdir", true}, {u"ZVTEMPDIR", true}, {u"ZVLatticaDynamicEventHook", true},
               {u"", false},          {u"ZVTempDi", false}, {u"MySetting", false}};
  // The hidden row's key counts as a system key as well, and "ZVTempDi", one letter short, shows
  // that the whole key has to match.
  for (const auto& c : cases)
    EXPECT_EQ(c.system, IsSystemConfigKey(c.key)) << std::u16string(c.key).size();
}

TEST(WebFormTables, Permissions) {
  int on = 0;
  for (const WebPermission& p : WebPermissionTable)
    on += p.OnByDefault;
  EXPECT_EQ(12, on);
  EXPECT_EQ(u"WebPermission", std::u16string(WebPermissionTable[14].Name));
  EXPECT_NE(std::u16string::npos, std::u16string(WebPermissionTable[14].PermissionXml).find(u"$OriginHost$"));
}

}  // namespace
