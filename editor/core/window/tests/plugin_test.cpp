// Colouring and indenting through the plug-in DLLs: binding with the version handshake, the
// style table, background recolouring of a long file while input keeps arriving, the indenter
// with its outdent watcher, and what the editor does with misbehaving or misplaced plug-ins.
#include "WeditFixture.h"

#include <string>
#include <vector>

using namespace wedit;

namespace {

class Plugins : public WeditTest {
protected:
  // The style number whose name is the given one, -1 when none.
  int StyleNamed(const std::u16string& name) const {
    auto count = static_cast<int>(Send(WEM_GETSTYLECOUNT));
    for (int style = 0; style < count; ++style) {
      char16_t buffer[80] = {};
      Send(WEM_GETSTYLENAME, style, reinterpret_cast<LPARAM>(buffer));
      if (name == buffer)
        return style;
    }
    return -1;
  }
  int StyleAt(int line, int column) const {
    ElementQuery query{line, column};
    SendRecord(WEM_GETELEMENTAT, 0, query);
    return query.style;
  }
  void Bind(const wchar_t* scanner, const wchar_t* indenter = nullptr) const {
    ASSERT_EQ(Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(scanner)), 1);
    if (indenter) {
      ASSERT_EQ(Send(WEM_SETINDENTER, 0, reinterpret_cast<LPARAM>(indenter)), 1);
    }
  }
};

// Blocks of five lines: a comment across two lines, a statement with a line comment, a
// declaration and a closing keyword.
std::wstring LongQuillonText(int blocks) {
  std::wstring text;
  for (int i = 0; i < blocks; ++i)
    text += L"/* a comment\r\n   across lines */\r\nif x then return 1 // note\r\ninteger n\r\nend if\r\n";
  return text;
}

