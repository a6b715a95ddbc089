// One line of text: UTF-16 code units in an array that grows in steps of 16 units.
//
// Lines of the text are made by C_Line::Make with their first array right behind the object, so
// a line is one allocation and reading it touches one place; an array that has to grow moves to
// the heap. Lines loaded or inserted in bulk are made in a LineStore instead, side by side in its
// chunks, and are owned through LinePtr, which gives them back there. Lines built as members (the
// copies kept by undo records) keep their array on the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "text/ColorElement.h"

namespace zv {

class EditOwner;
class LineStore;
class C_Line;

// Deletes a line wherever it was made: the heap, or a LineStore.
struct LineDelete {
  LineDelete() = default;
  LineDelete(std::default_delete<C_Line>) noexcept {}  // lines made by Make are taken over
  void operator()(C_Line* line) const noexcept;
};
using LinePtr = std::unique_ptr<C_Line, LineDelete>;

class C_Line {
  char16_t* text_ = nullptr;

public:
  ElementListPtr elements;  // colour elements; null while the line is not scanned

private:
  int32_t length_ = 0;
  int32_t capacity_ = 0;
  uint16_t inline_ = 0;  // units allocated behind the object, the spare one included; 0 for none
  uint16_t stored_ = 0;  // the object's place in its LineStore chunk; 0 for one on the heap
  friend struct LineDelete;

public:
  int32_t scanState = 0;                  // the scanner's state at the start of the line
  int32_t attribute = 0;                  // the host's line attribute, 0 for none
  // Columns before this are unchanged since the elements were made, so a rescan after a keystroke
  // can resume near it; every text change lowers it, a complete scan raises it to the line's end.
  int32_t unchangedBefore = 0;

  // Capacity is the request, or the length rounded up to 16 when the text is longer.
  C_Line(int32_t capacity, const char16_t* text, int32_t length);
  explicit C_Line(std::u16string_view text) : C_Line(RoundCapacity(static_cast<int32_t>(text.size())), text.data(), static_cast<int32_t>(text.size())) {}
  C_Line(const C_Line&) = delete;
  C_Line& operator=(const C_Line&) = delete;
  ~C_Line();

  // A line of the text, as the constructors, in one allocation with its array.
  static std::unique_ptr<C_Line> Make(int32_t capacity, const char16_t* text, int32_t length);
  static std::unique_ptr<C_Line> Make(std::u16string_view text) {
    return Make(RoundCapacity(static_cast<int32_t>(text.size())), text.data(), static_cast<int32_t>(text.size()));
  }
  // The same line made in the store (on the heap when it is too long for the store's chunks).
  static LinePtr Make(LineStore& store, std::u16string_view text);
  // Make allocates more than the object, so deleting goes back to the plain deallocation.
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* p) noexcept { ::operator delete(p); }

  static constexpr int32_t RoundCapacity(int32_t length) noexcept { return (length + 15) & ~15; }

  const char16_t* Text() const noexcept { return text_; }
  int32_t Length() const noexcept { return length_; }
  int32_t Capacity() const noexcept { return capacity_; }
  std::u16string_view View() const noexcept { return {text_, static_cast<size_t>(length_)}; }

  // Edits answer the characters inserted, or 1 and 0 for done and not possible.
  int32_t Insert(const char16_t* text, int32_t count, int32_t at);
  int32_t Delete(int32_t at, int32_t count);
  int32_t Replace(const char16_t* text, int32_t count, int32_t at, int32_t oldCount);
  int32_t CopyOut(char16_t* buffer, int32_t max, int32_t from) const;
  int32_t Truncate(int32_t newLength, bool shrink);
  int32_t ClampCount(int32_t from, int32_t count) const noexcept;

  // Display widths: a tab reaches the next multiple of the owner's tab width (8 without owner).
  // n of -1 or -2 measures the whole line; column -1 stands for the line's length.
  int32_t DisplayWidth(const EditOwner* owner, int32_t n) const;
  int32_t IndexFromColumn(const EditOwner* owner, int32_t column) const;

  // Exchanges the host's line attributes when this line is split (added is the new line) or
  // joined with the next; nothing happens without an owner.
  void SplitAttributes(EditOwner* owner, C_Line& added, int32_t number, int32_t column);
  void JoinAttributes(EditOwner* owner, C_Line& next, int32_t number);

  // Makes sure a NUL follows the text, for scanners that read the line in place.
  void Terminate();
  void FreeElements() noexcept { elements.reset(); }

private:
  struct InlineArray {
    uint16_t units;
  };
  static constexpr int32_t kMaxInline = UINT16_MAX;  // longer lines keep their first array on the heap
  C_Line(InlineArray array, int32_t capacity, const char16_t* text, int32_t length);
  void Fill(int32_t capacity, const char16_t* text, int32_t length);
  char16_t* InlineUnits() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
  bool TextIsInline() noexcept { return inline_ > 0 && text_ == InlineUnits(); }
  // Points the line at a new array of the capacity (behind the object when it fits there).
  void Reallocate(int32_t capacity);
  bool Reserve(int32_t length);
};

}  // namespace zv
