// Memory running out in the middle of an edit: the edit happens with its undo record or not at
// all, and the caret stays behind what was inserted. The editor's memory comes from the host
// allocator, whose stand-in can be told to fail from the n-th allocation on.
#include "WeditFixture.h"

#include <cstdint>
#include <functional>

using namespace wedit;

namespace {

void FailAllocationsAfter(int32_t count) {
  using Fn = void(__cdecl*)(int32_t);
  static const auto fail =
      reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"hostshared.dll"), "ZVStubFailAllocationsAfter")));
  ASSERT_NE(fail, nullptr);
  fail(count);
}

// An edit under memory running out from its n-th allocation on, for every n up to where it goes
// through: afterwards the text reads whole, as it was before or as the edit makes it, and an edit
// that happened comes out again by undo.
struct EditCase {
  const char* name;
  std::function<void()> edit;
  const wchar_t* after;
};

class AllocationFailure : public WeditTest {
protected:
  void ExpectWholeOrNotAtAll(const wchar_t* text, const EditCase& c, bool oneStep) {
    bool whole = false;
    for (int32_t allowed = 0; allowed < 3000 && !whole; ++allowed) {
      SetText(text);
      Send(WEM_CLEARUNDO);
      FailAllocationsAfter(allowed);
      c.edit();
      FailAllocationsAfter(-1);
      // The text reads whole: every line by number, and the whole through the offsets.
      std::wstring now = Text();
      auto lines = Send(WEM_GETLINECOUNT);
      std::wstring joined;
      for (int line = 0; line < lines; ++line)
        joined += (line ? L"\r\n" : L"") + Line(line);
      ASSERT_EQ(joined, now) << c.name << " after " << allowed;
      Send(WM_KEYDOWN, VK_END, 1);
      whole = now == c.after;
      if (whole) {
        if (oneStep) {
          ASSERT_EQ(Send(WEM_GETUNDOCOUNT), 1) << c.name << " after " << allowed;
        }
        for (int step = 0; step < 100 && Send(WEM_GETUNDOCOUNT) > 0; ++step)
          Send(WEM_UNDO);
        EXPECT_EQ(Text(), text) << c.name << " after " << allowed;
      } else {
        ASSERT_EQ(now, text) << c.name << " after " << allowed;
        ASSERT_EQ(Send(WEM_GETUNDOCOUNT), 0) << c.name << " after " << allowed;
      }
    }
    EXPECT_TRUE(whole) << c.name << " never went through";
  }
};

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

TEST_F(AllocationFailure, LineBreakIsWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  const EditCase cases[] = {
      {"Enter", [this] { Caret(1, 2); Key(VK_RETURN); }, L"one two\r\nth\r\nree two\r\nfour\r\ntwo five"},
      {"Enter at a line end", [this] { Caret(2, 4); Key(VK_RETURN); }, L"one two\r\nthree two\r\nfour\r\n\r\ntwo five"},
      {"Enter at a line start", [this] { Caret(3, 0); Key(VK_RETURN); }, L"one two\r\nthree two\r\nfour\r\n\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, true);
}

// The edits that take out or put in more than one line.
TEST_F(AllocationFailure, MultiLineEditsAreWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  const EditCase cases[] = {
      {"Delete of a selection", [this] { Select(0, 4, 2, 2); Key(VK_DELETE); }, L"one ur\r\ntwo five"},
      {"Delete of whole lines", [this] { Select(1, 0, 3, 0); Key(VK_DELETE); }, L"one two\r\ntwo five"},
      {"typing over a multi-line selection", [this] { Select(0, 4, 2, 2); Type(L"X"); }, L"one Xur\r\ntwo five"},
      {"typing over whole lines", [this] { Select(1, 0, 3, 0); Type(L"X"); }, L"one two\r\nXtwo five"},
      {"multi-line WEM_INSERTTEXT", [this] { Caret(1, 2); Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"a\r\nb\r\nc")); },
       L"one two\r\ntha\r\nb\r\ncree two\r\nfour\r\ntwo five"},
      {"two-line WEM_INSERTTEXT at a line end", [this] { Caret(3, 8); Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"a\r\nb")); },
       L"one two\r\nthree two\r\nfour\r\ntwo fivea\r\nb"},
      {"cut", [this] { Select(1, 3, 3, 1); Send(WM_CUT); }, L"one two\r\nthrwo five"},
      {"paste of one line over a selection", [this] { PutClipboard(edit, L"pq", 6); Select(0, 4, 2, 2); Send(WM_PASTE); }, L"one pqur\r\ntwo five"},
      {"Enter over a selection", [this] { Select(0, 4, 2, 2); Key(VK_RETURN); }, L"one \r\nur\r\ntwo five"},
      {"Enter over whole lines", [this] { Select(1, 0, 3, 0); Key(VK_RETURN); }, L"one two\r\n\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, false);
}

}  // namespace
