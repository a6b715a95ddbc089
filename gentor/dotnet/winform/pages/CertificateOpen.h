// Opening a certificate or key file on the Sign page: the crypto wrapper is asked with an empty
// password first; when it wants one, the password dialog is shown once; a second refusal ends
// the attempt. The wrapper, the dialog and the message box come in as calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct WinFrmCertificateOpening {
  // One attempt with `password`: the wrapper's answer (0 opened), its detail text in `detail`.
  std::function<std::int32_t(const std::u16string& password, std::u16string& detail)> Open;
  // The password dialog: the typed password, none when cancelled.
  std::function<std::optional<std::u16string>()> AskPassword;
  // A message of the attempt, by its string id.
  std::function<void(int messageId)> Show;
};

// True when the file opened. `password` then holds the password that opened it (a key file's
// import needs it; the caller empties it right after); on failure it is empty.
bool OpenCertificateFile(const WinFrmCertificateOpening& steps, std::u16string& password);
