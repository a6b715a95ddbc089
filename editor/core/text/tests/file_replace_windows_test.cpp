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

}  // namespace
}  // namespace zv::test
