// The desktop target's entry of the project property stream.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "settings/PropertyEntry.h"

namespace {

TEST(WinFrmPropertyEntry, FramesKeyLengthLineEndAndText) {
  EXPECT_EQ("PublishProperty:5\r\n<a/>x", Narrow(FramePropertyEntry(u"<a/>x")));
  EXPECT_EQ("PublishProperty:0\r\n", Narrow(FramePropertyEntry(u"")));
}

TEST(WinFrmPropertyEntry, ReadsTheCountedText) {
  struct Case {
    const char* stream;
    bool accepted;
    const char* xml;
  } cases[] = {
      {"PublishProperty:4\r\n<a/>", true, "<a/>"},
      {"PublishProperty:2\r\n<a/>", true, "<a"},
      {"PublishProperty:4\r\n<a/>trailing", true, "<a/>"},
      {"PublishPropertyX4\r\n<a/>", true, "<a/>"},  // the separator is not examined
      {"PublishProperty=4\r\n<a/>", true, "<a/>"},
      {"PublishProperty:0\r\n", true, ""},
      {"PublishProperty:04\r\n<a/>", true, "<a/>"},
      {"publishproperty:4\r\n<a/>", false, ""},  // the key is compared with its case
      {"PublishProperty:4<a/>", false, ""},      // no line end
      {"PublishProperty:5\r\n<a/>", false, ""},  // the length runs past the data
      {"PublishProperty:99999999999999999999999\r\n<a/>", false, ""},
      {"PublishProperty:\r\n<a/>", false, ""},   // no length
      {"PublishProper", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::u16string stream = Wide(c.stream);
    std::optional<std::u16string_view> xml = PropertyEntryXml(stream);
    EXPECT_EQ(c.accepted, xml.has_value()) << c.stream;
    if (xml) {
      EXPECT_EQ(c.xml, Narrow(*xml)) << c.stream;
    }
  }
}

}  // namespace
