// The private messages for text, lines, undo, search, caret and selection.
#include "WeditFixture.h"

#include <vector>

using namespace wedit;

namespace {

using TextMessages = WeditTest;

TEST_F(TextMessages, InsertLineMinusOneIntoANewWindowFillsTheFirstLine) {
  LineChars first{-1, 0, u"first", 5};
  LineChars second{-1, 0, u"second", 6};
  SendRecord(WEM_INSERTLINE, 0, first);
  SendRecord(WEM_INSERTLINE, 0, second);
  EXPECT_EQ(Text(), L"first\r\nsecond");
  LineChars middle{1, 0, u"mid", 3};
  SendRecord(WEM_INSERTLINE, 0, middle);
  EXPECT_EQ(Text(), L"first\r\nmid\r\nsecond");
}

TEST_F(TextMessages, InsertLineWhileRedrawIsSuspendedAppendsWithoutUndo) {
  // The switch travels in lParam here, unlike WM_SETREDRAW, which takes it in wParam.
  Send(WEM_SETREDRAW, 0, 0);
  for (int i = 0; i < 5; ++i) {
    LineChars line{-1, 0, u"row", 3};
    SendRecord(WEM_INSERTLINE, 0, line);
  }
  Send(WEM_SETREDRAW, 0, 1);
  EXPECT_EQ(Send(WEM_GETLINECOUNT), 5);
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);  // only the fill of the first line
}

// Each row: the message's record on "alpha\r\nbeta\r\ngamma", the text afterwards.
TEST_F(TextMessages, LineEditsAsATable) {
  // A record holds line, column, characters and count. A count of -1 deletes to the line's end,
  // and a deletion never takes the line break with it: 99 characters from column 3 of "alpha"
  // leave "alp" and "beta" stays on its own line. An insertion may stand at the line's length
  // (column 4 of "beta") but not past it.
  struct Case {
    const char* name;
    UINT message;
    LineChars record;
    std::wstring text;
  } cases[] = {
      {"delete to line end from column 0 keeps the line", WEM_DELETECHARS, {1, 0, nullptr, -1}, L"alpha\r\n\r\ngamma"},
      {"delete two", WEM_DELETECHARS, {0, 1, nullptr, 2}, L"aha\r\nbeta\r\ngamma"},
      {"a count beyond the line stops at its end", WEM_DELETECHARS, {0, 3, nullptr, 99}, L"alp\r\nbeta\r\ngamma"},
      {"a column beyond the line is refused", WEM_DELETECHARS, {0, 9, nullptr, 1}, L"alpha\r\nbeta\r\ngamma"},
      {"a line that does not exist is refused", WEM_DELETECHARS, {7, 0, nullptr, 1}, L"alpha\r\nbeta\r\ngamma"},
      {"insert inside", WEM_INSERTCHARSAT, {2, 1, u"XY", 2}, L"alpha\r\nbeta\r\ngXYamma"},
      {"insert at the end", WEM_INSERTCHARSAT, {1, 4, u"!", 1}, L"alpha\r\nbeta!\r\ngamma"},
      {"insert beyond the line is refused", WEM_INSERTCHARSAT, {1, 5, u"!", 1}, L"alpha\r\nbeta\r\ngamma"},
      {"a negative count is refused", WEM_INSERTCHARSAT, {1, 0, u"!", -3}, L"alpha\r\nbeta\r\ngamma"},
  };
  for (Case& c : cases) {
    // The text is set afresh for each row, so no row depends on what the one before it did, or on
    // its being refused.
    SetText(L"alpha\r\nbeta\r\ngamma");
    SendRecord(c.message, 0, c.record);
    EXPECT_EQ(Text(), c.text) << c.name;
  }
}

