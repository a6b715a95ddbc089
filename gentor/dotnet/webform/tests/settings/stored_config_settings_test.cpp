// The stored web.config settings merged into a project's settings: values replaced by key in
// any case, new keys added after, the system's own and hidden keys skipped, texts kept whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/StoredConfigSettings.h"
#include "settings/Tables.h"

namespace {

TEST(StoredConfigSettings, MergesByKey) {
  std::vector<WebConfigSetting> settings = {{u"ZVTempDir", u"c:\\temp"}, {u"mine", u"1"}};
  const std::u16string longValue(100000, u'x');
  const std::u16string text = u"WebConfigSettings:5\r\nZVTEMPDIR:D:\\t\u00e9mp\r\nZVCurrentDir:C:\\x\r\nnew:a:b\r\n"
                              u"zvwebcontrolsource:y\r\nbig:" +
                              longValue + u"\r\nafter:1\r\n";
  PropertyReader reader(text);
  ASSERT_TRUE(ReadStoredConfigSettings(reader, settings));
  const std::vector<WebConfigSetting> expected = {
      {u"ZVTempDir", u"D:\\t\u00e9mp"}, {u"mine", u"1"}, {u"new", u"a:b"}, {u"big", longValue}};
  EXPECT_EQ(expected, settings);
  std::u16string rest;
  EXPECT_TRUE(reader.Line(rest));
  EXPECT_EQ(u"after:1", rest) << "the reader stops after the counted pairs";
}

TEST(StoredConfigSettings, BrokenStoresMergeWhatWasRead) {
  struct Case {
    const char16_t* text;
    bool ok;
    size_t count;
  } const cases[] = {
      {u"WebConfigSettings:2\r\na:1\r\n", false, 2},        // one pair short
      {u"WebConfigSettings:1\r\nno colon\r\n", false, 1},   // a line without a pair
      {u"Other:1\r\na:1\r\n", false, 1},                    // no count
      {u"WebConfigSettings:-3\r\n", true, 1},               // a negative count reads as none
  };
  for (const Case& c : cases) {
    std::vector<WebConfigSetting> settings = {{u"mine", u"1"}};
    PropertyReader reader(c.text);
    EXPECT_EQ(c.ok, ReadStoredConfigSettings(reader, settings)) << std::u16string(c.text).size();
    EXPECT_EQ(c.count, settings.size());
  }
  // A hidden system setting is never taken from a store.
  for (const SystemConfigSetting& row : SystemConfigSettings)
    if (!row.Visible) {
      std::vector<WebConfigSetting> settings;
      const std::u16string text = u"WebConfigSettings:1\r\n" + std::u16string(row.Key) + u":v\r\n";
      PropertyReader reader(text);
      EXPECT_TRUE(ReadStoredConfigSettings(reader, settings));
      EXPECT_TRUE(settings.empty());
    }
}

}  // namespace
