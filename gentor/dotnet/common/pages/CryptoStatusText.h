// What the Sign and Security pages say about the crypto wrapper's answers.
#pragma once

#include <cstdint>
#include <string_view>

// The string id of the message for a refused permission XML: its format takes the wrapper's
// error text where it has a %s.
int PermissionRefusalMessage(std::int32_t status) noexcept;

// What opening a certificate file led to.
enum class CertificateOutcome {
  Opened,        // import the key
  AskPassword,   // show the password dialog, then try again
  Invalid,       // message 1199
  WrongPassword, // message 1200
  NotForSigning, // message 1201
  Silent,        // end without a message
};

// The outcome of one open attempt: `status` the wrapper's answer, `errorText` its error text,
// `asked` whether the password dialog was shown in this attempt already.
CertificateOutcome CertificateOpenOutcome(std::int32_t status, std::u16string_view errorText, bool asked) noexcept;

// The string id of the message for an outcome, 0 when it shows none.
int CertificateOutcomeMessage(CertificateOutcome outcome) noexcept;