TEST_F(TextMessages, LineQueriesCheckTheirArguments) {
  SetText(L"alpha\r\nbeta");
  char16_t buffer[8] = {};
  // The answer is the number of characters copied, here 3 of the 5 in "alpha". The check builds
  // its string from that count and so does not rely on a terminating zero.
  LineTextRequest shortRequest{0, 0, buffer, 3};
  EXPECT_EQ(SendRecord(WEM_GETLINETEXT, 0, shortRequest), 3);
  EXPECT_EQ(std::u16string(buffer, 3), u"alp");
  LineTextRequest negative{0, 0, buffer, -1};
  EXPECT_EQ(SendRecord(WEM_GETLINETEXT, 0, negative), 0);
  LineTextRequest missing{9, 0, buffer, 8};
  EXPECT_EQ(SendRecord(WEM_GETLINETEXT, 0, missing), 0);
  // Line -1 reads the last line here. From column 2 of "beta" only "ta" is left, so 2 comes back
  // although the buffer has room for 8.
  LinePart part{-1, 2, buffer, 8};
  EXPECT_EQ(SendRecord(WEM_GETLINEPART, 0, part), 2);
  EXPECT_EQ(std::u16string(buffer, 2), u"ta");
  LinePart beyond{0, 6, buffer, 8};
  EXPECT_EQ(SendRecord(WEM_GETLINEPART, 0, beyond), 0);
  // The line number goes in lParam. A line that does not exist answers 0, the same as an empty
  // line would.
  EXPECT_EQ(Send(WEM_GETLINELENGTH, 0, 1), 4);
  EXPECT_EQ(Send(WEM_GETLINELENGTH, 0, 5), 0);
  // The line break counts as two characters: 5 + 2 + 4 = 11.
  EXPECT_EQ(Send(WEM_GETENDOFFSET), 11);
  EXPECT_EQ(Send(WEM_HASTEXT), 1);
  Send(WEM_CLEARTEXT);
  EXPECT_EQ(Send(WEM_HASTEXT), 0);
}

TEST_F(TextMessages, DeleteRangeLineAndInsertTextAt) {
  SetText(L"one\r\ntwo\r\nthree");
  LineRange range{0, 1, 1, 1};  // inclusive end
  EXPECT_EQ(SendRecord(WEM_DELETERANGE, 0, range), 1);
  EXPECT_EQ(Text(), L"oo\r\nthree");
  // Deleting the last line also takes the break before it, so "oo" is left without an empty line
  // after it.
  Send(WEM_DELETELINE, 0, 1);
  EXPECT_EQ(Text(), L"oo");
  TextAt append{-1, 0, u"tail\r\nend"};
  SendRecord(WEM_INSERTTEXTAT, 0, append);
  EXPECT_EQ(Text(), L"oo\r\ntail\r\nend");
  // The appended text brought two lines and a break before them; all of it goes in one step.
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"oo");
}

const char16_t* const kLines[] = {u"first", u"second", u"third"};

// Hands over one line for each index and ends the load by returning 0 at index 3. The characters
// are not copied here: the record points into kLines, whose literals last for the whole run.
int32_t __stdcall DeliverLine(LoadCallbackLine* line, int32_t index, intptr_t) {
  if (index >= 3)
    return 0;
  line->characters = kLines[index];
  line->count = static_cast<int32_t>(std::char_traits<char16_t>::length(kLines[index]));
  line->attribute = 10 + index;
  return 1;
}

// The user value carries the address of the caller's counter. Returning 0 ends the enumeration, so
// the counter stays at 1 although there are three lines.
int32_t __stdcall StopAtFirst(int32_t, const char16_t*, int32_t, int32_t, intptr_t user) {
  ++*reinterpret_cast<int*>(user);
  return 0;
}

TEST_F(TextMessages, LoadFromCallbackAndEnumLines) {
  LoadCallbackRequest load{DeliverLine, 0};
  SendRecord(WEM_LOADFROMCALLBACK, 0, load);
  EXPECT_EQ(Text(), L"first\r\nsecond\r\nthird");
  EXPECT_EQ(Send(WEM_GETLINEATTR, 0, 2), 12);
  EXPECT_EQ(Send(WEM_GETMODIFIED), 1);
  int calls = 0;
  EnumLinesRequest stopAtFirst{reinterpret_cast<intptr_t>(&calls), StopAtFirst};
  EXPECT_EQ(SendRecord(WEM_ENUMLINES, 0, stopAtFirst), 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(TextMessages, UndoRedoAndGroups) {
  SetText(L"abc");
  Caret(0, 3);
  Send(WEM_BEGINUNDOGROUP);
  Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"1"));
  Send(WEM_INSERTTEXT, 0, reinterpret_cast<LPARAM>(u"2\r\n3"));
  Send(WEM_ENDUNDOGROUP);
  EXPECT_EQ(Text(), L"abc12\r\n3");
  // Both insertions count as one step because of the group, and SetText has left no step of its
  // own, or the count would be higher.
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"abc");
  EXPECT_EQ(Send(WEM_GETREDOCOUNT), 1);
  Send(WEM_REDO);
  EXPECT_EQ(Text(), L"abc12\r\n3");
  Send(WEM_CLEARUNDO);
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 0);
}

