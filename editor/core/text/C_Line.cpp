#include "text/C_Line.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <new>

#include "text/EditOwner.h"
#include "text/LineStore.h"

namespace zv {

namespace {

constexpr int32_t kMaxLength = INT32_MAX - 32;

// The capacity a line gets: the request, or the length rounded up when the text is longer.
int32_t CapacityFor(int32_t capacity, const char16_t* text, int32_t& length) {
  length = text ? std::clamp(length, 0, kMaxLength) : 0;
  capacity = std::max(capacity, 0);
  return length > capacity ? C_Line::RoundCapacity(length) : capacity;
}

// Lines are many: their object is kept to two pointers and six numbers.
static_assert(sizeof(C_Line) <= 2 * sizeof(void*) + 24, "C_Line grew");

}  // namespace

C_Line::C_Line(int32_t capacity, const char16_t* text, int32_t length) {
  capacity = CapacityFor(capacity, text, length);
  text_ = new char16_t[static_cast<size_t>(capacity) + 1];
  Fill(capacity, text, length);
}

C_Line::C_Line(InlineArray array, int32_t capacity, const char16_t* text, int32_t length) : inline_(array.units) {
  text_ = InlineUnits();
  Fill(capacity, text, length);
}

std::unique_ptr<C_Line> C_Line::Make(int32_t capacity, const char16_t* text, int32_t length) {
  capacity = CapacityFor(capacity, text, length);
  if (capacity >= kMaxInline)
    return std::make_unique<C_Line>(capacity, text, length);
  int32_t units = capacity + 1;
  void* memory = ::operator new(sizeof(C_Line) + static_cast<size_t>(units) * sizeof(char16_t));
  return std::unique_ptr<C_Line>(::new (memory) C_Line(InlineArray{static_cast<uint16_t>(units)}, capacity, text, length));
}

LinePtr C_Line::Make(LineStore& store, std::u16string_view text) {
  auto length = static_cast<int32_t>(std::min<size_t>(text.size(), kMaxLength));
  int32_t capacity = RoundCapacity(length);
  uint16_t place = 0;
  void* memory = capacity < kMaxInline
                     ? store.Allocate(sizeof(C_Line) + static_cast<size_t>(capacity + 1) * sizeof(char16_t), place)
                     : nullptr;
  if (!memory)
    return Make(capacity, text.data(), length);
  LinePtr line(::new (memory) C_Line(InlineArray{static_cast<uint16_t>(capacity + 1)}, capacity, text.data(), length));
  line->stored_ = place;
  return line;
}

void LineDelete::operator()(C_Line* line) const noexcept {
  uint16_t place = line->stored_;
  if (place == 0) {
    delete line;
    return;
  }
  size_t size = sizeof(C_Line) + size_t{line->inline_} * sizeof(char16_t);
  line->~C_Line();
  LineStore::Release(line, size, place);
}

C_Line::~C_Line() {
  if (!TextIsInline())
    delete[] text_;
}

// The text is copied in and only the spare units (and the one beyond) are zeroed.
void C_Line::Fill(int32_t capacity, const char16_t* text, int32_t length) {
  capacity_ = capacity;
  if (length)
    std::memcpy(text_, text, static_cast<size_t>(length) * sizeof(char16_t));
  std::fill(text_ + length, text_ + capacity + 1, u'\0');
  length_ = length;
}

void C_Line::Reallocate(int32_t capacity) {
  char16_t* array = capacity < inline_ ? InlineUnits() : new char16_t[static_cast<size_t>(capacity) + 1];
  if (array != text_) {
    std::memmove(array, text_, static_cast<size_t>(length_) * sizeof(char16_t));
    if (!TextIsInline())
      delete[] text_;
    text_ = array;
  }
  std::fill(text_ + length_, text_ + capacity + 1, u'\0');
  capacity_ = capacity;
}

bool C_Line::Reserve(int32_t length) {
  if (length <= capacity_)
    return true;
  if (length > kMaxLength)
    return false;
  Reallocate(RoundCapacity(length));
  return true;
}

int32_t C_Line::Insert(const char16_t* text, int32_t count, int32_t at) {
  return Replace(text, count, at, 0);
}

int32_t C_Line::Delete(int32_t at, int32_t count) {
  if (at < 0 || count < 0 || count > length_ - at)
    return 0;
  char16_t* p = text_;
  std::memmove(p + at, p + at + count, static_cast<size_t>(length_ - at - count) * sizeof(char16_t));
  length_ -= count;
  unchangedBefore = std::min(unchangedBefore, at);
  std::fill(p + length_, p + length_ + count, u'\0');
  return 1;
}

int32_t C_Line::Replace(const char16_t* text, int32_t count, int32_t at, int32_t oldCount) {
  if (count < 0 || oldCount < 0 || (count > 0 && !text))
    return 0;
  at = std::clamp(at, 0, length_);
  oldCount = std::min(oldCount, length_ - at);
  if (count > kMaxLength - (length_ - oldCount))
    return 0;
  int32_t newLength = length_ - oldCount + count;
  if (!Reserve(newLength))
    return 0;
  char16_t* p = text_;
  std::memmove(p + at + count, p + at + oldCount, static_cast<size_t>(length_ - at - oldCount) * sizeof(char16_t));
  if (count)
    std::memmove(p + at, text, static_cast<size_t>(count) * sizeof(char16_t));
  if (newLength < length_)
    std::fill(p + newLength, p + length_, u'\0');
  length_ = newLength;
  unchangedBefore = std::min(unchangedBefore, at);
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
  std::fill(text_ + newLength, text_ + length_, u'\0');
  length_ = newLength;
  unchangedBefore = std::min(unchangedBefore, newLength);
  if (shrink) {
    int32_t capacity = RoundCapacity(newLength);
    if (capacity != capacity_)
      Reallocate(capacity);
  }
  return 1;
}

int32_t C_Line::ClampCount(int32_t from, int32_t count) const noexcept {
  from = std::clamp(from, 0, length_);
  return count < 0 || count > length_ - from ? length_ - from : count;
}

int32_t C_Line::DisplayWidth(const EditOwner* owner, int32_t n) const {
  if (n < 0 || n > length_)
    n = length_;
  // Without a tab every character is one column wide (counting them is a loop without branches).
  const char16_t* p = text_;
  int32_t tabs = 0;
  for (int32_t i = 0; i < n; ++i)
    tabs += p[i] == u'\t';
  if (tabs == 0)
    return n;
  int32_t tab = TabWidthOf(owner);
  int64_t width = 0;
  for (int32_t i = 0; i < n; ++i)
    width = p[i] == u'\t' ? NextTabColumn(width, tab) : width + 1;
  return static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max()));
}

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
  AttrSplitRecord record{number, attribute, 0};
  if (column == 0) {
    if (owner->AttrSplit(record) == 0) {
      added.attribute = attribute;
      attribute = 0;
    } else {
      attribute = record.attribute;
      added.attribute = record.newAttribute;
    }
    return;
  }
  owner->AttrSplitMid(record);
  if (added.attribute)
    owner->AttrReleased(added.attribute);
  added.attribute = record.newAttribute;
}

// The host merges the attributes of two joined lines; both old ones are released.
void C_Line::JoinAttributes(EditOwner* owner, C_Line& next, int32_t number) {
  if (!owner)
    return;
  AttrJoinRecord record{number, attribute, next.attribute, 0};
  owner->AttrJoin(record);
  if (attribute)
    owner->AttrReleased(attribute);
  if (next.attribute)
    owner->AttrReleased(next.attribute);
  attribute = record.merged;
  next.attribute = 0;
}

void C_Line::Terminate() {
  // The array always keeps one unit beyond the capacity, and the spare units are kept zero.
  text_[length_] = u'\0';
}

}  // namespace zv
