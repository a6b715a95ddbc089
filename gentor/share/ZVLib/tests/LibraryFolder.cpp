/*
 * Makes a folder under the system's temporary folder, with a random number in its name to keep
 * runs apart; the destructor passes an error code, so a failed removal does not throw.
 */
#include "LibraryFolder.h"

#include "ImageFile.h"

#include <gtest/gtest.h>

#include <random>

LibraryFolder::LibraryFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("zvlib-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

LibraryFolder::~LibraryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string LibraryFolder::Save(const std::u16string& name, const std::vector<std::uint8_t>& bytes) const {
  std::filesystem::path file = path_ / name;
  EXPECT_TRUE(zvlstore::SaveImage(file, bytes)) << file;
  return file.u16string();
}
