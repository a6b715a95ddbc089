// A window's colour elements come from its own pool: recolouring a text again and again reuses
// what the pool already holds instead of going back to the heap.
#include <gtest/gtest.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "DefaultScanner.h"
#include "ElementPool.h"
#include "LineScan.h"
#include "text/C_Line.h"
#include "text/LineStore.h"

using namespace zv;

namespace {

int32_t WEDIT_STDCALL BuiltIn(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  return DefaultScan(state, text, length, position, flag);
}

// The heap as the pool sees it, counting what is taken.
class CountingHeap : public std::pmr::memory_resource {
public:
  int64_t allocations = 0;
  int64_t outstanding = 0;
  int64_t bytesTaken = 0;

private:
  void* do_allocate(size_t bytes, size_t alignment) override {
    ++allocations;
    ++outstanding;
    bytesTaken += static_cast<int64_t>(bytes);
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, size_t bytes, size_t alignment) override {
    --outstanding;
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

// One recolouring pass: every line's elements are dropped and made again from the pool.
void Recolour(std::vector<std::unique_ptr<C_Line>>& lines, ElementPool& pool) {
  for (auto& line : lines) {
    line->FreeElements();
    line->SetElements(pool.MakeList());
    ScanLineElements(BuiltIn, line->View(), 0, *line->Elements());
  }
}

}  // namespace

TEST(ElementPool, RepeatedPassesOverTheTextTakeNothingMoreFromTheHeap) {
  CountingHeap heap;
  {
    ElementPool pool(&heap);
    std::vector<std::unique_ptr<C_Line>> lines;
    for (int i = 0; i < 10'000; ++i)
      lines.push_back(C_Line::Make(std::u16string(u"word ") + (i % 3 ? u"x = y + 1; z" : u"a") + u"\tend"));
    Recolour(lines, pool);
    int64_t first = heap.allocations;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1'000);  // blocks, not one allocation per list or element
    for (int pass = 0; pass < 5; ++pass)
      Recolour(lines, pool);
    EXPECT_EQ(heap.allocations, first);
    for (auto& line : lines)
      line->FreeElements();
  }
  EXPECT_EQ(heap.outstanding, 0);
}

// A list too long for the pool's blocks comes from the heap and goes back when it is dropped.
TEST(ElementPool, AVeryLongLinesElementsGoBackToTheHeapWhenDropped) {
  CountingHeap heap;
  ElementPool pool(&heap);
  std::u16string text;
  while (text.size() < 1'000'000)
    text += u"word, ";
  std::unique_ptr<C_Line> line = C_Line::Make(text);
  line->SetElements(pool.MakeList());
  ScanLineElements(BuiltIn, line->View(), 0, *line->Elements());
  EXPECT_GT(line->Elements()->size(), 100'000u);
  int64_t held = heap.outstanding;
  line->FreeElements();
  EXPECT_LT(heap.outstanding, held);
}

// A line scanned from its start gets its elements in one allocation of their exact number, not
// by growing its list from one element; a rescan that keeps the list's room allocates nothing.
TEST(ElementPool, AScanAllocatesALinesElementsOnce) {
  CountingHeap heap;
  for (const std::u16string& text : {std::u16string(u"a"), std::u16string(u"word x = y + 1; z\tend of the line, 42")}) {
    ElementListPtr elements = MakeElementList(&heap);
    int64_t before = heap.allocations;
    ScanLineElements(BuiltIn, text, 0, *elements);
    EXPECT_EQ(heap.allocations - before, 1);
    EXPECT_EQ(elements->capacity(), elements->size());
    ScanLineElements(BuiltIn, text, 0, *elements);
    EXPECT_EQ(heap.allocations - before, 1);
  }
}

// The first cells of a new pool are cut one after another from its block: each is large enough
// for its request and wastes at most about a fifth of it.
TEST(ElementPool, CellsFitTheirRequestsClosely) {
  CountingHeap heap;
  for (size_t bytes = 1; bytes <= 16 * 1024; bytes += bytes < 300 ? 1 : 97) {
    ElementPool pool(&heap);
    auto* first = static_cast<char*>(pool.allocate(bytes, alignof(std::max_align_t)));
    auto* second = static_cast<char*>(pool.allocate(bytes, alignof(std::max_align_t)));
    auto distance = static_cast<size_t>(second - first);
    EXPECT_GE(distance, bytes) << bytes;
    EXPECT_LE(distance, std::max<size_t>(16, bytes + bytes / 4 + 15)) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % alignof(std::max_align_t), 0u) << bytes;
  }
}

// A loaded line coloured for the first time takes the array of its text from the window's pool,
// not a heap block of its own, and keeps its text through later edits; everything goes back when
// the lines and the pool go.
TEST(ElementPool, LoadedLinesFirstColouredTakeTheirTextFromThePool) {
  CountingHeap heap;
  {
    ElementPool pool(&heap);
    LineStore store;
    std::vector<C_Line> lines;
    const std::u16string text = u"select column_1, 'text', 42 from table_2 where x = y";
    for (int i = 0; i < 1000; ++i)
      lines.emplace_back(store, text);
    for (C_Line& line : lines) {
      line.SetElements(pool.MakeList());
      ScanLineElements(BuiltIn, line.View(), 0, *line.Elements());
      line.SetUnchangedBefore(line.Length());
    }
    EXPECT_GT(heap.bytesTaken, static_cast<int64_t>(1000 * text.size() * sizeof(char16_t)));
    EXPECT_LT(heap.allocations, 100);
    for (C_Line& line : lines) {
      line.Insert(u"0123456789abcdefghij", 20, 7);
      ASSERT_EQ(line.View(), u"select 0123456789abcdefghijcolumn_1, 'text', 42 from table_2 where x = y");
      line.Delete(7, 20);
      ASSERT_EQ(line.View(), text);
      ASSERT_NE(line.Elements(), nullptr);
    }
  }
  EXPECT_EQ(heap.outstanding, 0);
}
