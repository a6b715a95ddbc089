// A temporary folder of library files for one test, removed with it.
#pragma once

#include "LibraryImage.h"

#include <cstdint>
#include <filesystem>
#include <string>

class LibraryFolder {
  std::filesystem::path path_;

public:
  LibraryFolder();
  ~LibraryFolder();
  LibraryFolder(const LibraryFolder&) = delete;
  LibraryFolder& operator=(const LibraryFolder&) = delete;

  const std::filesystem::path& Path() const noexcept { return path_; }
  // Writes the bytes under that name and answers the file's full path.
  std::u16string Save(const std::u16string& name, const std::vector<std::uint8_t>& bytes) const;
  std::u16string Save(const std::u16string& name, const zvlstore::LibraryImage& image) const {
    return Save(name, image.bytes);
  }
};

// A time well inside the range of save times, in seconds since 1970.
constexpr std::int32_t kSomeTime = 1600000000;
