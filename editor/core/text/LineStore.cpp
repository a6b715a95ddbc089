#include "text/LineStore.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_LINE_STORE_POISON 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZV_LINE_STORE_POISON 1
#endif
#ifdef ZV_LINE_STORE_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace zv {

// A chunk's header: its count of live arrays, plus one while a store still fills it.
struct LineStore::Chunk {
  size_t live;
};

namespace {

// Each array is preceded by one unit holding its byte offset in the chunk, halved.
using Place = uint16_t;
static_assert(LineStore::kChunk / 2 <= UINT16_MAX, "places fit a unit");

}  // namespace

void LineStore::Drop(Chunk* chunk) noexcept {
  if (--chunk->live == 0) {
    chunk->~Chunk();
#ifdef ZV_LINE_STORE_POISON
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunk);
#endif
    ::operator delete(chunk);
  }
}

LineStore::~LineStore() {
  if (current_)
    Drop(current_);
}

char16_t* LineStore::Allocate(size_t units) noexcept {
  size_t size = (units + 1) * sizeof(char16_t);
  if (units > kChunk / 16)
    return nullptr;
  if (!current_ || kChunk - used_ < size) {
    void* memory = ::operator new(kChunk, std::nothrow);
    if (!memory)
      return nullptr;
    if (current_)
      Drop(current_);
    current_ = ::new (memory) Chunk{1};
    used_ = sizeof(Chunk);
  }
  char* at = reinterpret_cast<char*>(current_) + used_;
  used_ += size;
  ++current_->live;
  auto* array = reinterpret_cast<char16_t*>(at + sizeof(Place));
  *reinterpret_cast<Place*>(at) = static_cast<Place>((used_ - size + sizeof(Place)) / 2);
  return array;
}

void LineStore::Release(char16_t* array, size_t units) noexcept {
  size_t offset = size_t{*(reinterpret_cast<Place*>(array) - 1)} * 2;
  auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<char*>(array) - offset);
#ifdef ZV_LINE_STORE_POISON
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<Place*>(array) - 1, (units + 1) * sizeof(char16_t));
#else
  (void)units;
#endif
  Drop(chunk);
}

}  // namespace zv
