// The messages for the crypto wrapper's answers.
#include <gtest/gtest.h>

#include "common/pages/CryptoStatusText.h"

namespace {

TEST(CryptoStatusText, PermissionMessages) {
  // Pairs of status and message: 11 to 16 run in step with 1219 to 1224, while 1 and -7 stand for
  // the other values, which share 1225.
  const int expected[][2] = {{11, 1219}, {12, 1220}, {13, 1221}, {14, 1222},
                             {15, 1223}, {16, 1224}, {1, 1225},  {-7, 1225}};
  for (const auto& row : expected)
    EXPECT_EQ(row[1], PermissionRefusalMessage(row[0])) << row[0];
}

TEST(CryptoStatusText, CertificateOpen) {
  using O = CertificateOutcome;
  struct Case {
    int status;
    std::u16string_view error;
    bool asked;
    O outcome;
    int message;
  };
  // With status 5 the error text decides: "bad password" asks for one first and is reported as
  // wrong (1200) only once `asked` is true. With status 3 the word "password" changes nothing.
  const Case cases[] = {
      {0, u"", false, O::Opened, 0},
      {5, u"bad password", false, O::AskPassword, 0},
      {5, u"bad password", true, O::WrongPassword, 1200},
      {5, u"damaged file", false, O::Invalid, 1199},
      {5, u"damaged file", true, O::Invalid, 1199},
      {8, u"", false, O::NotForSigning, 1201},
      {10, u"", true, O::NotForSigning, 1201},
      {3, u"password", false, O::Silent, 0},
  };
  for (const Case& c : cases) {
    const O outcome = CertificateOpenOutcome(c.status, c.error, c.asked);
    EXPECT_EQ(c.outcome, outcome) << c.status;
    // Message 0 goes with the outcomes that show no text: Opened, AskPassword and Silent.
    EXPECT_EQ(c.message, CertificateOutcomeMessage(outcome)) << c.status;
  }
}

}  // namespace
