// One line of text: UTF-16 code units in an array of a multiple of 16 units, grown by an eighth
// at least.
//
// A block keeps its lines by value, side by side, so a look-up by number reads the block and
// nothing else; a line is therefore small (its array pointer, length and capacity) and moves with
// its bytes: it owns its array through a plain pointer and nothing points back at it.
//
// Lines loaded or inserted in bulk keep their array in a LineStore chunk. Every other array is on
// the heap, behind the line's Extras: its colour elements, scanner state, host attribute and
// rescan mark. A line of the store has none of those yet; the first one set moves its array to the
// heap, or to the memory its first colour elements come from (a window's element pool), which
// then keeps it through the line's later edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "text/ColorElement.h"

namespace zv {

class EditOwner;
class LineStore;

class C_Line {
public:
  // Capacity is the request, or the length rounded up to 16 when the text is longer.
  C_Line() noexcept = default;
  C_Line(int32_t capacity, const char16_t* text, int32_t length);
  explicit C_Line(std::u16string_view text) : C_Line(RoundCapacity(Clamp(text.size())), text.data(), Clamp(text.size())) {}
  // The same line with its array in the store (on the heap when it does not fit a chunk).
  C_Line(LineStore& store, std::u16string_view text);
  C_Line(C_Line&& other) noexcept : text_(other.text_), length_(other.length_), bits_(other.bits_) { other.Forget(); }
  C_Line& operator=(C_Line&& other) noexcept;
  C_Line(const C_Line&) = delete;
  C_Line& operator=(const C_Line&) = delete;
  ~C_Line() { Release(); }

  // A line of its own, for callers that keep lines apart from a block.
  static std::unique_ptr<C_Line> Make(int32_t capacity, const char16_t* text, int32_t length) {
    return std::make_unique<C_Line>(capacity, text, length);
  }
  static std::unique_ptr<C_Line> Make(std::u16string_view text) { return std::make_unique<C_Line>(text); }

  static constexpr int32_t RoundCapacity(int32_t length) noexcept { return (length + 15) & ~15; }
  // The longest line: its capacity keeps two bits of the word free for where the array lives.
  static constexpr int32_t kMaxLength = (1 << 30) - 32;

  const char16_t* Text() const noexcept { return text_; }
  int32_t Length() const noexcept { return length_; }
  int32_t Capacity() const noexcept { return static_cast<int32_t>(bits_ & kCapacityMask); }
  std::u16string_view View() const noexcept { return {text_, static_cast<size_t>(length_)}; }

  // Edits answer the characters inserted, or 1 and 0 for done and not possible.
  int32_t Insert(const char16_t* text, int32_t count, int32_t at);
  int32_t Delete(int32_t at, int32_t count);
  int32_t Replace(const char16_t* text, int32_t count, int32_t at, int32_t oldCount);
  int32_t CopyOut(char16_t* buffer, int32_t max, int32_t from) const;
  // Room for a length, so that edits up to it need no memory; false beyond the longest line.
  bool Reserve(int32_t length);
  int32_t Truncate(int32_t newLength, bool shrink);
  int32_t ClampCount(int32_t from, int32_t count) const noexcept;

  // Display widths: a tab reaches the next multiple of the owner's tab width (8 without owner).
  // n of -1 or -2 measures the whole line; column -1 stands for the line's length.
  int32_t DisplayWidth(const EditOwner* owner, int32_t n) const;
  int32_t IndexFromColumn(const EditOwner* owner, int32_t column) const;

