// Memory running out in the middle of an edit: the edit happens with its undo record or not at
// all, and the caret stays behind what was inserted. The editor's memory comes from the host
// allocator, whose stand-in can be told to fail from the n-th allocation on.
#include "WeditFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using namespace wedit;

namespace {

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
  // Every line read by number, joined as the whole text reads.
  std::wstring LinesJoined() {
    auto lines = Send(WEM_GETLINECOUNT);
    std::wstring joined;
    for (int line = 0; line < lines; ++line)
      joined += (line ? L"\r\n" : L"") + Line(line);
    return joined;
  }

  // A plain replace-all from the start of the text; answers the count of replacements made.
  int32_t ReplaceAll(const char16_t* pattern, const char16_t* replacement) {
    Caret(0, 0);
    Send(WEM_BEGINSEARCH, 0);
    ReplaceAllRequest request{pattern, replacement, -1};
    SendRecord(WEM_REPLACEALL, 0, request);
    return request.count;
  }

  // Undoes (or redoes) every step, each under allocations failing from the first on, then the
  // second, and so on until it goes through; a step that fails leaves the text and both counts as
  // they were. A step that is not whole (several replacements by lines) may stop part way instead,
  // split between the two stacks, so that undo and redo still bring back every text.
  void ReplayFailing(UINT message, UINT countMessage, const char* name, bool whole = true) {
    for (int step = 0; step < 100 && Send(countMessage) > 0; ++step) {
      const LRESULT count = Send(countMessage), undo = Send(WEM_GETUNDOCOUNT), redo = Send(WEM_GETREDOCOUNT);
      for (int32_t allowed = 0; allowed < 3000 && Send(countMessage) == count; ++allowed) {
        const std::wstring before = Text();
        FailAllocationsAfter(allowed);
        Send(message);
        FailAllocationsAfter(-1);
        std::wstring now = Text();
        ASSERT_EQ(LinesJoined(), now) << name << ", step " << step << " after " << allowed;
        if (whole && Send(countMessage) == count) {
          ASSERT_EQ(now, before) << name << ", step " << step << " after " << allowed;
          ASSERT_EQ(Send(WEM_GETUNDOCOUNT), undo) << name << ", step " << step << " after " << allowed;
          ASSERT_EQ(Send(WEM_GETREDOCOUNT), redo) << name << ", step " << step << " after " << allowed;
        }
      }
      ASSERT_EQ(Send(countMessage), count - 1) << name << ", step " << step << " never went through";
    }
  }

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
      ASSERT_EQ(LinesJoined(), now) << c.name << " after " << allowed;
      Send(WM_KEYDOWN, VK_END, 1);
      whole = now == c.after;
      if (whole) {
        if (oneStep) {
          ASSERT_EQ(Send(WEM_GETUNDOCOUNT), 1) << c.name << " after " << allowed;
        }
        // Every undo and redo step under memory running out at each point: whole or not at all.
        ReplayFailing(WEM_UNDO, WEM_GETUNDOCOUNT, c.name);
        EXPECT_EQ(Text(), text) << c.name << " after " << allowed;
        ReplayFailing(WEM_REDO, WEM_GETREDOCOUNT, c.name);
        EXPECT_EQ(Text(), c.after) << c.name << " after " << allowed;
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
      {"paste of lines over a selection", [this] { PutClipboard(edit, L"p\r\nq", 10); Select(0, 4, 2, 2); Send(WM_PASTE); },
       L"one p\r\nqur\r\ntwo five"},
      {"paste of lines over whole lines", [this] { PutClipboard(edit, L"p\r\nq", 10); Select(1, 0, 3, 0); Send(WM_PASTE); },
       L"one two\r\np\r\nqtwo five"},
      {"paste of lines over a selection within a line",
       [this] { PutClipboard(edit, L"p\r\nq", 10); Select(1, 1, 1, 4); Send(WM_PASTE); },
       L"one two\r\ntp\r\nqe two\r\nfour\r\ntwo five"},
      {"paste of lines over the whole text", [this] { PutClipboard(edit, L"p\r\nq", 10); Select(0, 0, 3, 8); Send(WM_PASTE); },
       L"p\r\nq"},
      {"paste of lines over the end of the text",
       [this] { PutClipboard(edit, L"p\r\nq", 10); Select(2, 2, 3, 8); Send(WM_PASTE); }, L"one two\r\nthree two\r\nfop\r\nq"},
      {"EM_REPLACESEL of lines", [this] { Select(0, 4, 2, 2); Send(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(L"p\r\nq")); },
       L"one p\r\nqur\r\ntwo five"},
      {"WEM_REPLACE of a multi-line selection by lines",
       [this] { Select(0, 4, 2, 2); Send(WEM_REPLACE, 0, reinterpret_cast<LPARAM>(u"p\r\nq")); }, L"one p\r\nqur\r\ntwo five"},
      {"WEM_REPLACE of a multi-line selection by a line",
       [this] { Select(0, 4, 2, 2); Send(WEM_REPLACE, 0, reinterpret_cast<LPARAM>(u"pq")); }, L"one pqur\r\ntwo five"},
      {"replace-all of one match by a longer text", [this] { ReplaceAll(u"four", u"forty-four and then some more"); },
       L"one two\r\nthree two\r\nforty-four and then some more\r\ntwo five"},
      {"replace-all of one match by lines", [this] { ReplaceAll(u"four", u"f\r\nr"); },
       L"one two\r\nthree two\r\nf\r\nr\r\ntwo five"},
      {"replace-all of the first word by lines", [this] { ReplaceAll(u"one", u"1\r\n"); },
       L"1\r\n two\r\nthree two\r\nfour\r\ntwo five"},
      {"replace-all of one match by nothing", [this] { ReplaceAll(u"four", u""); },
       L"one two\r\nthree two\r\n\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, false);
}

// A selection dragged with the mouse and dropped elsewhere is taken out and put in as one step.
TEST_F(AllocationFailure, DragMoveIsWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  SetText(text);
  auto pointAt = [this](int line, int column) {
    Caret(line, column);
    CaretPoint point{};
    SendRecord(WEM_GETCARETPOS, 0, point);
    return POINT{point.x + 1, point.y + 2};
  };
  // With Ctrl held the text is copied instead.
  auto drag = [this](POINT press, POINT release, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(press.x, press.y));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(release.x, release.y));
    Send(WM_LBUTTONUP, keys, MAKELPARAM(release.x, release.y));
  };
  const POINT inFirst = pointAt(0, 5), inSecond = pointAt(1, 3), inThird = pointAt(2, 2), lastLine = pointAt(3, 1),
              textStart = pointAt(0, 0), textEnd = pointAt(3, 8), secondEnd = pointAt(1, 9), inSecondEnd = pointAt(1, 4);
  const EditCase cases[] = {
      {"drag-move of lines down", [=] { Select(0, 4, 1, 2); drag(inFirst, lastLine); },
       L"one ree two\r\nfour\r\nttwo\r\nthwo five"},
      {"drag-move of a word up", [=] { Select(2, 0, 2, 4); drag(inThird, textStart); },
       L"fourone two\r\nthree two\r\n\r\ntwo five"},
      {"drag-move of a word along its line", [=] { Select(1, 0, 1, 5); drag(inSecond, secondEnd); },
       L"one two\r\n twothree\r\nfour\r\ntwo five"},
      {"drag-move of lines into their last line", [=] { Select(0, 4, 1, 2); drag(inFirst, inSecondEnd); },
       L"one retwo\r\nthe two\r\nfour\r\ntwo five"},
      {"drag-move of lines up into their first line", [=] { Select(0, 4, 1, 2); drag(inFirst, textStart); },
       L"two\r\nthone ree two\r\nfour\r\ntwo five"},
      {"drag-move of whole lines down", [=] { Select(1, 0, 2, 0); drag(inSecond, lastLine); },
       L"one two\r\nfour\r\ntthree two\r\nwo five"},
      {"drag-move of lines to the text's end", [=] { Select(0, 4, 1, 2); drag(inFirst, textEnd); },
       L"one ree two\r\nfour\r\ntwo fivetwo\r\nth"},
      {"drag-copy of lines", [=] { Select(0, 4, 1, 2); drag(inFirst, lastLine, MK_CONTROL); },
       L"one two\r\nthree two\r\nfour\r\nttwo\r\nthwo five"},
      {"drag-copy of a word", [=] { Select(2, 0, 2, 4); drag(inThird, textStart, MK_CONTROL); },
       L"fourone two\r\nthree two\r\nfour\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, true);
}

// WEM_INSERTLINEABOVE breaks the line and fills the new line above: both or neither.
TEST_F(AllocationFailure, InsertLineAboveIsWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  const EditCase cases[] = {
      {"a line above", [this] { Caret(1, 2); Send(WEM_INSERTLINEABOVE, 3, reinterpret_cast<LPARAM>(u"new")); },
       L"one two\r\nnew\r\nthree two\r\nfour\r\ntwo five"},
      {"a line above the first", [this] { Caret(0, 7); Send(WEM_INSERTLINEABOVE, 2, reinterpret_cast<LPARAM>(u"ab")); },
       L"ab\r\none two\r\nthree two\r\nfour\r\ntwo five"},
      {"an empty line above", [this] { Caret(3, 3); Send(WEM_INSERTLINEABOVE, 0, 0); },
       L"one two\r\nthree two\r\nfour\r\n\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, true);
}

// The host's insertions by line number: the text goes in with its undo record, and a text added
// behind the last line goes in with the line break before it.
TEST_F(AllocationFailure, HostInsertionsAreWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  auto insertLine = [this](int32_t line, const char16_t* characters) {
    LineChars request{line, 0, characters, static_cast<int32_t>(std::char_traits<char16_t>::length(characters))};
    SendRecord(WEM_INSERTLINE, 0, request);
  };
  const std::wstring file = TempFile(L"wedit_alloc_ins.txt");
  WriteBytes(file, "p\r\nq");
  auto insertTextAt = [this](int32_t line, int32_t column, const char16_t* inserted) {
    TextAt request{line, column, inserted};
    SendRecord(WEM_INSERTTEXTAT, 0, request);
  };
  const EditCase cases[] = {
      {"WEM_INSERTLINE before a line", [=] { insertLine(2, u"new"); },
       L"one two\r\nthree two\r\nnew\r\nfour\r\ntwo five"},
      {"WEM_INSERTLINE behind the last line", [=] { insertLine(-1, u"new"); },
       L"one two\r\nthree two\r\nfour\r\ntwo five\r\nnew"},
      {"WEM_INSERTTEXTAT within a line", [=] { insertTextAt(1, 2, u"a\r\nb"); },
       L"one two\r\ntha\r\nbree two\r\nfour\r\ntwo five"},
      {"WEM_INSERTTEXTAT behind the last line", [=] { insertTextAt(-1, 0, u"new"); },
       L"one two\r\nthree two\r\nfour\r\ntwo five\r\nnew"},
      {"WEM_DELETELINE", [=] { Send(WEM_DELETELINE, 0, 1); }, L"one two\r\nfour\r\ntwo five"},
      {"WEM_DELETELINE of the last line", [=] { Send(WEM_DELETELINE, 0, 3); }, L"one two\r\nthree two\r\nfour"},
      {"WEM_DELETERANGE across lines", [=] { LineRange range{0, 4, 2, 1}; SendRecord(WEM_DELETERANGE, 0, range); },
       L"one ur\r\ntwo five"},
      {"WEM_INSERTFILE of lines", [=] { Caret(1, 2); Send(WEM_INSERTFILE, 0, reinterpret_cast<LPARAM>(file.c_str())); },
       L"one two\r\nthp\r\nqree two\r\nfour\r\ntwo five"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(text, c, true);
  DeleteFileW(file.c_str());
}

// Shifting the indentation of lines goes through every line or through none, as one undo step;
// Tab and Shift+Tab over lines shift them the same way.
TEST_F(AllocationFailure, IndentOfLinesIsWholeOrNotAtAll) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  const wchar_t* const indented = L"  one two\r\n\tthree two\r\n    four\r\ntwo five";
  Send(WEM_SETTABWIDTH, 8);
  Send(WEM_SETINDENTUNIT, 2);
  struct Shift {
    const wchar_t* text;
    EditCase edit;
  };
  const Shift cases[] = {
      {text, {"WEM_INDENTSELECTION of lines", [this] { Select(0, 1, 2, 2); Send(WEM_INDENTSELECTION); },
              L"  one two\r\n  three two\r\n  four\r\ntwo five"}},
      {text, {"Tab over lines", [this] { Select(0, 1, 2, 2); Type(L"\t"); },
              L"  one two\r\n  three two\r\n  four\r\ntwo five"}},
      {indented, {"WEM_OUTDENTSELECTION of lines", [this] { Select(0, 1, 2, 2); Send(WEM_OUTDENTSELECTION); },
                  L"one two\r\n      three two\r\n  four\r\ntwo five"}},
      {indented, {"Shift+Tab over lines",
                  [this] {
                    Select(0, 1, 2, 2);
                    Holding shift({VK_SHIFT});
                    Type(L"\t");
                  },
                  L"one two\r\n      three two\r\n  four\r\ntwo five"}},
      {indented, {"WEM_INDENTSELECTION of indented lines", [this] { Select(0, 0, 3, 0); Send(WEM_INDENTSELECTION); },
                  L"    one two\r\n\t  three two\r\n      four\r\ntwo five"}},
  };
  for (const Shift& c : cases)
    ExpectWholeOrNotAtAll(c.text, c.edit, true);
}

// Enter with the Quillon indenter bound: the new line comes with its indentation or not at all.
TEST_F(AllocationFailure, EnterWithTheIndenterIsWholeOrNotAtAll) {
  ASSERT_EQ(Send(WEM_SETINDENTER, 0, reinterpret_cast<LPARAM>(L"autoindent.dll")), 1);
  const EditCase cases[] = {
      {"Enter after an opening line", [this] { Caret(0, 9); Key(VK_RETURN); }, L"if x then\r\n    \r\nend if"},
      {"Enter within an opening line", [this] { Caret(0, 5); Key(VK_RETURN); }, L"if x \r\nthen\r\nend if"},
  };
  for (const EditCase& c : cases)
    ExpectWholeOrNotAtAll(L"if x then\r\nend if", c, true);
}

// Replacing the whole text (WM_SETTEXT, WEM_CLEARTEXT, WEM_LOADFILE) under memory running out:
// either the new text with a fresh history, or the text, caret and history as they were, and the
// window goes on working either way.
TEST_F(AllocationFailure, WholeTextReplacementIsWholeOrNotAtAll) {
  const wchar_t* const text = L"keep this text\r\nsecond line";
  const std::wstring file = TempFile(L"wedit_alloc_load.txt");
  WriteBytes(file, "loaded\r\nfrom a file\r\n");
  struct Replacement {
    const char* name;
    std::function<LRESULT()> replace;
    const wchar_t* after;
    LRESULT failed;  // the answer when the text stays
  };
  const Replacement cases[] = {
      {"WM_SETTEXT", [this] { return Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new\r\ntext")); }, L"new\r\ntext", 0},
      {"WEM_CLEARTEXT", [this] { return Send(WEM_CLEARTEXT); }, L"", 0},
      {"WEM_LOADFILE", [&] { return Send(WEM_LOADFILE, 0, reinterpret_cast<LPARAM>(file.c_str())); },
       L"loaded\r\nfrom a file\r\n", 0},
  };
  for (const Replacement& c : cases) {
    bool whole = false;
    for (int32_t allowed = 0; allowed < 3000 && !whole; ++allowed) {
      SetText(text);
      Send(WEM_CLEARUNDO);
      Caret(1, 3);
      Type(L"X");
      FailAllocationsAfter(allowed);
      LRESULT answer = c.replace();
      FailAllocationsAfter(-1);
      std::wstring now = Text();
      ASSERT_EQ(LinesJoined(), now) << c.name << " after " << allowed;
      whole = now == c.after;
      if (whole) {
        EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 0) << c.name << " after " << allowed;
        EXPECT_EQ(Send(WEM_GETCARETLINE), 0) << c.name << " after " << allowed;
        EXPECT_EQ(Send(WEM_GETCARETCOL), 0) << c.name << " after " << allowed;
      } else {
        ASSERT_EQ(answer, c.failed) << c.name << " after " << allowed;
        ASSERT_EQ(now, L"keep this text\r\nsecXond line") << c.name << " after " << allowed;
        ASSERT_EQ(Send(WEM_GETCARETLINE), 1) << c.name << " after " << allowed;
        ASSERT_EQ(Send(WEM_GETCARETCOL), 4) << c.name << " after " << allowed;
        ASSERT_EQ(Send(WEM_GETUNDOCOUNT), 1) << c.name << " after " << allowed;
        Send(WEM_UNDO);
        ASSERT_EQ(Text(), text) << c.name << " after " << allowed;
      }
      // The window still edits.
      Type(L"Y");
      ASSERT_EQ(LinesJoined(), Text()) << c.name << " after " << allowed;
    }
    EXPECT_TRUE(whole) << c.name << " never went through";
  }
  DeleteFileW(file.c_str());
}

// A replace-all is one undo step of many replacements: when memory runs out on the way, the ones
// made are each whole, the count says how many, and undo takes them all back.
TEST_F(AllocationFailure, ReplaceAllStopsWithEveryReplacementWhole) {
  const wchar_t* const text = L"one two\r\nthree two\r\nfour\r\ntwo five";
  struct Run {
    const char16_t* replacement;
    const wchar_t* steps[4];  // the text after none, one, two and three replacements
  };
  const Run runs[] = {
      {u"2", {text, L"one 2\r\nthree two\r\nfour\r\ntwo five", L"one 2\r\nthree 2\r\nfour\r\ntwo five",
              L"one 2\r\nthree 2\r\nfour\r\n2 five"}},
      {u"t\r\nw", {text, L"one t\r\nw\r\nthree two\r\nfour\r\ntwo five", L"one t\r\nw\r\nthree t\r\nw\r\nfour\r\ntwo five",
                   L"one t\r\nw\r\nthree t\r\nw\r\nfour\r\nt\r\nw five"}},
  };
  for (const Run& run : runs) {
    int32_t made = 0;
    for (int32_t allowed = 0; allowed < 3000 && made < 3; ++allowed) {
      SetText(text);
      Send(WEM_CLEARUNDO);
      FailAllocationsAfter(allowed);
      made = ReplaceAll(u"two", run.replacement);
      FailAllocationsAfter(-1);
      ASSERT_GE(made, 0) << "after " << allowed;
      ASSERT_LE(made, 3) << "after " << allowed;
      std::wstring now = Text();
      ASSERT_EQ(now, run.steps[made]) << "after " << allowed;
      ASSERT_EQ(LinesJoined(), now) << "after " << allowed;
      ASSERT_EQ(Send(WEM_GETUNDOCOUNT), made ? 1 : 0) << "after " << allowed;
      if (made < 3) {
        Send(WEM_UNDO);
        ASSERT_EQ(Text(), text) << "after " << allowed;
        continue;
      }
      // The whole replace-all's undo and redo: replacements within lines are each whole or not at
      // all; replacements by lines are taken back one by one.
      const bool whole = std::u16string_view(run.replacement).find(u'\n') == std::u16string_view::npos;
      ReplayFailing(WEM_UNDO, WEM_GETUNDOCOUNT, "replace-all", whole);
      ASSERT_EQ(Text(), text);
      ReplayFailing(WEM_REDO, WEM_GETREDOCOUNT, "replace-all", whole);
      ASSERT_EQ(Text(), run.steps[3]);
    }
    EXPECT_EQ(made, 3) << "never went through";
  }
}

}  // namespace
