#include "text/LineStore.h"

#include <new>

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

void LineStore::Release(void* object, uint16_t place) noexcept {
  Drop(reinterpret_cast<Chunk*>(static_cast<char*>(object) - size_t{place} * kAlign));
}

}  // namespace zv