// A character typed or Enter pressed over a selection replaces it, and one undo gives it back.
TEST_F(TextMessages, TypingOrEnterOverASelectionIsOneUndoStep) {
  struct Case {
    const wchar_t* typed;  // Enter when null
    const wchar_t* after;
  } const cases[] = {{L"X", L"oXo\r\nthree"}, {nullptr, L"o\r\no\r\nthree"}};
  for (const Case& c : cases) {
    SetText(L"one\r\ntwo\r\nthree");
    // The end column is exclusive here, unlike the one WEM_DELETERANGE takes: "ne", the break and
    // "tw" are selected, and the last "o" of "two" stays behind the new text.
    LineRange range{0, 1, 1, 2};
    SendRecord(WEM_SETSELECTION, 0, range);
    if (c.typed)
      Type(c.typed);
    else
      Key(VK_RETURN);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);
    Send(WM_KEYDOWN, 'Z', 0);  // Ctrl is not held: nothing
    Send(EM_UNDO);
    EXPECT_EQ(Text(), L"one\r\ntwo\r\nthree");
  }
}

TEST_F(TextMessages, FindAndReplace) {
  SetText(L"cat hat\r\nbat cat");
  Caret(0, 0);
  Send(WEM_BEGINSEARCH, 0);
  EXPECT_EQ(Send(WEM_FIND, 0, reinterpret_cast<LPARAM>(u"cat")), 1);
  LineRange match{};
  SendRecord(WEM_GETLASTMATCH, 0, match);
  EXPECT_EQ(match.startColumn, 0);
  // The match's end is exclusive: "cat" fills columns 0 to 2.
  EXPECT_EQ(match.endColumn, 3);
  EXPECT_EQ(Send(WEM_REPLACE, 0, reinterpret_cast<LPARAM>(u"dog")), 1);
  EXPECT_EQ(Text(), L"dog hat\r\nbat cat");
  Caret(0, 0);
  Send(WEM_BEGINSEARCH, 0);
  // The pattern finds "hat" and "bat" but not "cat", which gives the count of 2. The count is
  // written back into the record, while the message's own answer is a status.
  ReplaceAllRequest all{u"[hb]at", u"X", 0};
  EXPECT_EQ(SendRecord(WEM_REPLACEALL, 1 /* regular expression */, all), 1);
  EXPECT_EQ(all.count, 2);
  EXPECT_EQ(Text(), L"dog X\r\nX cat");
  // The count starts at 7 to show that it is overwritten with 0 even when nothing is replaced.
  ReplaceAllRequest none{u"zebra", u"X", 7};
  Send(WEM_BEGINSEARCH, 1);  // from the scope start: not found in the whole scope
  EXPECT_EQ(SendRecord(WEM_REPLACEALL, 0, none), 2);
  EXPECT_EQ(none.count, 0);
}

TEST_F(TextMessages, ReplaceAllOnAReadOnlyWindowWithUntrustedHostReplacesNothing) {
  SetText(L"aaa");
  Send(WEM_SETREADONLY, 1);
  Send(WEM_SETTRUSTHOSTEDITS, 0);
  Send(WEM_BEGINSEARCH, 0);
  ReplaceAllRequest all{u"a", u"b", 0};
  SendRecord(WEM_REPLACEALL, 0, all);
  EXPECT_EQ(all.count, 0);
  EXPECT_EQ(Text(), L"aaa");
}

TEST_F(TextMessages, SelectionMessages) {
  SetText(L"l0\r\nl1\r\nline2\r\nl3");
  // An end of -1, -1 means the end of the last line, so this selects the whole text.
  LineRange all{0, 0, -1, -1};
  SendRecord(WEM_SETSELECTION, 0, all);
  char16_t buffer[64] = {};
  TextBuffer out{buffer, 64};
  SendRecord(WEM_GETSELTEXT, 0, out);
  EXPECT_EQ(std::u16string(buffer), u"l0\r\nl1\r\nline2\r\nl3");
  LineRange lineTwo{2, 0, 2, -3};
  SendRecord(WEM_SETSELECTION, 0, lineTwo);
  LineRange got{};
  EXPECT_EQ(SendRecord(WEM_GETSELECTION, 0, got), 1);
  EXPECT_EQ(got.startLine, 2);
  EXPECT_EQ(got.endLine, 3);
  EXPECT_EQ(got.endColumn, -1);  // a selection ending at column 0 ends at column -1 inclusive
  EXPECT_EQ(Send(WEM_GETCARETLINE), 2);
  EXPECT_EQ(Send(WEM_GETCARETCOL), 5);
  // Room for 4 means three characters and a terminating zero. The buffer still holds the longer
  // text from the first call, so the string could not end after "lin" unless that zero had been
  // written.
  TextBuffer small{buffer, 4};
  SendRecord(WEM_GETSELTEXT, 0, small);
  EXPECT_EQ(std::u16string(buffer), u"lin");
  Send(WEM_CLEARSELECTION);
  EXPECT_EQ(SendRecord(WEM_GETSELECTION, 0, got), 0);
  // With nothing selected the answer is 0, but the record is still filled, with the caret's column
  // as the start.
  EXPECT_EQ(got.startColumn, 5);
}

