// The wide string list as the generators use it: growth of slots and item buffers in whole
// steps, in-place replacing and appending, case-insensitive look-up, emptying. Every block comes
// from the host heap, whose live-block count shows that nothing leaks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZVGStringList.h"
#include "hostsharedControl.h"

namespace {

// The tests call ZVGStringList's operations and read back both the texts and the bookkeeping:
// Count and SlotCapacity for the slots, Capacities for the buffer of an item. Add and InsertAt
// answer the item's index, SetAt and AppendAt answer 0, and failures are negative. The fixture
// compares live blocks after the test's local lists are gone. Texts of an exact length, made by
// repeat, reach the points where a buffer has to grow.
std::u16string repeat(char16_t c, size_t n) { return std::u16string(n, c); }

class StringListTest : public ::testing::Test {
protected:
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  void TearDown() override {
    // -1 ends simulated allocation failures, also for a test that returned early on a failed
    // assertion.
    ZVStubFailAllocationsAfter(-1);
    EXPECT_EQ(ZVStubLiveBlocks(), before_) << "blocks leaked or freed twice";
  }
  std::int32_t before_ = 0;
};

TEST_F(StringListTest, FreshListHasTenEmptySlots) {
  ZVGStringList list;
  EXPECT_EQ(list.GrowStep, 1024);
  EXPECT_EQ(list.SlotCapacity, 10);
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.GetAt(0), nullptr);
}

TEST_F(StringListTest, EleventhItemGrowsSlotsByTenAndKeepsItems) {
  ZVGStringList list;
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(list.Add(std::u16string(1, static_cast<char16_t>(u'a' + i)).c_str()), i);
  EXPECT_EQ(list.SlotCapacity, 20);
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(std::u16string(list.GetAt(i)), std::u16string(1, static_cast<char16_t>(u'a' + i))) << i;
}

TEST_F(StringListTest, SetAtGrowsInWholeStepsPlusOne) {
  struct Case {
    const char* name;
    size_t length;
    // Counted in characters. 1022 characters stay in the first 1024, while 1023 already grow it to
    // 1024 + 1024 + 1 = 2049, and 2048 take two steps: 1024 + 2 * 1024 + 1 = 3073.
    std::int32_t capacity;
  } cases[] = {
      {"fits", 1022, 1024},
      {"terminator does not fit", 1023, 2049},
      {"two steps", 2048, 3073},
  };
  for (const Case& c : cases) {
    ZVGStringList list;
    const std::int32_t index = list.AddEmpty();
    const char16_t* before = list.GetAt(index);
    const std::u16string text = repeat(u'x', c.length);
    EXPECT_EQ(list.SetAt(index, text.c_str()), 0) << c.name;
    EXPECT_EQ(list.Capacities[index], c.capacity) << c.name;
    EXPECT_EQ(list.GetAt(index), text) << c.name;
    if (c.capacity == 1024) {
      EXPECT_EQ(list.GetAt(index), before) << c.name << ": the buffer is kept";
    }
  }
}

TEST_F(StringListTest, AppendAtKeepsTextWhenBufferGrows) {
  ZVGStringList list;
  const std::int32_t index = list.Add(repeat(u'a', 500).c_str());
  EXPECT_EQ(list.AppendAt(index, repeat(u'b', 600).c_str()), 0);
  // 500 + 600 = 1100 characters need one more step. Appending grows by the bare step, 1024 + 1024
  // = 2048, without the extra one that SetAt adds.
  EXPECT_EQ(list.Capacities[index], 2048);
  EXPECT_EQ(list.GetAt(index), repeat(u'a', 500) + repeat(u'b', 600));
  EXPECT_EQ(list.AppendAt(index, u""), 0);
  EXPECT_EQ(list.Capacities[index], 2048);
}

TEST_F(StringListTest, BadIndexAndNullText) {
  ZVGStringList list;
  list.Add(u"one");
  struct Case {
    const char* name;
    std::int32_t index;
    const char16_t* text;
    std::int32_t result;
  } cases[] = {
      {"negative", -1, u"x", -1},
      {"count", 1, u"x", -1},
      {"far", 1000, u"x", -1},
      {"null text", 0, nullptr, -2},
  };
  // With one item only index 0 is valid: index 1 equals Count and is refused although ten slots
  // exist. A bad index gives -1, null text at a good index -2.
  for (const Case& c : cases) {
    EXPECT_EQ(list.SetAt(c.index, c.text), c.result) << c.name;
    EXPECT_EQ(list.AppendAt(c.index, c.text), c.result) << c.name;
    EXPECT_EQ(list.GetAt(c.index), c.index == 0 ? list.Items[0] : nullptr) << c.name;
  }
  EXPECT_EQ(std::u16string(list.GetAt(0)), u"one");
}

TEST_F(StringListTest, AddNullAppendsEmptyItem) {
  ZVGStringList list;
  list.Add(u"first");
  // Unlike SetAt, which refuses null with -2, Add takes it as an empty text and still uses up an
  // index.
  EXPECT_EQ(list.Add(nullptr), 1);
  EXPECT_EQ(std::u16string(list.GetAt(1)), u"");
}

