// Sign page: how the built assembly is strong-named (a key file, the key container a .pfx
// file's key went into, or a new key), and which certificate signs a smart client's manifests.
#pragma once

#include <windows.h>

#include <string>

#include "WinFrmPage.h"

class WinFrmSignPage final : public WinFrmPage {
public:
  WinFrmSignPage(void* generator, WinFrmProjectSettings* settings);
  ~WinFrmSignPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

  void UpdateControls() const;
  // The publishing switch: the manifest box and the certificate controls together.
  void EnableManifestSigning(bool enable) const;

  static INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK NewKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
  std::u16string CertificateFile;
  WinFrmCertificate Certificate;
  std::u16string KeyFile;
  std::u16string KeyContainer;
  // The file a password dialog asks about, and what was typed (only during one attempt).
  std::u16string AskedFile;
  std::u16string Typed;

  // Opens a .pfx file through the crypto wrapper, asking once for its password (dialog
  // `passwordDialog`); the record and the password that opened it on success.
  bool OpenFile(const std::u16string& path, std::int32_t purpose, int passwordDialog, WinFrmCertificate& record,
                std::u16string& password);
  void SelectFromStore();
  void SelectFromFile();
  void ChooseKeyFile();
  void ShowCertificate() const;
  void WipeTyped();
};