  // Colour elements; null while the line is not scanned.
  ElementList* Elements() const noexcept {
    const Extras* extras = ExtrasOrNull();
    return extras ? extras->elements.get() : nullptr;
  }
  void SetElements(ElementListPtr elements);
  void FreeElements() noexcept;
  // The scanner's state at the start of the line.
  int32_t ScanState() const noexcept { return Read(&Extras::scanState); }
  void SetScanState(int32_t state) { Write(&Extras::scanState, state); }
  // The host's line attribute, 0 for none.
  int32_t Attribute() const noexcept { return Read(&Extras::attribute); }
  void SetAttribute(int32_t attribute) { Write(&Extras::attribute, attribute); }
  // Columns before this are unchanged since the elements were made, so a rescan after a keystroke
  // can resume near it; every text change lowers it, a complete scan raises it to the line's end.
  int32_t UnchangedBefore() const noexcept { return Read(&Extras::unchangedBefore); }
  // Raising the mark to the line's end says the whole line is as scanned, its unchanged tail
  // included; any lower mark forgets the tail.
  void SetUnchangedBefore(int32_t column);
  // The characters at the line's end unchanged since the elements were made (shifted by the edits
  // before them), so a rescan may stop where it meets the old elements again; every text change
  // lowers it.
  int32_t UnchangedTail() const noexcept { return Read(&Extras::unchangedTail); }
  // The tabs in the line: counted once, then kept by the edits of a line on the heap, so that a
  // line without tabs is measured without reading it.
  int32_t TabCount() const noexcept;

  // Exchanges the host's line attributes when this line is split (added is the new line) or
  // joined with the next; nothing happens without an owner.
  void SplitAttributes(EditOwner* owner, C_Line& added, int32_t number, int32_t column);
  void JoinAttributes(EditOwner* owner, C_Line& next, int32_t number);

  // Makes sure a NUL follows the text, for scanners that read the line in place.
  void Terminate();

private:
  // What a heap array carries in front of its units.
  struct Extras {
    ElementListPtr elements;
    int32_t scanState = 0;
    int32_t attribute = 0;
    int32_t unchangedBefore = 0;
    int32_t unchangedTail = 0;
    mutable int32_t tabs = -1;  // not counted yet
    std::pmr::memory_resource* resource = nullptr;  // where the array is, null for the heap
  };
  static constexpr uint32_t kCapacityMask = (1u << 30) - 1;
  static constexpr uint32_t kStored = 1u << 30;  // the array is in a LineStore chunk
  static constexpr uint32_t kHeap = 1u << 31;    // the array is on the heap, behind Extras

  static int32_t Clamp(size_t length) noexcept {
    return length > static_cast<size_t>(kMaxLength) ? kMaxLength : static_cast<int32_t>(length);
  }
  const Extras* ExtrasOrNull() const noexcept {
    return bits_ & kHeap ? reinterpret_cast<const Extras*>(text_) - 1 : nullptr;
  }
  Extras* ExtrasOrNull() noexcept { return bits_ & kHeap ? reinterpret_cast<Extras*>(text_) - 1 : nullptr; }
  Extras& MakeExtras(std::pmr::memory_resource* resource = nullptr);
  int32_t Read(int32_t Extras::*field) const noexcept {
    const Extras* extras = ExtrasOrNull();
    return extras ? extras->*field : 0;
  }
  void Write(int32_t Extras::*field, int32_t value) {
    if (Extras* extras = ExtrasOrNull())
      extras->*field = value;
    else if (value != 0)
      MakeExtras().*field = value;
  }
  // An edit at the column that replaced `removed` characters with `inserted` ones.
  void NoteEdit(int32_t column, const char16_t* removed, int32_t removedCount, const char16_t* inserted,
                int32_t insertedCount) noexcept;
  void Fill(const char16_t* text, int32_t length);
  // Moves the text to an array of the capacity behind the Extras, from the memory the line's array
  // came from (or the resource given to a line without Extras).
  void Reallocate(int32_t capacity, std::pmr::memory_resource* resource = nullptr);
  static size_t ArrayBytes(int32_t capacity) noexcept {
    return sizeof(Extras) + static_cast<size_t>(capacity) * sizeof(char16_t);
  }
  void Release() noexcept;
  void Forget() noexcept;

  char16_t* text_ = EmptyText();
  int32_t length_ = 0;
  uint32_t bits_ = 0;  // the capacity, and kStored or kHeap

  // A line without an array points here; its capacity of 0 makes every edit allocate first.
  static char16_t* EmptyText() noexcept {
    static char16_t empty[1] = {};
    return empty;
  }
};

}  // namespace zv
