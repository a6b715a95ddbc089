// An array of plain values with a gap at the place of the last insertion or removal.
//
// Inserting or removing in the middle moves only the values between the gap and the new place,
// so edits that lie close together (near a caret) cost about the distance between them instead
// of everything behind them. Reading an index costs one comparison with the gap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace zv {

template <typename T>
class GapVector {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

  std::unique_ptr<T[]> data_;
  size_t capacity_ = 0;
  size_t gapStart_ = 0;
  size_t gapLength_ = 0;

public:
  class Iterator {
    const GapVector* owner_;
    size_t index_;

  public:
    Iterator(const GapVector* owner, size_t index) : owner_(owner), index_(index) {}
    T& operator*() const noexcept { return const_cast<GapVector*>(owner_)->operator[](index_); }
    Iterator& operator++() noexcept {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const noexcept { return index_ != other.index_; }
  };

  GapVector() = default;
  GapVector(size_t count, T value) { insert(0, count, value); }
  GapVector(const GapVector&) = delete;
  GapVector& operator=(const GapVector&) = delete;
  GapVector(GapVector&& other) noexcept { *this = std::move(other); }
  GapVector& operator=(GapVector&& other) noexcept {
    data_ = std::move(other.data_);
    capacity_ = std::exchange(other.capacity_, 0);
    gapStart_ = std::exchange(other.gapStart_, 0);
    gapLength_ = std::exchange(other.gapLength_, 0);
    return *this;
  }

  size_t size() const noexcept { return capacity_ - gapLength_; }
  bool empty() const noexcept { return size() == 0; }
  T& operator[](size_t i) noexcept { return data_[i < gapStart_ ? i : i + gapLength_]; }
  const T& operator[](size_t i) const noexcept { return data_[i < gapStart_ ? i : i + gapLength_]; }
  T& front() noexcept { return (*this)[0]; }
  const T& front() const noexcept { return (*this)[0]; }
  T& back() noexcept { return (*this)[size() - 1]; }
  Iterator begin() const noexcept { return {this, 0}; }
  Iterator end() const noexcept { return {this, size()}; }

  // Count copies of the value before the index.
  void insert(size_t at, size_t count, T value) {
    Reserve(count);
    MoveGap(at);
    std::fill(data_.get() + at, data_.get() + at + count, value);
    gapStart_ += count;
    gapLength_ -= count;
  }
  void insert(size_t at, T value) { insert(at, 1, value); }
  void push_back(T value) { insert(size(), 1, value); }

  void erase(size_t at, size_t count = 1) noexcept {
    MoveGap(at);
    gapLength_ += count;
  }
  void pop_back() noexcept { erase(size() - 1); }

  void clear() noexcept {
    gapStart_ = 0;
    gapLength_ = capacity_;
  }
  void assign(size_t count, T value) {
    clear();
    insert(0, count, value);
  }

  // Room for count more values; a new array keeps the gap where it was.
  void Reserve(size_t count) {
    if (gapLength_ >= count)
      return;
    size_t length = size();
    size_t capacity = std::max({capacity_ * 2, length + count, size_t{16}});
    std::unique_ptr<T[]> data(new T[capacity]);
    size_t after = length - gapStart_;
    if (capacity_) {
      std::memcpy(data.get(), data_.get(), gapStart_ * sizeof(T));
      std::memcpy(data.get() + capacity - after, data_.get() + gapStart_ + gapLength_, after * sizeof(T));
    }
    data_ = std::move(data);
    capacity_ = capacity;
    gapLength_ = capacity - length;
  }

private:
  void MoveGap(size_t to) noexcept {
    T* data = data_.get();
    if (to < gapStart_)
      std::memmove(data + to + gapLength_, data + to, (gapStart_ - to) * sizeof(T));
    else if (to > gapStart_)
      std::memmove(data + gapStart_, data + gapStart_ + gapLength_, (to - gapStart_) * sizeof(T));
    gapStart_ = to;
  }
};

}  // namespace zv
