// Host lists: made empty in a pool for a host service to fill.
#include "host/hostshared.h"
#include "hostsharedControl.h"

ZVList* ZVListCreate(void* pool) {
  auto* list = static_cast<ZVList*>(ZVPoolAlloc(pool, sizeof(ZVList)));
  if (list)
    *list = ZVList{pool, 0, nullptr, nullptr};
  return list;
}

// Links a new entry at the tail and returns 1; with a null list or a failed allocation it returns
// 0 and leaves the list unchanged.
std::int32_t ZVStubListAppend(ZVList* list, const char16_t* text) {
  if (!list)
    return 0;
  auto* entry = static_cast<ZVListEntry*>(ZVPoolAlloc(list->Pool, sizeof(ZVListEntry)));
  char16_t* copy = entry ? ZVPoolStrDup(list->Pool, nullptr, text) : nullptr;
  // A null copy also stands for a failed entry allocation, so entry may be null here.
  if (!copy) {
    ZVPoolFree(list->Pool, entry);
    return 0;
  }
  *entry = ZVListEntry{nullptr, copy};
  (list->Last ? list->Last->Next : list->First) = entry;
  list->Last = entry;
  ++list->Count;
  return 1;
}
