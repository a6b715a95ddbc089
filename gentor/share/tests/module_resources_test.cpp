// The resources of each generator module, read as the IDE and the property sheets read them.
// Windows finds a resource by type, name and language: two entries under one such key (as when
// two separately compiled resource scripts both number their icon images from 1) leave one of
// them unreachable, so a page shows another module's picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::wstring KeyText(LPCWSTR key) {
  if (IS_INTRESOURCE(key)) {
    return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(key));
  }
  return key;
}

using Entries = std::vector<std::wstring>;

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR entries) {
  reinterpret_cast<Entries*>(entries)->push_back(KeyText(type) + L" " + KeyText(name) + L" " + std::to_wstring(language));
  return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR entries) {
  EnumResourceLanguagesW(module, type, name, OnLanguage, entries);
  return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR entries) {
  EnumResourceNamesW(module, type, OnName, entries);
  return TRUE;
}

BOOL CALLBACK OnIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR groups) {
  reinterpret_cast<std::vector<std::wstring>*>(groups)->push_back(KeyText(name));
  return TRUE;
}

// The image ids an icon group lists: a 6-byte header (reserved, type, count), then 14-byte
// entries whose last two bytes are the image's RT_ICON id.
std::vector<WORD> GroupImages(HMODULE module, LPCWSTR group) {
  HRSRC found = FindResourceW(module, group, RT_GROUP_ICON);
  if (found == nullptr) {
    return {};
  }
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
  const DWORD size = SizeofResource(module, found);
  WORD count = 0;
  std::memcpy(&count, bytes + 4, sizeof count);
  std::vector<WORD> images;
  for (WORD i = 0; i < count && 6u + 14u * (i + 1u) <= size; ++i) {
    WORD id = 0;
    std::memcpy(&id, bytes + 6 + 14 * i + 12, sizeof id);
    images.push_back(id);
  }
  return images;
}

LPCWSTR GroupName(const std::wstring& text) {
  return text[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(text.substr(1))) : text.c_str();
}

class ModuleResourcesTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
  void SetUp() override {
    // The modules are built into the test program's own folder.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + GetParam();
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load " << std::string(path.begin(), path.end());
  }
  void TearDown() override {
    if (module_ != nullptr) {
      FreeLibrary(module_);
    }
  }
  HMODULE module_ = nullptr;
};

TEST_P(ModuleResourcesTest, EachResourceIsStoredOnce) {
  Entries entries;
  EnumResourceTypesW(module_, OnType, reinterpret_cast<LONG_PTR>(&entries));
  ASSERT_FALSE(entries.empty());
  std::map<std::wstring, int> seen;
  for (const auto& entry : entries) {
    EXPECT_EQ(++seen[entry], 1) << "stored twice: " << std::string(entry.begin(), entry.end());
  }
}

TEST_P(ModuleResourcesTest, EachIconShowsImagesOfItsOwn) {
  std::vector<std::wstring> groups;
  EnumResourceNamesW(module_, RT_GROUP_ICON, OnIconGroup, reinterpret_cast<LONG_PTR>(&groups));
  std::map<WORD, std::wstring> owner;
  for (const auto& group : groups) {
    const auto images = GroupImages(module_, GroupName(group));
    EXPECT_FALSE(images.empty()) << std::string(group.begin(), group.end());
    for (WORD image : images) {
      EXPECT_NE(FindResourceW(module_, MAKEINTRESOURCEW(image), RT_ICON), nullptr) << "image " << image;
      const auto [first, added] = owner.emplace(image, group);
      EXPECT_TRUE(added) << "image " << image << " belongs to icon " << std::string(first->second.begin(), first->second.end())
                         << " and to icon " << std::string(group.begin(), group.end());
    }
  }
}

// Every generator module with an icon or pages of its own.
INSTANTIATE_TEST_SUITE_P(Generators, ModuleResourcesTest,
                         ::testing::Values(L"aspxtarget.dll", L"desktoptarget.dll", L"gatewaygen.dll", L"proxywizard.dll",
                                           L"htmlstudio.dll", L"genshared.dll"));

} // namespace
