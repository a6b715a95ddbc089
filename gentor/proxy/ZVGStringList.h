// ZVGStringList: the growable list of wide texts that the generators use to collect names and
// sources. Each item owns its own buffer, sized in whole grow steps, so that texts can be
// replaced and appended to in place. Every array and buffer comes from the host allocator
// (ZVMemAlloc) and goes back to it (ZVMemFree).
//
// Users read `Count` directly and items only through GetAt. Not thread-safe.
#pragma once

#include <cstdint>

class ZVGStringList {
public:
  std::int32_t GrowStep = 1024;   // unit, in characters, of every item buffer
  std::int32_t SlotCapacity = 0;  // entries in both arrays; grows by 10
  std::int32_t Count = 0;         // items in use: 0 .. Count-1
  std::int32_t* Capacities = nullptr;  // capacity in characters of each item's buffer
  char16_t** Items = nullptr;          // each item's zero-terminated text

  ZVGStringList();
  ZVGStringList(const ZVGStringList& source);
  ZVGStringList& operator=(const ZVGStringList&) = delete;
  // Virtual so that a derived list is destroyed whole through a base pointer.
  virtual ~ZVGStringList();

  // A block of `bytes`, zero-filled, or none; a derived list may bring its own memory. The
  // list's own operations do not use these two.
  virtual void* AllocBlock(std::uint32_t bytes);
  virtual void FreeBlock(void* block);  // none is ignored

  std::int32_t AddEmpty();                                // index of a new empty item at the end
  std::int32_t Add(const char16_t* text);                 // index of a new item (none: empty)
  std::int32_t InsertAt(std::int32_t index, const char16_t* text);  // 0 <= index <= Count
  std::int32_t SetAt(std::int32_t index, const char16_t* text);     // 0, -1 bad index, -2 none
  std::int32_t AppendAt(std::int32_t index, const char16_t* text);  // 0, -1 bad index, -2 none
  const char16_t* GetAt(std::int32_t index) const;        // none outside 0 .. Count-1
  std::int32_t Find(const char16_t* text) const;          // first equal ignoring case, or -1
  void FreeAll();    // no items, no arrays, slot capacity 0
  void RemoveAll();  // no items, 10 fresh slots

private:
  static constexpr std::int32_t kSlotStep = 10;

  bool GrowSlots();
  bool MakeSlots(std::int32_t capacity);
  bool ReplaceBuffer(std::int32_t index, std::int32_t capacity, bool keepText);
};
