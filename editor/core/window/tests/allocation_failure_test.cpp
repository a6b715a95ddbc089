// Memory running out in the middle of an edit: the edit happens with its undo record or not at
// all, and the caret stays behind what was inserted. The editor's memory comes from the host
// allocator, whose stand-in can be told to fail from the n-th allocation on.
#include "WeditFixture.h"

#include <cstdint>

using namespace wedit;

namespace {

using AllocationFailure = WeditTest;

void FailAllocationsAfter(int32_t count) {
  using Fn = void(__cdecl*)(int32_t);
  static const auto fail =
      reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"hostshared.dll"), "ZVStubFailAllocationsAfter")));
  ASSERT_NE(fail, nullptr);
  fail(count);
}

TEST_F(AllocationFailure, TypingIsWholeOrNotAtAll) {
  for (int32_t allowed = 0; allowed < 40; ++allowed) {
    SetText(L"");
    Send(WEM_CLEARUNDO);
    FailAllocationsAfter(allowed);
    Type(L"XYZ");
    FailAllocationsAfter(-1);
    // What went in is a prefix of what was typed, in order, and the caret is behind it.
    std::wstring typed = Text();
    EXPECT_EQ(typed, std::wstring(L"XYZ").substr(0, typed.size())) << "after " << allowed;
    EXPECT_EQ(Send(WEM_GETCARETCOL), static_cast<LRESULT>(typed.size())) << "after " << allowed;
    // Everything that went in comes out again by undo.
    while (Send(WEM_GETUNDOCOUNT) > 0)
      Send(WEM_UNDO);
    EXPECT_EQ(Text(), L"") << "after " << allowed;
  }
}

}  // namespace