TEST_F(Plugins, QuillonScannerColoursALongFileWhileInputKeepsArriving) {
  Bind(L"scriptlexer.dll", L"autoindent.dll");
  EXPECT_GT(Send(WEM_GETSTYLECOUNT), 10);
  int keyword = StyleNamed(u"Quillon keyword");
  int comment = StyleNamed(u"Comment");
  ASSERT_GE(keyword, 0);
  ASSERT_GE(comment, 0);
  std::wstring text = LongQuillonText(1000);  // 5000 lines and the empty one after the last break
  SetText(text.c_str());
  EXPECT_EQ(Send(WEM_GETLINECOUNT), 5001);
  // Keys and characters keep arriving while the pass runs in its steps.
  for (int round = 0; round < 10; ++round) {
    PostMessageW(edit, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(edit, WM_KEYUP, VK_DOWN, 0xC0000001);
    host->Pump(60);
  }
  Tick();
  int datatype = StyleNamed(u"Quillon datatype");
  struct Case {
    int line, column, style;
  } cases[] = {
      {0, 0, comment},    {1, 5, comment},    {2, 0, keyword},    {2, 19, comment},   {3, 0, datatype},
      {4, 0, keyword},    {4995, 3, comment}, {4996, 3, comment}, {4997, 0, keyword}, {4997, 22, comment},
      {4999, 4, keyword},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyleAt(c.line, c.column), c.style) << c.line << ":" << c.column;
  Send(WEM_RECOLORNOW);
  EXPECT_EQ(StyleAt(4996, 3), comment);
  // The keyword's colour on screen.
  ColorSetting colour{};
  SendRecord(WEM_GETSTYLETEXTCOLOR, keyword, colour);
  EXPECT_EQ(colour.useDefault, 0);
  Send(WEM_SETCARETPOS, 0, 2);
  Send(WEM_SHOWLINE, 0, 0);
  EXPECT_GT(ClientImage(edit).Count(RECT{0, 0, 200, 200}, colour.color), 0);
}

TEST_F(Plugins, TypedBlockIsIndentedAndEndIfOutdented) {
  Bind(L"scriptlexer.dll", L"autoindent.dll");
  Type(L"if x then");
  Key(VK_RETURN);
  EXPECT_EQ(Line(1), L"    ");
  EXPECT_EQ(Send(WEM_GETCARETCOL), 4);
  Type(L"y = 1");
  Key(VK_RETURN);
  Type(L"end if");
  EXPECT_EQ(Line(2), L"end if");
  // "end" followed by a longer word: the indentation comes back.
  Key(VK_RETURN);
  Key(VK_RETURN);
  Type(L"if a then");
  Key(VK_RETURN);
  Type(L"endpoint = 2");
  EXPECT_EQ(Line(5), L"    endpoint = 2");
  // One undo step takes back the last typing, indentation changes included.
  EXPECT_GT(Send(WEM_GETUNDOCOUNT), 0);
}

TEST_F(Plugins, EnterWithoutIndenterGoesToColumnZero) {
  SetText(L"    indented");
  Caret(0, 12);
  Key(VK_RETURN);
  EXPECT_EQ(Send(WEM_GETCARETLINE), 1);
  EXPECT_EQ(Send(WEM_GETCARETCOL), 0);
}

TEST_F(Plugins, ReindentLineChecksEditsOnlyWhileHostEditsAreTrusted) {
  Bind(L"scriptlexer.dll", L"autoindent.dll");
  SetText(L"if x then\r\ny = 1\r\nend if");
  Send(WEM_SETREADONLY, 1);
  host->ClearEvents();
  Send(WEM_REINDENTLINE, 0, 1);  // trusted (the default): the edit check refuses it
  EXPECT_EQ(Line(1), L"y = 1");
  EXPECT_EQ(host->Count(WEN_EDITREFUSED), 1u);
  Send(WEM_SETTRUSTHOSTEDITS, 0);
  host->ClearEvents();
  Send(WEM_REINDENTLINE, 0, 1);  // not trusted: no edit check
  EXPECT_EQ(Line(1), L"    y = 1");
  EXPECT_EQ(host->Count(WEN_EDITREFUSED), 0u);
  Send(WEM_CLEARUNDO);
  Send(WEM_REINDENTLINE, 0, 1);  // already right: nothing changes, no undo step
  EXPECT_EQ(Send(WEM_GETUNDOCOUNT), 0);
}

TEST_F(Plugins, SqlScannerCarriesNestedCommentsAcrossLines) {
  Bind(L"sqllexer.dll");
  SetText(L"select a /* outer\r\n  /* inner */ still\r\nend */ from t");
  Send(WEM_RECOLORNOW);
  int comment = StyleNamed(u"Comment");
  ASSERT_GE(comment, 0);
  EXPECT_NE(StyleAt(0, 0), comment);
  EXPECT_EQ(StyleAt(0, 10), comment);
  EXPECT_EQ(StyleAt(1, 2), comment);
  EXPECT_EQ(StyleAt(1, 15), comment);  // still inside the outer comment
  EXPECT_EQ(StyleAt(2, 0), comment);
  EXPECT_NE(StyleAt(2, 7), comment);  // "from" after the outer comment closed
  // Closing the outer comment early recolours the lines below.
  Caret(1, 0);
  Type(L"*/");
  Tick();
  EXPECT_NE(StyleAt(1, 17), comment);
}

TEST_F(Plugins, BindingFailuresKeepTheBuiltInScanner) {
  struct Case {
    const wchar_t* name;
  } cases[] = {{L"refusingscanner.dll"}, {L"nosuchscanner.dll"}, {L"autoindent.dll"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(c.name)), 0) << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(Send(WEM_GETSTYLECOUNT), 1);
  }
  EXPECT_EQ(Send(WEM_SETINDENTER, 0, reinterpret_cast<LPARAM>(L"scriptlexer.dll")), 0);
  EXPECT_EQ(Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(L"")), 1);
  char16_t name[80] = {};
  EXPECT_EQ(Send(WEM_GETSTYLENAME, 0, reinterpret_cast<LPARAM>(name)), 8);
  EXPECT_EQ(std::u16string(name), u"All text");
}

