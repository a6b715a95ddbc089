// Pool memory and plain file opening. A pool made here (ZVCreateContext, or a test's call pool)
// keeps track of its blocks and gives them all back when it is destroyed; any other pool
// pointer (the session's) stands for the host heap itself.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "host/hostshared.h"
#include "hostsharedControl.h"
#include "zv/wtext.h"

namespace {

// A pool made by ZVCreateContext doubles as the context: its record comes first.
struct Pool {
  ZVContextRecord record{};
  std::vector<void*> blocks;
};

std::mutex lock;
std::set<void*>& pools() {
  static std::set<void*> set;
  return set;
}

Pool* tracked(void* pool) { return pool && pools().count(pool) ? static_cast<Pool*>(pool) : nullptr; }

}  // namespace

void* ZVPoolAlloc(void* pool, std::uint32_t bytes) {
  void* block = ZVMemAlloc(bytes);
  std::lock_guard<std::mutex> hold(lock);
  if (Pool* p = tracked(pool); p && block)
    p->blocks.push_back(block);
  return block;
}

void ZVPoolFree(void* pool, const void* block) {
  if (!block)
    return;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (Pool* p = tracked(pool))
      p->blocks.erase(std::remove(p->blocks.begin(), p->blocks.end(), block), p->blocks.end());
  }
  ZVMemFree(const_cast<void*>(block));
}

char16_t* ZVPoolStrDup(void* pool, void* subpool, const char16_t* text) {
  std::u16string_view view = text ? text : u"";
  auto* copy = static_cast<char16_t*>(
      ZVPoolAlloc(subpool ? subpool : pool, static_cast<std::uint32_t>((view.size() + 1) * sizeof(char16_t))));
  if (copy)
    copy[view.copy(copy, view.size())] = 0;
  return copy;
}

void* ZVCreateContext(void*, std::uint32_t) { return ZVStubNewPool(); }

void* ZVStubNewPool() {
  auto* pool = new Pool();
  std::lock_guard<std::mutex> hold(lock);
  pools().insert(pool);
  return pool;
}

void ZVPoolDestroy(void* pool) {
  Pool* p = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock);
    p = tracked(pool);
    if (p)
      pools().erase(pool);
  }
  if (!p)
    return;
  for (void* block : p->blocks)
    ZVMemFree(block);
  delete p;
}

std::int32_t ZVOpenFile(const char16_t* path) {
  if (!path)
    return HFILE_ERROR;
  HANDLE file = CreateFileW(zv::wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // _lclose takes the handle as an HFILE: on 32-bit Windows both are one 32-bit word.
  return file == INVALID_HANDLE_VALUE ? HFILE_ERROR : static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(file));
}
