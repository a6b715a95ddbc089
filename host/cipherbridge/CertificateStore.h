// The Windows crypto calls behind the wrapper: certificate files and stores, key containers and
// strong-name key files. Each answers a status and fills `error` on failure.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <cstdint>
#include <string>

#include "host/cipherbridge.h"

// A certificate store opened from a .pfx file; closed (and its temporary keys deleted) with the
// object.
class PfxStore {
public:
  PfxStore() = default;
  ~PfxStore();
  PfxStore(const PfxStore&) = delete;
  PfxStore& operator=(const PfxStore&) = delete;

  // Reads and opens the file with the password (none: no password).
  std::int32_t Open(const char16_t* file, const char16_t* password, std::u16string& error);
  // The first certificate that has a private key, or the first one; none for an empty store.
  PCCERT_CONTEXT SigningCertificate() const;

private:
  HCERTSTORE store_ = nullptr;
};

// Describes a certificate; with `forSigning` also checks that it can sign now (statuses 8 to 10).
std::int32_t DescribeCertificate(PCCERT_CONTEXT certificate, bool forSigning, ZVCertificateRecord& record,
                                 std::u16string& error);

// Copies the certificate's private key into the named container as a signature key.
std::int32_t ImportIntoContainer(PCCERT_CONTEXT certificate, const char16_t* container, std::u16string& error);

// Writes a new 1024-bit RSA signature key pair as a private key blob.
std::int32_t WriteStrongNameKey(const char16_t* file, std::u16string& error);

// The Windows message for an error code, as a wide text.
std::u16string SystemMessage(DWORD code);
