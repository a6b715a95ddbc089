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

// A chunk's header: its count of live objects, plus one while a store still fills it.
struct LineStore::Chunk {
  size_t live;
};

namespace {

constexpr size_t kHeader = (sizeof(size_t) + LineStore::kAlign - 1) & ~(LineStore::kAlign - 1);
static_assert(LineStore::kChunk / LineStore::kAlign <= UINT16_MAX, "places fit 16 bits");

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

void* LineStore::Allocate(size_t size, uint16_t& place) noexcept {
  size = (size + kAlign - 1) & ~(kAlign - 1);
  if (size > (kChunk - kHeader) / 8)
    return nullptr;
  if (!current_ || kChunk - used_ < size) {
    void* memory = ::operator new(kChunk, std::nothrow);
    if (!memory)
      return nullptr;
    if (current_)
      Drop(current_);
    current_ = ::new (memory) Chunk{1};
    used_ = kHeader;
  }
  char* object = reinterpret_cast<char*>(current_) + used_;
  place = static_cast<uint16_t>(used_ / kAlign);
  used_ += size;
  ++current_->live;
  return object;
}

void LineStore::Release(void* object, size_t size, uint16_t place) noexcept {
#ifdef ZV_LINE_STORE_POISON
  ASAN_POISON_MEMORY_REGION(object, size);
#else
  (void)size;
#endif
  Drop(reinterpret_cast<Chunk*>(static_cast<char*>(object) - size_t{place} * kAlign));
}

}  // namespace zv
