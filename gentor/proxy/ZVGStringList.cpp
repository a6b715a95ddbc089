/*
 * Keeps texts in two parallel arrays, one of buffers and one of their capacities, which must be
 * moved, grown and freed together. Adding first secures a slot, then a buffer, and only then
 * raises Count, so a failed allocation leaves the existing items as they were. Texts are copied in
 * by SetAt and AppendAt, which swap a buffer for a larger one when needed. Pointers from GetAt are
 * therefore valid only until their item is changed or the list is emptied.
 */
#include "ZVGStringList.h"

#include <cstring>

#include "TextCompare.h"
#include "host/hostshared.h"

namespace {

// Counts characters without the closing zero; the text must not be null.
std::int32_t textLength(const char16_t* text) noexcept {
  std::int32_t n = 0;
  while (text[n] != 0)
    ++n;
  return n;
}

// A zero-filled block of `count` elements from the host allocator, or none.
template <typename T>
T* zeroedArray(std::int32_t count) {
  const auto bytes = static_cast<std::uint32_t>(count) * sizeof(T);
  auto* block = static_cast<T*>(ZVMemAlloc(bytes));
  if (block)
    std::memset(block, 0, bytes);
  return block;
}

}  // namespace

ZVGStringList::ZVGStringList() { MakeSlots(kSlotStep); }

// GrowStep is copied before the items because AddEmpty sizes buffers by it. Each text is copied
// into a buffer of the new list, so the two lists share no memory.
ZVGStringList::ZVGStringList(const ZVGStringList& source) : GrowStep(source.GrowStep) {
  MakeSlots(source.SlotCapacity);
  for (std::int32_t i = 0; i < source.Count; ++i)
    Add(source.GetAt(i));
}

ZVGStringList::~ZVGStringList() { FreeAll(); }

void* ZVGStringList::AllocBlock(std::uint32_t bytes) {
  void* block = ZVMemAlloc(bytes);
  if (block)
    std::memset(block, 0, bytes);
  return block;
}

void ZVGStringList::FreeBlock(void* block) {
  if (block)
    ZVMemFree(block);
}

bool ZVGStringList::MakeSlots(std::int32_t capacity) {
  // The old pointers are overwritten without being freed, so this may run only in a constructor or
  // after FreeAll. If either array is missing both are given up, which leaves a list with capacity
  // 0.
  Capacities = zeroedArray<std::int32_t>(capacity);
  Items = zeroedArray<char16_t*>(capacity);
  if (!Capacities || !Items) {
    ZVMemFree(Capacities);
    ZVMemFree(Items);
    Capacities = nullptr;
    Items = nullptr;
    SlotCapacity = 0;
    return false;
  }
  SlotCapacity = capacity;
  return true;
}

bool ZVGStringList::GrowSlots() {
  // A full list of 10 slots moves to arrays of 20. After FreeAll both numbers are 0, so the next
  // add allocates 10 slots and the list can be used again.
  if (Count < SlotCapacity)
    return true;
  const std::int32_t capacity = SlotCapacity + kSlotStep;
  // Both new arrays must exist before the old ones are released; otherwise the list stays
  // unchanged and the add fails.
  auto* capacities = zeroedArray<std::int32_t>(capacity);
  auto* items = zeroedArray<char16_t*>(capacity);
  if (!capacities || !items) {
    ZVMemFree(capacities);
    ZVMemFree(items);
    return false;
  }
  if (Count > 0) {
    // The buffers themselves stay where they are. Only their pointers move, so texts obtained from
    // GetAt survive this growth.
    std::memcpy(capacities, Capacities, static_cast<std::size_t>(Count) * sizeof(std::int32_t));
    std::memcpy(items, Items, static_cast<std::size_t>(Count) * sizeof(char16_t*));
  }
  ZVMemFree(Capacities);
  ZVMemFree(Items);
  Capacities = capacities;
  Items = items;
  SlotCapacity = capacity;
  return true;
}

// Gives item `index` a new buffer of `capacity` characters, keeping its text when asked.
bool ZVGStringList::ReplaceBuffer(std::int32_t index, std::int32_t capacity, bool keepText) {
  // The old buffer is freed only once the new one exists, so on failure the item keeps its text.
  // With keepText, the capacity must have room for the old text and its closing zero.
  auto* buffer = zeroedArray<char16_t>(capacity);
  if (!buffer)
    return false;
  if (keepText && Items[index])
    std::memcpy(buffer, Items[index], static_cast<std::size_t>(textLength(Items[index]) + 1) * sizeof(char16_t));
  ZVMemFree(Items[index]);
  Items[index] = buffer;
  Capacities[index] = capacity;
  return true;
}