TEST_F(StringListTest, InsertAtMovesLaterItemsUp) {
  ZVGStringList list;
  for (const char16_t* text : {u"a", u"c"})
    list.Add(text);
  EXPECT_EQ(list.InsertAt(1, repeat(u'b', 3000).c_str()), 1);
  EXPECT_EQ(list.InsertAt(0, u"start"), 0);
  // An index equal to Count is allowed and appends; after two items and two inserts that is 4.
  EXPECT_EQ(list.InsertAt(list.Count, u"end"), 4);
  const std::u16string expected[] = {u"start", u"a", repeat(u'b', 3000), u"c", u"end"};
  ASSERT_EQ(list.Count, 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.GetAt(i), expected[i]) << i;
  // The capacity has to move together with its item: the long text went in at 1 and was pushed to
  // 2 by "start". Its 3000 characters took two steps, 1024 + 2048 + 1.
  EXPECT_EQ(list.Capacities[2], 3073);
}

TEST_F(StringListTest, FindIgnoresCaseAndTakesTheFirst) {
  ZVGStringList list;
  for (const char16_t* text : {u"Alpha", u"BETA", u"beta", u"gamma"})
    list.Add(text);
  EXPECT_EQ(list.Find(u"beta"), 1);
  EXPECT_EQ(list.Find(u"ALPHA"), 0);
  EXPECT_EQ(list.Find(u"delta"), -1);
  // The whole text must match; a prefix is not enough.
  EXPECT_EQ(list.Find(u"alph"), -1);
  EXPECT_EQ(list.Find(nullptr), -1);
}

TEST_F(StringListTest, RemoveAllAndFreeAll) {
  ZVGStringList list;
  for (int i = 0; i < 25; ++i)
    list.Add(u"item");
  list.RemoveAll();
  EXPECT_EQ(list.Count, 0);
  // RemoveAll goes back to the first ten slots, while FreeAll gives up the slots too. The list
  // stays usable after that, because the next Add allocates ten slots again.
  EXPECT_EQ(list.SlotCapacity, 10);
  list.FreeAll();
  EXPECT_EQ(list.SlotCapacity, 0);
  EXPECT_EQ(list.GetAt(0), nullptr);
  EXPECT_EQ(list.Add(u"again"), 0);
  EXPECT_EQ(list.SlotCapacity, 10);
}

TEST_F(StringListTest, CopyKeepsSlotCapacityAndItems) {
  ZVGStringList list;
  for (int i = 0; i < 25; ++i)
    list.Add(std::u16string(1, static_cast<char16_t>(u'A' + i)).c_str());
  ASSERT_EQ(list.SlotCapacity, 30);
  ZVGStringList copy(list);
  // The copy takes over the 30 slots rather than just enough for its 25 items.
  EXPECT_EQ(copy.SlotCapacity, 30);
  ASSERT_EQ(copy.Count, 25);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(std::u16string(copy.GetAt(i)), std::u16string(list.GetAt(i))) << i;
    // Equal texts at different addresses: each list owns its buffers, so destroying both frees no
    // block twice.
    EXPECT_NE(copy.GetAt(i), list.GetAt(i)) << i;
  }
}

// A derived list destroyed through a base pointer runs both destructors.
TEST_F(StringListTest, DerivedListDestroyedThroughBase) {
  // Static because a local struct's member function cannot use an automatic variable of the
  // enclosing function.
  static int derivedDestroyed = 0;
  struct Derived : ZVGStringList {
    ~Derived() override { ++derivedDestroyed; }
  };
  std::unique_ptr<ZVGStringList> list(new Derived);
  list->Add(u"x");
  list.reset();
  EXPECT_EQ(derivedDestroyed, 1);
}

TEST_F(StringListTest, AllocationOperationsZeroAndIgnoreNull) {
  ZVGStringList list;
  auto* block = static_cast<unsigned char*>(list.AllocBlock(64));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(block[i], 0) << i;
  list.FreeBlock(block);
  list.FreeBlock(nullptr);
}

// Out of memory: the list answers its failure indices and stays consistent.
TEST_F(StringListTest, FailedAllocationsLeaveTheListWhole) {
  ZVGStringList list;
  // Ten items fill all the slots, so the next Add would have to grow the slot array as well.
  for (int i = 0; i < 10; ++i)
    list.Add(u"kept");
  ZVStubFailAllocationsAfter(0);
  EXPECT_EQ(list.Add(u"lost"), -1);
  EXPECT_EQ(list.InsertAt(0, u"lost"), -1);
  // 5000 characters exceed the 1024 buffer and force an allocation; a short text would fit in
  // place and succeed.
  EXPECT_EQ(list.SetAt(0, repeat(u'y', 5000).c_str()), -1);
  EXPECT_EQ(list.AppendAt(0, repeat(u'y', 5000).c_str()), -1);
  ZVStubFailAllocationsAfter(-1);
  EXPECT_EQ(list.Count, 10);
  // The old text survives only if InsertAt moved nothing and SetAt kept the old buffer until it
  // had a new one.
  EXPECT_EQ(std::u16string(list.GetAt(0)), u"kept");
}

TEST_F(StringListTest, ManyLargeItems) {
  ZVGStringList list;
  for (int i = 0; i < 2000; ++i) {
    list.Add(u"line");
    list.AppendAt(i, repeat(u'z', static_cast<size_t>(i)).c_str());
  }
  EXPECT_EQ(list.Count, 2000);
  // Item i holds the four letters of "line" plus i times z, so the last has 2003 characters and
  // has outgrown its first buffer.
  EXPECT_EQ(std::u16string(list.GetAt(1999)).size(), 4u + 1999u);
  // Item 0 had an empty text appended and is the only one that still reads "line".
  EXPECT_EQ(list.Find(u"LINE"), 0);
}

}  // namespace
