// The lines of one block, kept by value in an array inside the block.
//
// A look-up by line number then reads the block and nothing else. The array inside has room for
// 51 lines, a loaded block's 50 and one more; a block holds its lines on the heap exactly while it
// has more than that. Lines move as bytes (see C_Line), so a line's address holds only until the
// next change to the block's lines: whatever keeps a place in the text keeps its block and index
// (C_Cursor, Location).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "text/C_Line.h"

namespace zv {

class LineArray {
public:
  static constexpr size_t kInline = 51;

  LineArray() = default;
  LineArray(const LineArray&) = delete;
  LineArray& operator=(const LineArray&) = delete;
  ~LineArray() {
    clear();
    if (data_ != Inline())
      ::operator delete(data_);
  }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  C_Line* data() noexcept { return data_; }
  const C_Line* data() const noexcept { return data_; }
  C_Line* begin() noexcept { return data_; }
  C_Line* end() noexcept { return data_ + size_; }
  const C_Line* begin() const noexcept { return data_; }
  const C_Line* end() const noexcept { return data_ + size_; }
  C_Line& operator[](size_t i) noexcept { return data_[i]; }
  const C_Line& operator[](size_t i) const noexcept { return data_[i]; }
  // The line at an index, or null past the end.
  C_Line* At(size_t i) const noexcept { return i < size_ ? data_ + i : nullptr; }
  // The line at an index below the count of lines, for a caller that knows the count already:
  // the lines are inside the block unless there are more than fit there, so a look-up by number
  // reads the line without waiting for the block's own fields.
  // (A branch, not a select: the inline address must not wait for data_.)
  C_Line* AtCounted(size_t i, size_t count) const noexcept {
    if (__builtin_expect(count <= kInline, 1))
      return const_cast<LineArray*>(this)->Inline() + i;
    return data_ + i;
  }
  C_Line& front() noexcept { return data_[0]; }
  C_Line& back() noexcept { return data_[size_ - 1]; }
  // The index of a line of this array, or -1.
  int32_t IndexOf(const C_Line* line) const noexcept {
    return line >= data_ && line < data_ + size_ ? static_cast<int32_t>(line - data_) : -1;
  }

  void push_back(C_Line&& line) { insert(size_, std::move(line)); }

  void insert(size_t index, C_Line&& line) {
    Grow(size_ + 1);
    Shift(index, index + 1, size_ - index);
    ::new (data_ + index) C_Line(std::move(line));
    ++size_;
  }

  // Destroys the lines from..to and closes the gap.
  void erase(size_t from, size_t to) noexcept {
    std::destroy(data_ + from, data_ + to);
    Shift(to, from, size_ - to);
    size_ -= to - from;
    Shrink();
  }

  void clear() noexcept { erase(0, size_); }
  // Room for count more lines, so that moving them in cannot fail.
  void Reserve(size_t count) { Grow(size_ + count); }

  // Moves the lines from the index on to the end of another array.
  void MoveTail(size_t from, LineArray& to) {
    size_t count = size_ - from;
    to.Grow(to.size_ + count);
    std::memcpy(static_cast<void*>(to.data_ + to.size_), data_ + from, count * sizeof(C_Line));
    to.size_ += count;
    size_ = from;
    Shrink();
  }

private:
  C_Line* Inline() noexcept { return reinterpret_cast<C_Line*>(inline_); }
  // Lines move by their bytes; the places they leave are not destroyed.
  void Shift(size_t from, size_t to, size_t count) noexcept {
    if (count)
      std::memmove(static_cast<void*>(data_ + to), data_ + from, count * sizeof(C_Line));
  }
  void Relocate(C_Line* array) noexcept {
    if (size_)
      std::memcpy(static_cast<void*>(array), data_, size_ * sizeof(C_Line));
    if (data_ != Inline())
      ::operator delete(data_);
    data_ = array;
  }
  void Grow(size_t wanted) {
    if (wanted <= capacity_)
      return;
    size_t capacity = std::max(wanted, capacity_ * 2);
    Relocate(static_cast<C_Line*>(::operator new(capacity * sizeof(C_Line))));
    capacity_ = capacity;
  }
  // Back into the block once the lines fit again (after the split that ends a merge).
  void Shrink() noexcept {
    if (data_ == Inline() || size_ > kInline)
      return;
    Relocate(Inline());
    capacity_ = kInline;
  }

  C_Line* data_ = Inline();
  size_t size_ = 0;
  size_t capacity_ = kInline;
  alignas(C_Line) unsigned char inline_[kInline * sizeof(C_Line)];
};

}  // namespace zv
