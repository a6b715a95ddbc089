// The string holder over the hostshared stand-in's real host strings.
#include <gtest/gtest.h>

#include <string>

#include "CZV_String.h"
#include "IdeSession.h"

namespace {

// The string's reference count, read through AddRef and given back.
std::uint32_t references(const CZV_String& holder) {
  ZVIString* s = holder.Get();
  // AddRef answers the count including the reference just taken: a string with one owner gives 2,
  // minus 1 is 1. The holder must not be empty, as its string is used unchecked.
  std::uint32_t count = s->AddRef() - 1;
  s->Release();
  return count;
}

// The marker keeps an empty holder apart from empty text, and a std::u16string must not be built
// from a null pointer.
std::u16string text(const CZV_String& holder) { return holder.GetText() ? holder.GetText() : u"(none)"; }

class HolderTest : public ::testing::Test {
protected:
  void SetUp() override { live_ = zvide::LiveHostBlocks(); }
  // Runs after the test body has returned, when its local holders are destroyed, so a string still
  // alive here was leaked.
  void TearDown() override { EXPECT_EQ(live_, zvide::LiveHostBlocks()) << "every holder gave its string back"; }
  std::int32_t live_ = 0;
};

TEST_F(HolderTest, NullTextIsAnEmptyHolderAndEmptyTextIsNot) {
  CZV_String none(nullptr);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(nullptr, none.GetText());
  CZV_String empty(u"");
  ASSERT_FALSE(empty.IsEmpty());
  EXPECT_EQ(u"", text(empty));
  CZV_String assigned(u"x");
  // The cast picks the assignment from text rather than from another holder.
  assigned = static_cast<const char16_t*>(nullptr);
  EXPECT_TRUE(assigned.IsEmpty());
  assigned.AssignCopy(u"copied");
  EXPECT_EQ(u"copied", text(assigned));
}

TEST_F(HolderTest, CopiesShareOneStringAndGiveTheirReferencesBack) {
  CZV_String original(u"shop");
  ASSERT_EQ(1u, references(original));
  {
    CZV_String copy(original);
    CZV_String assigned;
    assigned = original;
    EXPECT_EQ(original.Get(), copy.Get());
    // One reference each for original, copy and assigned; the inner scope then ends two of them.
    EXPECT_EQ(3u, references(original));
  }
  EXPECT_EQ(1u, references(original));
  // With a single reference, releasing the old string before taking the new one would destroy the
  // very string being assigned.
  original = original;
  EXPECT_EQ(1u, references(original)) << "self-assignment changes nothing";
}

TEST_F(HolderTest, Append) {
  CZV_String tail(u"_build");
  CZV_String empty;
  empty += tail;
  EXPECT_EQ(tail.Get(), empty.Get()) << "an empty holder takes the other's string";
  EXPECT_EQ(2u, references(tail));

  CZV_String folder(u"C:\\shop\\");
  folder += tail;
  EXPECT_EQ(u"C:\\shop\\_build", text(folder));
  // The right side is a holder with a string of length zero, not an empty holder.
  folder += CZV_String(u"");
  EXPECT_EQ(u"C:\\shop\\_build", text(folder)) << "appending the empty text keeps the characters";
}

TEST_F(HolderTest, FailedCreationLeavesTheHolderEmpty) {
  zvide::FailHostAllocationsAfter(0);
  CZV_String failed(u"no memory");
  CZV_String assigned;
  assigned = u"no memory";
  // Allocation works again before the checks, so the failure does not spill into later tests.
  zvide::FailHostAllocationsAfter(-1);
  EXPECT_TRUE(failed.IsEmpty());
  EXPECT_TRUE(assigned.IsEmpty());
}

}  // namespace
