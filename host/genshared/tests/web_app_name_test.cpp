// The web application name rule both the export and the deliverables' batch writers use.
#include <gtest/gtest.h>

#include "WebAppName.h"

namespace {

struct NameCase {
  const char16_t* Name;
  bool Acceptable;
};

// One instance runs per NameCase, so a failing name is reported by itself and does not stop the
// others.
class WebAppName : public ::testing::TestWithParam<NameCase> {};

TEST_P(WebAppName, FollowsTheRule) { EXPECT_EQ(IsAcceptableWebAppName(GetParam().Name), GetParam().Acceptable); }

// Accepted names show ASCII letters, digits, underscore and hyphen, with a lone digit being
// enough. Refused ones include characters that cmd.exe treats specially, such as & % ^ and !, as
// well as blanks, dots, path separators, quotes and a letter outside ASCII.
INSTANTIATE_TEST_SUITE_P(Cases, WebAppName,
                         ::testing::Values(NameCase{u"shop", true}, NameCase{u"Shop_1-a", true}, NameCase{u"0", true},
                                           NameCase{u"", false}, NameCase{u"my shop", false}, NameCase{u"shop&x", false},
                                           NameCase{u"shop%PATH%", false}, NameCase{u"a^b", false}, NameCase{u"a!b", false},
                                           NameCase{u"(a)", false}, NameCase{u"sh\u00f6p", false}, NameCase{u"a.b", false},
                                           NameCase{u"a\\b", false}, NameCase{u"a/b", false}, NameCase{u"a\"b", false}));

}  // namespace
