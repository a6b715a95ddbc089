/*
 * Answers the IIS check's questions, with Winsock for this machine's name and IPv4 addresses and
 * with genshared for what a server's IIS reports. StartNetwork has to succeed before Machine or
 * FirstAddress, because gethostname and gethostbyname need a started Winsock, and EndNetwork gives
 * that start back. QueryIis and QuerySite pass genshared's result through unchanged and turn its
 * host strings into plain text with take.
 */
#include "ServerQueries.h"

// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// The text of a host string handed over with one reference, which is given up here.
std::u16string take(ZVIString* string) {
  std::u16string text;
  if (!string)
    return text;
  const char16_t* chars = nullptr;
  if (string->GetText(&chars) >= 0 && chars)
    text = chars;
  // Released after the copy above, because chars may point into memory that goes with the last
  // reference.
  string->Release();
  return text;
}

std::u16string fromCodePage(const char* text) {
  // The length counts the terminator: "web01" gives 6 and a string of 5, an empty text gives 1 and
  // a failure 0.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1)
    return {};
  std::wstring wide(static_cast<size_t>(n - 1), L'\0');
  // Writes n characters, so the closing null lands on the terminator that the string already
  // holds.
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return zv::u16string(wide);
}

std::u16string firstAddressOf(const char* name) {
  const hostent* entry = gethostbyname(name);
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0])
    return {};
  in_addr address;
  memcpy(&address, entry->h_addr_list[0], sizeof(address));
  // inet_ntoa answers a buffer that Winsock reuses, so its text is copied out at once.
  return fromCodePage(inet_ntoa(address));
}

}  // namespace

bool WinsockIisQueries::StartNetwork() {
  WSADATA data;
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void WinsockIisQueries::EndNetwork() { WSACleanup(); }

ThisMachine WinsockIisQueries::Machine() {
  ThisMachine machine;
  char name[256] = {};
  // The last byte is held back so that the zeroed buffer stays terminated; on failure name and
  // address both stay empty.
  if (gethostname(name, sizeof(name) - 1) == 0) {
    machine.Name = fromCodePage(name);
    machine.Address = firstAddressOf(name);
  }
  return machine;
}

std::u16string WinsockIisQueries::FirstAddress(std::u16string_view name) {
  const std::wstring wide = zv::wstring(name);
  char converted[1024] = {};
  BOOL lost = FALSE;
  if (!WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, converted, sizeof(converted) - 1, nullptr,
                           &lost) ||
      lost)
    return {};  // a name the code page cannot hold resolves to nothing
  return firstAddressOf(converted);
}

int WinsockIisQueries::QueryIis(const std::u16string& host, int& majorVersion, std::u16string& information,
                                std::u16string& toolFolder) {
  std::int32_t reserved = 0;
  std::int32_t major = 0;
  ZVIString* info = nullptr;
  ZVIString* tools = nullptr;
  const std::int32_t result = ZVGenDeployRemoteA(host.c_str(), build_.c_str(), &reserved, &major, &info, &tools);
  majorVersion = major;
  // Both strings are taken whatever the result was, so that their references are given up on
  // failure too.
  information = take(info);
  toolFolder = take(tools);
  return result;
}

int WinsockIisQueries::QuerySite(const std::u16string& host, const IisServerFacts& facts,
                                 const std::u16string& information, std::u16string& site, std::u16string& rootFolder) {
  ZVIString* siteName = nullptr;
  ZVIString* root = nullptr;
  const std::int32_t remote = facts.IsRemote ? 1 : 0;
  const std::int32_t result =
      facts.MajorVersion >= 7
          ? ZVGenDeployRemoteB(host.c_str(), build_.c_str(), remote, information.c_str(), facts.ToolFolder.c_str(),
                               facts.Port.c_str(), &siteName, &root)
          : ZVGenDeployRemoteC(host.c_str(), build_.c_str(), remote, information.c_str(), facts.Port.c_str(), &siteName,
                               &root);
  site = take(siteName);
  rootFolder = take(root);
  return result;
}
