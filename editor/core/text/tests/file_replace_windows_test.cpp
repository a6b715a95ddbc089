// What a save keeps of a file's security on Windows. A private file (no access for Everyone)
// stays private: the new contents never sit in a file that others may read, and the file that
// takes the target's place grants Everyone nothing either. Under Wine a file's security is its
// Unix mode, so a private file is one without read rights for others.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <string>

#include "text/Buffer.h"
#include "text/FileReplace.h"

namespace zv::test {
namespace {

// The rights that an ACE for Everyone allows on the file (0 when there is none).
DWORD EveryoneRights(const std::wstring& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &sd) != ERROR_SUCCESS)
    return ~0u;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  DWORD rights = dacl ? 0 : ~0u;  // no DACL: everyone may do anything
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (GetAce(dacl, i, reinterpret_cast<void**>(&ace)) && ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
        EqualSid(&ace->SidStart, everyone))
      rights |= ace->Mask;
  }
  FreeSid(everyone);
  LocalFree(sd);
  return rights;
}

// A new file that only its owner may use.
bool CreatePrivate(const std::wstring& path) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return false;
  char buffer[256];
  DWORD size = 0;
  bool got = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) != 0;
  CloseHandle(token);
  if (!got)
    return false;
  EXPLICIT_ACCESS_W access{};
  access.grfAccessPermissions = FILE_ALL_ACCESS;
  access.grfAccessMode = SET_ACCESS;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
  PACL dacl = nullptr;
  if (SetEntriesInAclW(1, &access, nullptr, &dacl) != ERROR_SUCCESS)
    return false;
  SECURITY_DESCRIPTOR sd;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&sd, TRUE, dacl, FALSE);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &sd, FALSE};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  LocalFree(dacl);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(file);
  return true;
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"zv-replace-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(path.c_str(), nullptr);
  return path;
}

TEST(FileReplaceWindows, PrivateFileStaysPrivate) {
  std::wstring path = TempFolder() + L"\\private.txt";
  ASSERT_TRUE(CreatePrivate(path));
  ASSERT_EQ(EveryoneRights(path), 0u);
  std::u16string target(path.begin(), path.end());
  int32_t saved = WriteReplacing(target, [](const ByteSink& sink) { return sink("new text") ? kErrorNone : kErrorCannotWrite; });
  ASSERT_EQ(saved, kErrorNone);
  EXPECT_EQ(EveryoneRights(path), 0u);
  // A file that others may read keeps that too.
  std::wstring open = TempFolder() + L"\\open.txt";
  HANDLE file = CreateFileW(open.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  DWORD before = EveryoneRights(open);
  std::u16string openTarget(open.begin(), open.end());
  ASSERT_EQ(WriteReplacing(openTarget, [](const ByteSink& sink) { return sink("x") ? kErrorNone : kErrorCannotWrite; }),
            kErrorNone);
  EXPECT_EQ(EveryoneRights(open), before);
  DeleteFileW(path.c_str());
  DeleteFileW(open.c_str());
  RemoveDirectoryW(TempFolder().c_str());
}

// Under Wine a file's Unix mode is what protects it, and the owner, group and others bits each
// matter: a save keeps all of them. They are set and read on the Unix side with chmod and stat.
using UnixFileName = char*(__cdecl*)(const wchar_t*);

UnixFileName UnixNames() {
  return reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// start.exe does not wait for a Unix program: the command's output file is waited for instead.
std::string RunUnix(const std::string& command, const std::wstring& output, const std::string& unixOutput) {
  DeleteFileW(output.c_str());
  std::string script = command + " > '" + unixOutput + ".part' && mv '" + unixOutput + ".part' '" + unixOutput + "'";
  std::wstring line = L"start.exe /unix /bin/sh -c \"" + std::wstring(script.begin(), script.end()) + L"\"";
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
    return "?";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  HANDLE file = INVALID_HANDLE_VALUE;
  for (DWORD start = GetTickCount(); file == INVALID_HANDLE_VALUE && GetTickCount() - start < 60000; Sleep(20))
    file = CreateFileW(output.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char text[64] = {};
  DWORD n = 0;
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, text, sizeof text - 1, &n, nullptr);
    CloseHandle(file);
  }
  DeleteFileW(output.c_str());
  std::string answer(text, n);
  return answer.substr(0, answer.find_first_of("\r\n"));
}

TEST(FileReplaceWindows, UnixModeStaysAsItWas) {
  UnixFileName unixName = UnixNames();
  if (!unixName)
    GTEST_SKIP() << "a Windows system: the security is the file's own";
  const std::wstring path = TempFolder() + L"\\moded.txt";
  HANDLE made = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  char* name = unixName(path.c_str());
  ASSERT_NE(name, nullptr);
  const std::string unix = name;
  HeapFree(GetProcessHeap(), 0, name);
  const std::u16string target(path.begin(), path.end());
  const std::wstring output = path + L".mode";
  const std::string unixOutput = unix + ".mode";
  auto mode = [&](const std::string& change) {
    return RunUnix(change + "stat -c %a '" + unix + "'", output, unixOutput);
  };
  for (const char* wanted : {"600", "640", "660", "604", "644", "700", "750"}) {
    ASSERT_EQ(mode(std::string("chmod ") + wanted + " '" + unix + "' && "), wanted);
    ASSERT_EQ(WriteReplacing(target, [](const ByteSink& sink) { return sink("saved") ? kErrorNone : kErrorCannotWrite; }),
              kErrorNone);
    EXPECT_EQ(mode(""), wanted) << "saved with mode " << wanted;
  }
  mode("chmod 644 '" + unix + "' && ");
  DeleteFileW(path.c_str());
  RemoveDirectoryW(TempFolder().c_str());
}

}  // namespace
}  // namespace zv::test
