// The host's name list: host strings in the order added, each held with a reference.
#include <atomic>
#include <new>
#include <vector>

#include "host/hostshared.h"
#include "host/hostvm.h"

namespace {

// Lives in a block from ZVMemAlloc, so it must end through Release and never through delete.
class NameList final : public ZVINameList {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    // Kept in a local because the object may be gone by the return.
    std::uint32_t left = --refs_;
    if (left == 0) {
      // Placement new needs the destructor called by hand; it releases the items before the block
      // is freed.
      this->~NameList();
      ZVMemFree(this);
    }
    return left;
  }
  ZVSTATUS ZV_STDCALL Add(ZVIString* item) override {
    if (!item)
      return ZV_FAIL;
    // The list's own reference, given back in the destructor. The same string added twice holds
    // two.
    item->AddRef();
    items_.push_back(item);
    return ZV_OK;
  }
  // Indexes start at 0. The caller gets a reference of its own and has to release it.
  ZVSTATUS ZV_STDCALL GetItem(std::int32_t index, ZVIString** out) override {
    if (!out || index < 0 || static_cast<size_t>(index) >= items_.size())
      return ZV_FAIL;
    *out = items_[index];
    (*out)->AddRef();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetCount(std::int32_t* count) override {
    if (!count)
      return ZV_FAIL;
    *count = static_cast<std::int32_t>(items_.size());
    return ZV_OK;
  }

  ~NameList() {
    for (ZVIString* item : items_)
      item->Release();
  }

private:
  // Starts at 1, the reference of whoever created the list.
  std::atomic<std::uint32_t> refs_{1};
  std::vector<ZVIString*> items_;
};

}  // namespace

ZVSTATUS CreateZVINameList(ZVINameList** out) {
  if (!out)
    return ZV_FAIL;
  void* block = ZVMemAlloc(sizeof(NameList));
  *out = block ? new (block) NameList() : nullptr;
  return *out ? ZV_OK : ZV_FAIL;
}
