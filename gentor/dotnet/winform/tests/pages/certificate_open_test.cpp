// The Sign page's attempt to open a certificate or key file: the wrapper's answers in turn, the
// password dialog at most once, and the message that ends a failed attempt.
#include <gtest/gtest.h>

#include <vector>

#include "pages/CertificateOpen.h"
#include "PageStrings.h"

namespace {

// Runs OpenCertificateFile on a table of cases, with its three steps replaced by lambdas that
// replay each row's script. Open hands out the next Answer, AskPassword the next typed text, and
// Show records the message. Afterwards the result, the number of attempts and dialogs, the message
// and the remaining password are compared with the row.
struct Answer {
  std::int32_t Code;
  const char16_t* Detail;
};

struct Case {
  const char* name;
  std::vector<Answer> answers;  // the wrapper's answers, one per attempt
  std::vector<const char16_t*> typed;  // the dialog's answers; null: cancelled
  bool opened;
  int dialogs;
  int message;
  std::u16string passwordAfter;
};

TEST(WinFrmCertificateOpen, Attempts) {
  // Code 5 leads to the dialog only when its detail speaks of a password; with the ASN1 detail it
  // ends in a message. Code 3 stays silent although its detail has the same word.
  const Case cases[] = {
      {"no password needed", {{0, u""}}, {}, true, 0, 0, u""},
      {"password asked once", {{5, u"The specified network password is not correct."}, {0, u""}}, {u"secret"}, true, 1, 0,
       u"secret"},
      {"wrong password: no second dialog",
       {{5, u"password is not correct"}, {5, u"password is not correct"}}, {u"guess"}, false, 1,
       WINFRM_IDS_PASSWORD_INVALID, u""},
      {"dialog cancelled", {{5, u"password"}}, {nullptr}, false, 1, 0, u""},
      {"not a certificate", {{5, u"ASN1 bad tag value met."}}, {}, false, 0, WINFRM_IDS_CERTIFICATE_INVALID, u""},
      {"not for code signing", {{9, u""}}, {}, false, 0, WINFRM_IDS_NOT_FOR_SIGNING, u""},
      {"other failure: silent", {{3, u"password"}}, {}, false, 0, 0, u""},
  };
  for (const Case& c : cases) {
    std::size_t attempt = 0, dialog = 0;
    int shown = 0;
    std::vector<std::u16string> passwords;
    WinFrmCertificateOpening steps;
    steps.Open = [&](const std::u16string& password, std::u16string& detail) {
      passwords.push_back(password);
      // at() throws when the script is used up, so an attempt too many fails the test.
      const Answer& a = c.answers.at(attempt++);
      detail = a.Detail;
      return a.Code;
    };
    steps.AskPassword = [&]() -> std::optional<std::u16string> {
      const char16_t* typed = c.typed.at(dialog++);
      if (!typed)
        return std::nullopt;
      return std::u16string(typed);
    };
    steps.Show = [&](int message) {
      EXPECT_EQ(0, shown) << c.name << ": one message at most";
      shown = message;
    };
    // Starts with old text to prove that it is replaced: every case but the one that opens with
    // "secret" must end with an empty password.
    std::u16string password = u"left over";
    EXPECT_EQ(c.opened, OpenCertificateFile(steps, password)) << c.name;
    EXPECT_EQ(c.answers.size(), attempt) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(c.dialogs), dialog) << c.name;
    EXPECT_EQ(c.message, shown) << c.name;
    EXPECT_EQ(c.passwordAfter, password) << c.name;
    EXPECT_EQ(u"", passwords.front()) << c.name << ": the first attempt has no password";
  }
}

}  // namespace
