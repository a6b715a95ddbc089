// The configuration value dialog's key checks and the page's lists.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ConfigKeyCheck.h"

namespace {

const std::vector<ConfigPair> Settings{
    {u"ZVCurrentDir", u"c:\\app"}, {u"MyKey", u"1"}, {u"Other", u"2"}, {u"mykey", u"3"}, {u"ZVLatticaPageNavigatorType", u"NextPrev"}};

TEST(ConfigKeyCheck, Refusals) {
  struct Case {
    std::u16string_view typed, record;
    bool checked;
    int refusal;
  };
  const Case cases[] = {
      {u"", u"", true, 208},              // adding without a key
      {u"other", u"MyKey", true, 205},     // renaming onto another key, any case
      {u"MYKEY", u"MyKey", true, 0},       // own key in another case
      {u"Fresh", u"", true, 0},
      {u"", u"MyKey", false, 0},           // system keys are not checked
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.refusal, ConfigKeyRefusal(c.typed, c.record, c.checked, Settings));
}

TEST(ConfigKeyCheck, FirstPairCounts) {
  EXPECT_EQ(1, FindConfigPair(Settings, u"MYKEY"));
  EXPECT_EQ(-1, FindConfigPair(Settings, u"none"));
}

TEST(ConfigKeyCheck, ListsHideCurrentDir) {
  const std::vector<ConfigPair> user = ShownConfigPairs(Settings, false);
  ASSERT_EQ(3u, user.size());
  EXPECT_EQ(u"MyKey", user[0].Key);
  for (const ConfigPair& pair : ShownConfigPairs(Settings, true))
    EXPECT_NE(u"ZVCurrentDir", pair.Key);
}

TEST(ConfigKeyCheck, AllowedValues) {
  EXPECT_EQ((std::vector<std::u16string>{u"NextPrev", u"Numeric", u"QuickGo", u"NextPrevWithQuickGo", u"NumericWithQuickGo"}),
            ConfigAllowedValues(u"zvlatticapagenavigatortype"));
  EXPECT_TRUE(ConfigAllowedValues(u"MyKey").empty());
}

}  // namespace