// A scanner that answers positions outside the line still colours every character, and its
// unterminated style names come back terminated.
TEST_F(Plugins, WildScannerAnswersAreClampedAndNamesTerminated) {
  Bind(L"wildscanner.dll");
  SetText(L"abcdef\r\nxy");
  Send(WEM_RECOLORNOW);
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(StyleAt(0, column), 1) << column;
  char16_t name[80];
  std::fill(std::begin(name), std::end(name), u'?');
  EXPECT_EQ(Send(WEM_GETSTYLENAME, 1, reinterpret_cast<LPARAM>(name)), 79);
  EXPECT_EQ(name[79], u'\0');
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A plug-in named by a bare file name comes from editcore's folder, never the current folder.
TEST_F(Plugins, BareNamesLoadFromEditcoresFolderOnly) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"wedit-cwd\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring copy = folder + L"cwdscanner.dll";
  ASSERT_TRUE(CopyFileW((editorhost::EditorHost::ProgramFolder() + L"sqllexer.dll").c_str(), copy.c_str(), FALSE));
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  SetCurrentDirectoryW(folder.c_str());
  EXPECT_EQ(Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(L"cwdscanner.dll")), 0);
  EXPECT_EQ(Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(copy.c_str())), 1);
  SetCurrentDirectoryW(previous);
  Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(L""));
}

}  // namespace

namespace {

using InitFn = LONG(WINAPI*)(HINSTANCE);
using DoneFn = void(WINAPI*)(LONG);

// Plug-ins stay loaded while the module has users; the last wedit_dll_done unloads them.
TEST_F(Plugins, LastUserUnloadsThePlugins) {
  Bind(L"sqllexer.dll");
  Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(L""));
  auto init = host->Export<InitFn>("wedit_dll_init");
  auto done = host->Export<DoneFn>("wedit_dll_done");
  EXPECT_EQ(init(GetModuleHandleW(nullptr)), 0);  // the class exists already
  done(0);
  EXPECT_NE(GetModuleHandleW(L"sqllexer.dll"), nullptr);
  done(0);
  EXPECT_EQ(GetModuleHandleW(L"sqllexer.dll"), nullptr);
  init(GetModuleHandleW(nullptr));  // the host's own use again
  Bind(L"sqllexer.dll");
  EXPECT_NE(GetModuleHandleW(L"sqllexer.dll"), nullptr);
  Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(L""));
}

// A window still bound when the last user leaves goes back to the built-in scanner and no
// indenter instead of calling into the unloaded DLLs.
TEST_F(Plugins, LastUserUnbindsLiveWindowsBeforeUnloading) {
  Bind(L"sqllexer.dll", L"autoindent.dll");
  auto init = host->Export<InitFn>("wedit_dll_init");
  auto done = host->Export<DoneFn>("wedit_dll_done");
  done(0);
  EXPECT_EQ(GetModuleHandleW(L"sqllexer.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"autoindent.dll"), nullptr);
  EXPECT_EQ(Send(WEM_GETSTYLECOUNT), 1);
  SetText(L"select a /* b */ from t");
  Send(WEM_RECOLORNOW);
  Caret(0, 23);
  Key(VK_RETURN);
  Type(L"end if");
  EXPECT_EQ(Line(1), L"end if");
  init(GetModuleHandleW(nullptr));  // the host's own use again
}

}  // namespace

namespace {

// With host line styles on and a host that answers, the whole line is one element of the
// host's style and the scanner is not asked.
TEST_F(Plugins, HostLineStylesReplaceTheScanner) {
  Bind(L"sqllexer.dll");
  Send(WEM_SETHOSTLINESTYLES, 1);
  host->answer = [](HWND, int32_t code, intptr_t argument) -> int32_t {
    if (code != WEN_QUERYLINESTYLE)
      return 0;
    reinterpret_cast<LineStyleRecord*>(argument)->style = 5;
    return 1;
  };
  SetText(L"select a from t");
  Send(WEM_RECOLORNOW);
  ElementQuery query{0, 9};
  SendRecord(WEM_GETELEMENTAT, 0, query);
  EXPECT_EQ(query.style, 5);
  EXPECT_EQ(query.length, 15);
  EXPECT_GT(host->Count(WEN_QUERYLINESTYLE), 0u);
  host->answer = nullptr;
}

}  // namespace
