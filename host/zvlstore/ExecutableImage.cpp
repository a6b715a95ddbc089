/*
 * Builds one flat byte vector in the order executable, library, 512-byte tail. The library starts
 * right at the executable's end, so its size serves both as the base given to WriteLibrary and as
 * the offset in the trailer.
 */
#include "ExecutableImage.h"

#include "ImageFile.h"

#include <cstring>

namespace zvlstore {

std::vector<std::uint8_t> StubExecutable(std::size_t size) {
  std::vector<std::uint8_t> stub(size, 0xCC);
  // The at() calls throw std::out_of_range when size is below 2.
  stub.at(0) = 'M';
  stub.at(1) = 'Z';
  return stub;
}

LibraryImage AppendToExecutable(const std::vector<std::uint8_t>& executable, std::vector<LibraryEntry> entries,
                                const LibraryOptions& options, bool withTrailer) {
  std::uint32_t base = static_cast<std::uint32_t>(executable.size());
  LibraryImage library = WriteLibrary(std::move(entries), options, base);

  LibraryImage image;
  image.base = base;
  // Can be copied unchanged, because WriteLibrary already added base to each offset.
  image.nodes = library.nodes;
  image.bytes = executable;
  image.bytes.insert(image.bytes.end(), library.bytes.begin(), library.bytes.end());
  std::size_t tail = image.bytes.size();
  image.bytes.resize(tail + layout::kTrailerFromEnd, 0);
  if (withTrailer) {
    std::memcpy(image.bytes.data() + tail, "TRL*", 4);
    PutUint32(image.bytes, tail + 4, base);
  }
  return image;
}

}  // namespace zvlstore
