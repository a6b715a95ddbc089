// cipherbridge: the IDE's crypto wrapper. It opens certificate files (.pfx), finds and selects
// certificates of the current user's store, imports a certificate's key pair into a named key
// container, creates strong-name key files, and knows the .NET permission sets and how an
// IPermission XML text must look.
//
// Each use creates a wrapper with ICryptoWrapper::CreateInstance and ends it with
// ICryptoWrapper::Destroy. Operations answer a status (0 success, the codes below otherwise);
// after a failure the wrapper keeps a wide error text until its next operation. Texts a wrapper
// hands out stay valid until its next operation or its destruction. Passwords are copied only
// as long as an operation needs them and wiped afterwards.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// What the wrapper tells about a certificate: six texts of up to 511 characters each.
struct ZVCertificateRecord {
  char16_t HashCode[512];  // the SHA-1 thumbprint in upper-case hexadecimal digits
  char16_t IssueBy[512];
  char16_t IssueTo[512];
  char16_t ValidFrom[512];
  char16_t ValidTo[512];
  char16_t KeyUsages[512];
};

// Status values.
enum ZVCryptoStatus : std::int32_t {
  ZVCryptoOk = 0,
  ZVCryptoBadArgument = 1,
  ZVCryptoFileNotFound = 2,
  ZVCryptoFailed = 3,
  ZVCryptoCancelled = 4,
  ZVCryptoCannotOpen = 5,        // wrong or missing password (the error text says "password"), or not a certificate file
  ZVCryptoNotFound = 6,          // no such certificate, set or permission
  ZVCryptoNoPrivateKey = 8,      // the certificate cannot sign: it has no private key
  ZVCryptoNotForSigning = 9,     // its key usage excludes digital signatures
  ZVCryptoExpired = 10,          // it is not valid now
  ZVCryptoXmlSyntax = 11,        // the permission text is not well-formed XML
  ZVCryptoBadUnrestricted = 12,  // "Unrestricted" is not "true"; the error text is the value
  ZVCryptoBadValue = 13,         // the error text is the attribute and its value
  ZVCryptoBadAttribute = 14,     // the error text is the attribute's name
  ZVCryptoBadElement = 15,       // the element is not IPermission
  ZVCryptoBadVersion = 16,       // "version" is not "1"
};

class ICryptoWrapper {
public:
  // Opens a .pfx file with the password (none: no password) and describes the certificate that
  // has a private key. `purpose` 1: a certificate to sign manifests, 0: a key file.
  virtual std::int32_t ZV_STDCALL OpenCertificateFile(const char16_t* file, const char16_t* password,
                                                      ZVCertificateRecord* record, std::int32_t purpose) = 0;
  // Imports the key pair of the .pfx file into the key container `container` (replacing a key
  // container of that name), as a signature key that strong-name signing can use.
  virtual std::int32_t ZV_STDCALL ImportKeyContainer(const char16_t* file, const char16_t* password,
                                                     const char16_t* container) = 0;
  // Checks an IPermission text for the permission `name` (a type name such as
  // "SecurityPermission"); on success *checkedXml is the text to keep.
  virtual std::int32_t ZV_STDCALL CheckPermissionXml(const char16_t* name, const char16_t* xml,
                                                     const char16_t** checkedXml) = 0;
  // The error text of the last failure; the empty text when there was none.
  virtual const char16_t* ZV_STDCALL GetErrorText() = 0;
  // The permission type names of a set ("FullTrust", "Everything", "LocalIntranet",
  // "Internet"), in the set's order; answers their number (0 for an unknown set).
  virtual std::int32_t ZV_STDCALL GetPermissionNames(const char16_t* set, const char16_t* const** names) = 0;
  // The IPermission text a set grants for a permission; none when the set does not grant it.
  virtual const char16_t* ZV_STDCALL GetPermissionXml(const char16_t* set, const char16_t* name) = 0;
  // Whether the current user's personal store holds a certificate with this thumbprint.
  virtual std::int32_t ZV_STDCALL FindCertificate(const char16_t* hashCode) = 0;
  // Lets the user choose a certificate with a private key from the personal store.
  virtual std::int32_t ZV_STDCALL SelectCertificate(const char16_t* title, const char16_t* prompt,
                                                    ZVCertificateRecord* record, ZVHWND owner) = 0;
  // Writes a new strong-name key pair (an RSA private key blob, 1024 bits) to `file`.
  virtual std::int32_t ZV_STDCALL CreateStrongNameKey(const char16_t* file) = 0;

  static ICryptoWrapper* CreateInstance();
  static void Destroy(ICryptoWrapper* wrapper);

protected:
  ~ICryptoWrapper() = default;
};

// The exports behind CreateInstance and Destroy: a new wrapper (none when out of memory), and
// its end (none is ignored).
ZV_HOSTAPI ICryptoWrapper* ZVCryptoCreateInstance();
ZV_HOSTAPI void ZVCryptoDestroy(ICryptoWrapper* wrapper);

inline ICryptoWrapper* ICryptoWrapper::CreateInstance() { return ZVCryptoCreateInstance(); }
inline void ICryptoWrapper::Destroy(ICryptoWrapper* wrapper) { ZVCryptoDestroy(wrapper); }
