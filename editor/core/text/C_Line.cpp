/*
 * Holds one line's text and edits it in place, with the array in a store, behind Extras, or
 * absent. The top bits of bits_ tell which, and Release and ExtrasOrNull go by them. Text edits
 * check their arguments, get room through Reserve where they can grow, report to NoteEdit while
 * the old text and length still stand, and only then move units. Units past the length are kept
 * zero throughout. Reallocate is the one way from a store array to one with Extras, and it carries
 * existing Extras along.
 */
#include "text/C_Line.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "text/EditOwner.h"
#include "text/LineStore.h"

namespace zv {

// A block moves its lines by copying their bytes: nothing inside a line points at the line.
static_assert(sizeof(C_Line) == sizeof(void*) + 8, "C_Line grew");
static_assert(std::is_standard_layout_v<C_Line>, "C_Line moves as bytes");

// Null text counts as empty. A request of 20 for 5 characters gives 20 units, while a request of 0
// gives 16, since only a capacity that is too small is replaced by the rounded length.
C_Line::C_Line(int32_t capacity, const char16_t* text, int32_t length) {
  length = text ? std::clamp(length, 0, kMaxLength) : 0;
  capacity = std::clamp(capacity, 0, kMaxLength);
  if (length > capacity)
    capacity = RoundCapacity(length);
  if (capacity > 0)
    Reallocate(capacity);
  Fill(text, length);
}

C_Line::C_Line(LineStore& store, std::u16string_view text) {
  int32_t length = Clamp(text.size());
  int32_t capacity = RoundCapacity(length);
  // The capacity goes into bits_ before Fill runs, because Fill zeroes up to Capacity().
  if (char16_t* array = capacity > 0 ? store.Allocate(static_cast<size_t>(capacity)) : nullptr) {
    text_ = array;
    bits_ = static_cast<uint32_t>(capacity) | kStored;
  } else if (capacity > 0) {
    Reallocate(capacity);
  }
  Fill(text.data(), length);
}

C_Line& C_Line::operator=(C_Line&& other) noexcept {
  if (this != &other) {
    Release();
    text_ = other.text_;
    length_ = other.length_;
    bits_ = other.bits_;
    other.Forget();
  }
  return *this;
}

void C_Line::Forget() noexcept {
  text_ = EmptyText();
  length_ = 0;
  bits_ = 0;
}

void C_Line::Release() noexcept {
  if (bits_ & kStored) {
    LineStore::Release(text_, static_cast<size_t>(Capacity()));
  } else if (Extras* extras = ExtrasOrNull()) {
    // The resource is read out first because the Extras that name it are destroyed before their
    // memory goes back. The size handed back is worked out from Capacity(), so bits_ must hold
    // exactly the capacity that was allocated.
    std::pmr::memory_resource* resource = extras->resource;
    extras->~Extras();
    if (resource)
      resource->deallocate(extras, ArrayBytes(Capacity()), alignof(Extras));
    else
      ::operator delete(extras);
  }
  Forget();
}

// The text is copied in and the spare units are zeroed.
void C_Line::Fill(const char16_t* text, int32_t length) {
  if (length)
    std::memcpy(text_, text, static_cast<size_t>(length) * sizeof(char16_t));
  std::fill(text_ + length, text_ + Capacity(), u'\0');
  length_ = length;
}

// A line that already has Extras stays with their resource, whatever the caller passes. Allocation
// comes before any change, so when it throws the line is as it was.
void C_Line::Reallocate(int32_t capacity, std::pmr::memory_resource* resource) {
  Extras* old = ExtrasOrNull();
  if (old)
    resource = old->resource;
  void* memory = resource ? resource->allocate(ArrayBytes(capacity), alignof(Extras)) : ::operator new(ArrayBytes(capacity));
  auto* extras = old ? ::new (memory) Extras(std::move(*old)) : ::new (memory) Extras();
  extras->resource = resource;
  auto* array = reinterpret_cast<char16_t*>(extras + 1);
  int32_t kept = std::min(length_, capacity);
  // Cutting text off here bypasses NoteEdit, so the tab count is dropped and taken afresh when
  // next asked for.
  if (kept < length_)
    extras->tabs = -1;
  if (kept)
    std::memcpy(array, text_, static_cast<size_t>(kept) * sizeof(char16_t));
  std::fill(array + kept, array + capacity, u'\0');
  // Release resets the length to 0, so the kept length is set aside before it and put back after.
  int32_t length = kept;
  Release();
  text_ = array;
  length_ = length;
  bits_ = static_cast<uint32_t>(capacity) | kHeap;
}

// Moves the array even when the capacity is 0; the line then has Extras with no units behind them.
// Pointers from Text() taken earlier are stale after such a move.
C_Line::Extras& C_Line::MakeExtras(std::pmr::memory_resource* resource) {
  if (!(bits_ & kHeap))
    Reallocate(Capacity(), resource);
  return *ExtrasOrNull();
}

void C_Line::SetElements(ElementListPtr elements) {
  if (Extras* extras = ExtrasOrNull())
    extras->elements = std::move(elements);
  else if (elements)
    MakeExtras(elements->get_allocator().resource()).elements = std::move(elements);
}

void C_Line::FreeElements() noexcept {
  if (Extras* extras = ExtrasOrNull())
    extras->elements.reset();
}

bool C_Line::Reserve(int32_t length) {
  if (length <= Capacity())
    return true;
  if (length > kMaxLength)
    return false;
  // An eighth more than before at least, so that typing into a long line copies it seldom.
  int32_t grown = Capacity() + Capacity() / 8;
  // From 160 units, a request for 161 grows to 180 and rounds up to 192. A request beyond the
  // eighth wins: 300 gives 304.
  Reallocate(RoundCapacity(std::clamp(grown, length, kMaxLength)));
  return true;
}

int32_t C_Line::Insert(const char16_t* text, int32_t count, int32_t at) {
  return Replace(text, count, at, 0);
}

// Unlike Replace, a range that does not fit the line is refused, not clipped. A count of 0 at a
// valid place answers 1. No memory is needed, so the array stays where it is.
int32_t C_Line::Delete(int32_t at, int32_t count) {
  if (at < 0 || count < 0 || count > length_ - at)
    return 0;
  char16_t* p = text_;
  NoteEdit(at, p + at, count, nullptr, 0);
  std::memmove(p + at, p + at + count, static_cast<size_t>(length_ - at - count) * sizeof(char16_t));
  length_ -= count;
  std::fill(p + length_, p + length_ + count, u'\0');
  return 1;
}

// Position and old count are clipped to the line. In "abcdef", replacing 3 at 2 with "X" moves "f"
// to index 3, writes "X" at 2 and zeroes units 4 and 5, giving "abXf". The answer is the count
// inserted, so a pure removal answers 0, just as a refusal does.
int32_t C_Line::Replace(const char16_t* text, int32_t count, int32_t at, int32_t oldCount) {
  if (count < 0 || oldCount < 0 || (count > 0 && !text))
    return 0;
  at = std::clamp(at, 0, length_);
  oldCount = std::min(oldCount, length_ - at);
  // Written as a subtraction so that a huge count cannot overflow the sum.
  if (count > kMaxLength - (length_ - oldCount))
    return 0;
  int32_t newLength = length_ - oldCount + count;
  if (!Reserve(newLength))
    return 0;
  char16_t* p = text_;
  // Must come before the moves: it counts tabs in the characters about to be overwritten and
  // measures the tail with the old length.
  NoteEdit(at, p + at, oldCount, text, count);
  std::memmove(p + at + count, p + at + oldCount, static_cast<size_t>(length_ - at - oldCount) * sizeof(char16_t));
  if (count)
    std::memmove(p + at, text, static_cast<size_t>(count) * sizeof(char16_t));
  if (newLength < length_)
    std::fill(p + newLength, p + length_, u'\0');
  length_ = newLength;
  return count;
}

int32_t C_Line::CopyOut(char16_t* buffer, int32_t max, int32_t from) const {
  if (!buffer || max <= 0 || from < 0 || from >= length_)
    return 0;
  int32_t n = std::min(length_ - from, max);
  std::memcpy(buffer, text_ + from, static_cast<size_t>(n) * sizeof(char16_t));
  return n;
}

int32_t C_Line::Truncate(int32_t newLength, bool shrink) {
  if (newLength < 0 || newLength > length_)
    return 0;
  NoteEdit(newLength, text_ + newLength, length_ - newLength, nullptr, 0);
  std::fill(text_ + newLength, text_ + length_, u'\0');
  length_ = newLength;
  // Giving memory back is only an economy: without memory for a smaller array the line keeps its own.
  if (shrink) {
    int32_t capacity = RoundCapacity(newLength);
    try {
      if (capacity != Capacity())
        Reallocate(capacity);
    } catch (const std::bad_alloc&) {
    }
  }
  return 1;
}

// A negative count means the rest of the line. With length 10, from 7 and count 5 the answer is 3.
int32_t C_Line::ClampCount(int32_t from, int32_t count) const noexcept {
  from = std::clamp(from, 0, length_);
  return count < 0 || count > length_ - from ? length_ - from : count;
}

namespace {

int32_t TabsIn(const char16_t* p, int32_t n) noexcept {
  // A loop without branches: the count of a long line is quick.
  int32_t tabs = 0;
  for (int32_t i = 0; i < n; ++i)
    tabs += p[i] == u'\t';
  return tabs;
}

}  // namespace

void C_Line::SetUnchangedBefore(int32_t column) {
  Write(&Extras::unchangedBefore, column);
  Write(&Extras::unchangedTail, column == length_ ? length_ : 0);
}

void C_Line::NoteEdit(int32_t column, const char16_t* removed, int32_t removedCount, const char16_t* inserted,
                      int32_t insertedCount) noexcept {
  Extras* extras = ExtrasOrNull();
  if (!extras)
    return;
  // Replacing 3 characters at column 4 of a 10-character line leaves at most 4 unchanged in front
  // and 3 behind. Taking the minimum lets several edits between scans add up.
  extras->unchangedBefore = std::min(extras->unchangedBefore, column);
  extras->unchangedTail = std::min(extras->unchangedTail, length_ - column - removedCount);
  if (extras->tabs >= 0)
    extras->tabs += TabsIn(inserted, insertedCount) - TabsIn(removed, removedCount);
}

// Without Extras there is nowhere to keep the count, so such a line is read again on each call.
int32_t C_Line::TabCount() const noexcept {
  const Extras* extras = ExtrasOrNull();
  if (extras && extras->tabs >= 0)
    return extras->tabs;
  int32_t tabs = TabsIn(text_, length_);
  if (extras)
    extras->tabs = tabs;
  return tabs;
}

int32_t C_Line::DisplayWidth(const EditOwner* owner, int32_t n) const {
  if (n < 0 || n >= length_) {
    n = length_;
    if (TabCount() == 0)
      return n;
  }
  // Without a tab every character is one column wide.
  const char16_t* p = text_;
  if (TabsIn(p, n) == 0)
    return n;
  int32_t tab = TabWidthOf(owner);
  int64_t width = 0;
  for (int32_t i = 0; i < n; ++i)
    width = p[i] == u'\t' ? NextTabColumn(width, tab) : width + 1;
  // The sum is kept in 64 bits and capped, since a long run of tabs can be wider than an int32_t
  // holds.
  return static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max()));
}