TEST_F(TextMessages, IndentAndOutdentTheSelectedLines) {
  SetText(L"a\r\nb\r\nc");
  LineRange range{0, 0, 1, 1};
  SendRecord(WEM_SETSELECTION, 0, range);
  Send(WEM_INDENTSELECTION);
  EXPECT_EQ(Text(), L"    a\r\n    b\r\nc");
  Send(WEM_OUTDENTSELECTION);
  EXPECT_EQ(Text(), L"a\r\nb\r\nc");
}

// The characters go on a new line above the caret's, typed as the keyboard would put them (tabs
// expanded when that is on); the caret ends at the start of its own line; undo is one step.
TEST_F(TextMessages, InsertLineAboveTypesTheLineAboveTheCaret) {
  SetText(L"alpha\r\nbeta");
  Send(WEM_SETTABWIDTH, 4);
  Send(WEM_SETEXPANDTABS, 1);
  // Forgets earlier steps so that the count of 1 below belongs to the insertion alone.
  Send(WEM_CLEARUNDO);
  Caret(1, 2);
  // wParam is the number of characters. With tab width 4 the first tab gives 4 spaces, "x" lands
  // in column 4, and the second tab runs from column 5 to the stop at 8, giving 3 spaces.
  Send(WEM_INSERTLINEABOVE, 3, reinterpret_cast<LPARAM>(u"\tx\t"));
  EXPECT_EQ(Text(), L"alpha\r\n    x   \r\nbeta");
  EXPECT_EQ(Send(WEM_GETCARETLINE), 2);
  EXPECT_EQ(Send(WEM_GETCARETCOL), 0);
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 1);
  Send(WEM_UNDO);
  EXPECT_EQ(Text(), L"alpha\r\nbeta");
}

TEST_F(TextMessages, OptionsKeepTheirValueWhenGivenZero) {
  Send(WEM_SETINDENTUNIT, 3);
  Send(WEM_SETINDENTUNIT, 0);
  EXPECT_EQ(Send(WEM_GETINDENTUNIT), 3);
  Send(WEM_SETTABWIDTH, 4);
  Send(WEM_SETTABWIDTH, 0);
  EXPECT_EQ(Send(WEM_GETTABWIDTH), 4);
  EXPECT_EQ(Send(WEM_SETEXPANDTABS, 5), 1);
  EXPECT_EQ(Send(WEM_GETDLGCODE), 0x81);
  // What the private message stores in lParam is what the standard WM_GETDLGCODE then answers.
  Send(WEM_SETDLGCODE, 0, 0x85);
  EXPECT_EQ(Send(WM_GETDLGCODE), 0x85);
}

TEST_F(TextMessages, WordsAndBrackets) {
  SetText(L"call(foo_bar, [x])");
  // Any column inside the word will do: 7 lies in "foo_bar", which starts at 5 and ends before 12,
  // the underscore being part of the word.
  WordExtent word{0, 7};
  SendRecord(WEM_GETWORDEXTENT, 0, word);
  EXPECT_EQ(word.startColumn, 5);
  EXPECT_EQ(word.endColumn, 12);
  Caret(0, 4);
  // The caret moves from the bracket in column 4 to its partner in column 17, passing over the
  // inner pair in columns 14 and 16.
  EXPECT_EQ(Send(WEM_MATCHBRACKET), 1);
  EXPECT_EQ(Send(WEM_GETCARETCOL), 17);
  Caret(0, 2);
  // From the middle of "call" the whole word's length is given, not the 2 characters after the
  // caret.
  EXPECT_EQ(Send(WEM_GETWORDLENGTHATCARET), 4);
}

}  // namespace
