/*
 * Checks the text of GatewayStatusReport, first with nothing set and then with values that would
 * show formatting or a length limit at work.
 */
#include <gtest/gtest.h>

#include "GatewayReport.h"

namespace {

constexpr char16_t kFresh[] =
    u"Web.ZV Generator Project Status\r\r\n\r\r\nUser object:  \r\r\n\r\r\nFunction:  \r\r\n\r\r\nHTML File Name:  "
    u"\r\r\n\r\r\nPage title:  \r\r\n\r\r\nPage style:  \r\r\n\r\r\nForm method:  \r\r\n\r\r\nLink text:  "
    u"\r\r\n\r\r\nInterface:  \r\r\n\r\r\nURL path:  \r\r\n\r\r\nZvweb.ini file:  \r\r\n\r\r\nSection:  ";

TEST(GatewayReport, AFreshProjectGivesTheTitleAndElevenEmptyLabels) {
  EXPECT_EQ(GatewayStatusReport(u"", GatewayTexts{}), kFresh);
}

TEST(GatewayReport, ValuesFollowTheirLabelsAsTheyStand) {
  GatewayTexts texts{};
  // Would come out changed if the value were ever used as a format string.
  texts[index(GatewaySetting::FunctionName)] = u"of_%s%d";
  texts[index(GatewaySetting::Section)] = std::u16string(5000, u's');
  std::u16string report = GatewayStatusReport(u"n_orders", texts);
  EXPECT_NE(report.find(u"\r\r\n\r\r\nUser object:  n_orders\r\r\n"), std::u16string::npos);
  EXPECT_NE(report.find(u"Function:  of_%s%d\r"), std::u16string::npos);
  // Section is the last label and nothing follows its value, so the final 5001 characters are one
  // space and the uncut value.
  EXPECT_EQ(report.substr(report.size() - 5001), u" " + std::u16string(5000, u's'));
}

}  // namespace