// A column inside a tab gives the index after it: with tab width 4, column 2 of "a", tab, "b"
// answers 2. Columns past the end, like negative ones, give the length.
int32_t C_Line::IndexFromColumn(const EditOwner* owner, int32_t column) const {
  if (column < 0)
    return length_;
  int32_t tab = TabWidthOf(owner);
  int64_t width = 0;
  for (int32_t i = 0; i < length_; ++i) {
    if (width >= column)
      return i;
    width = text_[i] == u'\t' ? NextTabColumn(width, tab) : width + 1;
  }
  return length_;
}

// The host shares a split line's attribute between the halves (at column 0 it may move whole).
void C_Line::SplitAttributes(EditOwner* owner, C_Line& added, int32_t number, int32_t column) {
  if (!owner)
    return;
  AttrSplitRecord record{number, Attribute(), 0};
  if (column == 0) {
    // An answer of 0 means the attribute moves whole to the added line and this one is left with
    // none; otherwise both values come from the record.
    if (owner->AttrSplit(record) == 0) {
      added.SetAttribute(Attribute());
      SetAttribute(0);
    } else {
      SetAttribute(record.attribute);
      added.SetAttribute(record.newAttribute);
    }
    return;
  }
  // This line keeps its own attribute here; only the added line takes a value from the record,
  // after its old one is released.
  owner->AttrSplitMid(record);
  if (added.Attribute())
    owner->AttrReleased(added.Attribute());
  added.SetAttribute(record.newAttribute);
}

// The host merges the attributes of two joined lines; both old ones are released.
void C_Line::JoinAttributes(EditOwner* owner, C_Line& next, int32_t number) {
  if (!owner)
    return;
  AttrJoinRecord record{number, Attribute(), next.Attribute(), 0};
  // The host sees both attributes before either is released, so it can still read them while
  // merging.
  owner->AttrJoin(record);
  if (Attribute())
    owner->AttrReleased(Attribute());
  if (next.Attribute())
    owner->AttrReleased(next.Attribute());
  SetAttribute(record.merged);
  next.SetAttribute(0);
}

// Spare units are kept zero, so only a full array needs room first.
void C_Line::Terminate() {
  // Making room may move the array, so fetch Text() after this call, not before.
  if (length_ == Capacity())
    Reserve(length_ + 1);
  if (length_ < Capacity())
    text_[length_] = u'\0';
}

}  // namespace zv
