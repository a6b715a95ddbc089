// The crypto wrapper object: each operation clears the last error text, works through the
// Windows crypto API (CertificateStore.h) or the permission tables, and answers a status. No
// exception leaves an operation.
#include <windows.h>
#include <wincrypt.h>

#include <new>
#include <string>
#include <vector>

#include "CertificateStore.h"
#include "PermissionSets.h"
#include "PermissionXml.h"
#include "host/cipherbridge.h"

namespace {

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

using SelectFromStore = PCCERT_CONTEXT(WINAPI*)(HCERTSTORE, HWND, LPCWSTR, LPCWSTR, DWORD, DWORD, void*);

// The thumbprint's 20 bytes from 40 hexadecimal digits; false for any other text.
bool thumbprint(const char16_t* text, BYTE (&hash)[20]) {
  // The length is checked before the loop, so all 40 reads stay inside the text.
  if (!text || std::char_traits<char16_t>::length(text) != 40)
    return false;
  for (int i = 0; i < 40; ++i) {
    const char16_t c = text[i];
    const int v = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (v < 0)
      return false;
    // An even digit sets the whole byte, an odd one adds the low half: "3F" gives 0x30, then 0x3F.
    // The array therefore needs no clearing beforehand, but after a false answer its content must
    // not be used.
    hash[i / 2] = static_cast<BYTE>(i % 2 ? (hash[i / 2] | v) : v << 4);
  }
  return true;
}

// The object keeps the texts and lists whose pointers it hands out, so they end with it at the
// latest, and often with the next call of the same operation. Public operations run inside
// guarded, except GetErrorText; private helpers fill error_ and pass the status back.
class CryptoWrapper final : public ICryptoWrapper {
public:
  std::int32_t ZV_STDCALL OpenCertificateFile(const char16_t* file, const char16_t* password,
                                              ZVCertificateRecord* record, std::int32_t purpose) override {
    return guarded([&] {
      if (!file || !record)
        return fail(ZVCryptoBadArgument, u"No file or record.");
      (void)purpose;  // both purposes need a certificate that can sign now
      // The lambda only borrows the certificate; withCertificate frees it after the lambda
      // returns.
      return withCertificate(file, password, [&](PCCERT_CONTEXT certificate) {
        return DescribeCertificate(certificate, true, *record, error_);
      });
    });
  }

  std::int32_t ZV_STDCALL ImportKeyContainer(const char16_t* file, const char16_t* password,
                                             const char16_t* container) override {
    return guarded([&] {
      if (!file || !container || !*container)
        return fail(ZVCryptoBadArgument, u"No file or key container.");
      return withCertificate(file, password, [&](PCCERT_CONTEXT certificate) {
        return ImportIntoContainer(certificate, container, error_);
      });
    });
  }

  std::int32_t ZV_STDCALL CheckPermissionXml(const char16_t* name, const char16_t* xml,
                                             const char16_t** checkedXml) override {
    return guarded([&] {
      // Set to null before any check, so the caller never reads an old pointer after a failure.
      if (checkedXml)
        *checkedXml = nullptr;
      if (!name || !xml || !checkedXml)
        return fail(ZVCryptoBadArgument, u"No permission or text.");
      PermissionCheck check = CheckPermissionXmlText(name, xml);
      error_ = std::move(check.ErrorText);
      // Moved into a member so that the pointer handed out outlives this call. It holds until the
      // next CheckPermissionXml that gets past the argument check.
      checked_ = std::move(check.CheckedXml);
      if (check.Status == ZVCryptoOk)
        *checkedXml = checked_.c_str();
      return check.Status;
    });
  }

  // Doesn't go through guarded, which would clear the very text asked for.
  const char16_t* ZV_STDCALL GetErrorText() override { return error_.c_str(); }

  std::int32_t ZV_STDCALL GetPermissionNames(const char16_t* set, const char16_t* const** names) override {
    return guarded([&] {
      // Cleared before the argument check, so a null set gives no names and 0.
      if (names)
        *names = nullptr;
      if (!set || !names)
        return 0;
      set_ = PermissionSet(set);
      // The pointers in names_ point into the strings of set_, so they are rebuilt whenever set_
      // changes. Names from an earlier call end here.
      names_.clear();
      for (const GrantedPermission& p : set_)
        names_.push_back(p.Name.c_str());
      *names = names_.data();
      return static_cast<std::int32_t>(names_.size());
    });
  }

  const char16_t* ZV_STDCALL GetPermissionXml(const char16_t* set, const char16_t* name) override {
    const char16_t* answer = nullptr;
    // The status is dropped, since the answer alone carries the result: it stays null for null
    // arguments, an unknown name or an exception.
    guarded([&] {
      if (!set || !name)
        return 0;
      // A set of its own: the caller's names from GetPermissionNames (often the name asked
      // here) stay valid while it asks for each one's text.
      xmlSet_ = PermissionSet(set);
      // Names must match exactly, including case. The loop doesn't stop at a match, so a later
      // entry of the same name would win.
      for (const GrantedPermission& p : xmlSet_)
        if (p.Name == name)
          answer = p.Xml.c_str();
      return 0;
    });
    return answer;
  }

