// Stand-in for the strong-name tool. `sn -k <file>` writes a key pair blob (a 596-byte private
// key blob: its header, then key bytes from the system's random source) and exits 0; any other
// use prints the usage and exits 1; on demand (see ToolKit.h) it fails with the requested code.
#include <windows.h>
#include <bcrypt.h>

#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  const std::vector<std::wstring> arguments = zvtool::Arguments();
  if (const int fail = zvtool::ToolStart(L"sn")) {
    zvtool::PrintLine("Failed to generate a strong name key pair.");
    return fail;
  }
  if (arguments.size() != 2 || arguments[0] != L"-k") {
    zvtool::PrintLine("Usage: sn -k <outfile>");
    return 1;
  }
  // PRIVATEKEYBLOB, version 2, RSA signature key, "RSA2", 1024 bits, then the key material.
  std::string blob("\x07\x02\x00\x00\x00\x24\x00\x00RSA2\x00\x04\x00\x00\x01\x00\x01\x00", 20);
  std::string material(576, '\0');
  BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(material.data()), static_cast<ULONG>(material.size()),
                  BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  blob += material;
  if (!zvtool::WriteFileBytes(arguments[1], blob)) {
    zvtool::PrintLine("Failed to write the key pair to " + zvtool::Utf8(arguments[1]));
    return 1;
  }
  zvtool::PrintLine("Key pair written to " + zvtool::Utf8(arguments[1]));
  return 0;
}
