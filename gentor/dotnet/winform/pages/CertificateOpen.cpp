/*
 * Runs the attempts to open a certificate as a loop over the caller's three steps. Each round
 * calls Open, lets CertificateOpenOutcome judge the answer, and then returns or asks for a
 * password and tries again. The password string is shared with the caller, so it is emptied on the
 * way to every failure.
 */
#include "CertificateOpen.h"

#include "common/pages/CryptoStatusText.h"
#include "PageStrings.h"

namespace {

int messageOf(CertificateOutcome outcome) noexcept {
  switch (outcome) {
    case CertificateOutcome::Invalid: return WINFRM_IDS_CERTIFICATE_INVALID;
    case CertificateOutcome::WrongPassword: return WINFRM_IDS_PASSWORD_INVALID;
    case CertificateOutcome::NotForSigning: return WINFRM_IDS_NOT_FOR_SIGNING;
    // 0 stands for an outcome without a message; the caller then fails silently.
    default: return 0;
  }
}

}  // namespace

bool OpenCertificateFile(const WinFrmCertificateOpening& steps, std::u16string& password) {
  password.clear();
  bool asked = false;
  for (;;) {
    std::u16string detail;
    // Opened first: as two arguments of one call, the detail could be read before Open wrote it.
    const auto status = steps.Open(password, detail);
    // The loop has no round limit of its own: `asked` is how CertificateOpenOutcome learns that
    // the dialog was already shown.
    const CertificateOutcome outcome = CertificateOpenOutcome(status, detail, asked);
    if (outcome == CertificateOutcome::Opened)
      return true;
    // Cleared before the exits below, so a refused password does not reach the caller.
    password.clear();
    if (outcome != CertificateOutcome::AskPassword) {
      if (int message = messageOf(outcome))
        steps.Show(message);
      return false;
    }
    asked = true;
    std::optional<std::u16string> typed = steps.AskPassword();
    if (!typed)
      return false;
    password = std::move(*typed);
  }
}
