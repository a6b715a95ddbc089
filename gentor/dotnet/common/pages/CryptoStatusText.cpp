/*
 * Translates the wrapper's status numbers into message ids and next steps, and keeps no state
 * between calls.
 */
#include "CryptoStatusText.h"

namespace {
struct StatusMessage {
  std::int32_t Status;
  int Message;
};
constexpr StatusMessage PermissionMessages[] = {{11, 1219}, {12, 1220}, {13, 1221},
                                                {14, 1222}, {15, 1223}, {16, 1224}};
constexpr int UnknownPermissionError = 1225;
}  // namespace

int PermissionRefusalMessage(std::int32_t status) noexcept {
  for (const StatusMessage& row : PermissionMessages)
    if (row.Status == status)
      return row.Message;
  return UnknownPermissionError;
}

CertificateOutcome CertificateOpenOutcome(std::int32_t status, std::u16string_view errorText, bool asked) noexcept {
  switch (status) {
    case 0:
      return CertificateOutcome::Opened;
    case 5:
      // Status 5 alone does not tell a bad file from a missing password; the word in the error
      // text decides, and the search is case-sensitive.
      if (errorText.find(u"password") == std::u16string_view::npos)
        return CertificateOutcome::Invalid;
      // The caller must pass `asked` as true after showing the dialog, or a wrong password asks
      // again instead of giving message 1200.
      return asked ? CertificateOutcome::WrongPassword : CertificateOutcome::AskPassword;
    case 8:
    case 9:
    case 10:
      return CertificateOutcome::NotForSigning;
    default:
      return CertificateOutcome::Silent;
  }
}

int CertificateOutcomeMessage(CertificateOutcome outcome) noexcept {
  switch (outcome) {
    case CertificateOutcome::Invalid:
      return 1199;
    case CertificateOutcome::WrongPassword:
      return 1200;
    case CertificateOutcome::NotForSigning:
      return 1201;
    // Opened, AskPassword and Silent have no message.
    default:
      return 0;
  }
}
