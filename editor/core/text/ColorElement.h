// One colouring element of a line: a run of characters drawn in one style.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

namespace zv {

struct ColorElement {
  int32_t style = 0;
  int32_t start = 0;   // column of the first character
  int32_t length = 0;  // characters in the run
  int32_t width = -1;  // pixel width, -1 until the view measures it
  uint32_t state = 0;  // the scanner's state word before the element: a rescan can resume here
};

// A line's elements in column order, and the scanner's state word and flag after the last one
// (the state the next line starts from when the list was made). The list and its elements come
// from one memory resource: an editor window's element pool, or the general heap where no pool is
// given.
struct ElementList : std::pmr::vector<ColorElement> {
  using std::pmr::vector<ColorElement>::vector;
  uint32_t endState = 0;
  int32_t endFlag = 0;
};

// Gives a list back to the resource it came from.
struct ElementListDelete {
  void operator()(ElementList* list) const noexcept {
    std::pmr::memory_resource* resource = list->get_allocator().resource();
    list->~ElementList();
    resource->deallocate(list, sizeof(ElementList), alignof(ElementList));
  }
};

// A line that is not scanned holds no list at all.
using ElementListPtr = std::unique_ptr<ElementList, ElementListDelete>;

// A new empty list in `resource` (the general heap when null).
inline ElementListPtr MakeElementList(std::pmr::memory_resource* resource = nullptr) {
  if (!resource)
    resource = std::pmr::new_delete_resource();
  void* cell = resource->allocate(sizeof(ElementList), alignof(ElementList));
  return ElementListPtr(new (cell) ElementList(resource));
}

}  // namespace zv