std::int32_t ZVGStringList::AddEmpty() {
  if (!GrowSlots())
    return -1;
  // Even an empty item gets a zeroed buffer, so GetAt returns "" for it and SetAt has a capacity
  // to compare with.
  auto* buffer = zeroedArray<char16_t>(GrowStep);
  if (!buffer)
    return -1;
  Items[Count] = buffer;
  Capacities[Count] = GrowStep;
  return Count++;
}

std::int32_t ZVGStringList::Add(const char16_t* text) {
  // Null text makes SetAt return -2 without changing anything, so the new item simply stays empty
  // and its index is still returned.
  const std::int32_t index = AddEmpty();
  if (index >= 0)
    SetAt(index, text);
  return index;
}

std::int32_t ZVGStringList::InsertAt(std::int32_t index, const char16_t* text) {
  // An index equal to Count is allowed and appends.
  if (index < 0 || index > Count || !GrowSlots())
    return -1;
  auto* buffer = zeroedArray<char16_t>(GrowStep);
  if (!buffer)
    return -1;
  // Both arrays shift by one slot in the same way; GrowSlots has made sure of the room. The ranges
  // overlap, which is why memmove is used.
  const auto moved = static_cast<std::size_t>(Count - index);
  std::memmove(Items + index + 1, Items + index, moved * sizeof(char16_t*));
  std::memmove(Capacities + index + 1, Capacities + index, moved * sizeof(std::int32_t));
  ++Count;
  Items[index] = buffer;
  Capacities[index] = GrowStep;
  SetAt(index, text);
  return index;
}

std::int32_t ZVGStringList::SetAt(std::int32_t index, const char16_t* text) {
  if (index < 0 || index >= Count)
    return -1;
  if (!text)
    return -2;
  const std::int32_t needed = textLength(text) + 1;
  // With a step of 1024, a text of 1022 characters needs 1023 and fits. One of 1023 needs 1024,
  // which reaches the capacity, so the buffer becomes (1024 / 1024 + 1) * 1024 + 1 = 2049
  // characters. The old text is not carried over since it is about to be overwritten.
  if (needed >= Capacities[index] && !ReplaceBuffer(index, (needed / GrowStep + 1) * GrowStep + 1, false))
    return -1;
  std::memcpy(Items[index], text, static_cast<std::size_t>(needed) * sizeof(char16_t));
  return 0;
}

std::int32_t ZVGStringList::AppendAt(std::int32_t index, const char16_t* text) {
  if (index < 0 || index >= Count)
    return -1;
  if (!text)
    return -2;
  const std::int32_t used = textLength(Items[index]);
  const std::int32_t added = textLength(text);
  const std::int32_t total = used + added + 1;
  // The old text must survive here, hence keepText. With 1000 characters present and 100 added,
  // the total is 1101, and a 1024 buffer is replaced by one of (1 + 1) * 1024 = 2048.
  if (total >= Capacities[index] && !ReplaceBuffer(index, (total / GrowStep + 1) * GrowStep, true))
    return -1;
  std::memcpy(Items[index] + used, text, static_cast<std::size_t>(added + 1) * sizeof(char16_t));
  return 0;
}

const char16_t* ZVGStringList::GetAt(std::int32_t index) const {
  if (!Items || index < 0 || index >= Count)
    return nullptr;
  return Items[index];
}

std::int32_t ZVGStringList::Find(const char16_t* text) const {
  if (!text)
    return -1;
  for (std::int32_t i = 0; i < Count; ++i)
    if (EqualIgnoringCase(Items[i], text))
      return i;
  return -1;
}

void ZVGStringList::FreeAll() {
  // Item buffers go first, because the array that holds their pointers is released next.
  for (std::int32_t i = 0; i < Count; ++i)
    ZVMemFree(Items[i]);
  ZVMemFree(Items);
  ZVMemFree(Capacities);
  Items = nullptr;
  Capacities = nullptr;
  SlotCapacity = 0;
  Count = 0;
}

void ZVGStringList::RemoveAll() {
  // Slots return to 10 however far the list had grown, while GrowStep keeps its value.
  FreeAll();
  MakeSlots(kSlotStep);
}