  std::int32_t ZV_STDCALL FindCertificate(const char16_t* hashCode) override {
    return guarded([&] {
      BYTE hash[20];
      if (!thumbprint(hashCode, hash))
        return fail(ZVCryptoBadArgument, u"The thumbprint is not 40 hexadecimal digits.");
      HCERTSTORE store = CertOpenSystemStoreW(0, L"MY");
      if (!store)
        return fail(ZVCryptoFailed, SystemMessage(GetLastError()));
      CRYPT_HASH_BLOB blob{sizeof(hash), hash};
      PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                        CERT_FIND_SHA1_HASH, &blob, nullptr);
      // Only whether one was found matters. The context is freed before its store is closed, and
      // afterwards the pointer is only compared with null.
      if (found)
        CertFreeCertificateContext(found);
      CertCloseStore(store, 0);
      return found ? ZVCryptoOk : fail(ZVCryptoNotFound, u"No certificate of the personal store has this thumbprint.");
    });
  }

  std::int32_t ZV_STDCALL SelectCertificate(const char16_t* title, const char16_t* prompt, ZVCertificateRecord* record,
                                            ZVHWND owner) override {
    return guarded([&] {
      if (!record)
        return fail(ZVCryptoBadArgument, u"No record.");
      // Searches only the system folder, so a cryptui.dll beside the program isn't picked up.
      HMODULE ui = LoadLibraryExW(L"cryptui.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
      auto select = ui ? reinterpret_cast<SelectFromStore>(
                             reinterpret_cast<void*>(GetProcAddress(ui, "CryptUIDlgSelectCertificateFromStore")))
                       : nullptr;
      // Opened only when the chooser was found, so the one check of `store` below covers a missing
      // library, a missing function and a store that won't open.
      HCERTSTORE store = select ? CertOpenSystemStoreW(0, L"MY") : nullptr;
      std::int32_t status = ZVCryptoCannotOpen;
      if (!store) {
        error_ = u"The certificate chooser or the personal store cannot be opened.";
      } else {
        PCCERT_CONTEXT chosen = select(store, static_cast<HWND>(owner), title ? wide(title) : nullptr,
                                       prompt ? wide(prompt) : nullptr, 0, 0, nullptr);
        if (chosen) {
          // Without the signing checks: the user may choose a certificate that has no private key
          // or has expired, and still gets its description.
          status = DescribeCertificate(chosen, false, *record, error_);
          CertFreeCertificateContext(chosen);
        } else {
          // No choice leaves error_ empty; the status alone tells the caller.
          status = ZVCryptoCancelled;
        }
        // Released in reverse order of use: certificate, store, then the library whose function
        // worked on them.
        CertCloseStore(store, 0);
      }
      if (ui)
        FreeLibrary(ui);
      return status;
    });
  }

  std::int32_t ZV_STDCALL CreateStrongNameKey(const char16_t* file) override {
    return guarded([&] {
      if (!file || !*file)
        return fail(ZVCryptoBadArgument, u"No key file.");
      return WriteStrongNameKey(file, error_);
    });
  }

private:
  std::u16string error_;
  std::u16string checked_;
  std::vector<GrantedPermission> set_;
  std::vector<GrantedPermission> xmlSet_;  // holds GetPermissionXml's answer
  std::vector<const char16_t*> names_;

  // Returns the status it was given, so that a check can record the text and leave in one
  // statement.
  std::int32_t fail(std::int32_t status, std::u16string text) {
    error_ = std::move(text);
    return status;
  }

  // Opens the .pfx file and hands its signing certificate to `use`.
  template <class Use>
  std::int32_t withCertificate(const char16_t* file, const char16_t* password, Use use) {
    // The store closes when this function returns and takes its temporary keys along, so `use` has
    // to finish all work with the key before it returns.
    PfxStore store;
    std::int32_t status = store.Open(file, password, error_);
    if (status != ZVCryptoOk)
      return status;
    PCCERT_CONTEXT certificate = store.SigningCertificate();
    if (!certificate)
      return fail(ZVCryptoCannotOpen, u"The file holds no certificate.");
    status = use(certificate);
    CertFreeCertificateContext(certificate);
    return status;
  }

  // Clearing first means an error text always belongs to the latest guarded operation. An
  // exception becomes ZVCryptoFailed with an empty text, as a text set before it may not describe
  // what went wrong.
  template <class Work>
  std::int32_t guarded(Work work) noexcept {
    try {
      error_.clear();
      return work();
    } catch (...) {
      error_.clear();
      return ZVCryptoFailed;
    }
  }
};

}  // namespace

// Answers null when memory runs out instead of throwing. The caller owns the object and gives it
// back through ZVCryptoDestroy.
ICryptoWrapper* ZVCryptoCreateInstance() { return new (std::nothrow) CryptoWrapper(); }

// The cast makes the delete run on the concrete class, so only objects from ZVCryptoCreateInstance
// may come here. Null is allowed and does nothing.
void ZVCryptoDestroy(ICryptoWrapper* wrapper) { delete static_cast<CryptoWrapper*>(wrapper); }
