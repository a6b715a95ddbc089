// The editor window's own costs under Wine, message by message as the IDE sends them: replace-all
// of 100,000 matches (one a line) and of the matches on one 1,000,000-character line, each with
// its undo and redo; and a keystroke in the middle of a 1,000,000-character line beside one in a
// 60-character line (the character, then WEM_RECOLORNOW, with WM_SETREDRAW off: nothing is
// painted, all else is done), plain, with the SQL scanner bound, and inside an open comment.
//
// A program, not a test: it prints milliseconds a step and says nothing of what is fast enough.
// Usage (from the build folder's bin, under Wine): window_benchmark [keys]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EditorHost.h"
#include "WeditMessages.h"

using namespace wedit;

namespace {

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <class Step>
double Milliseconds(Step&& step) {
  double start = Now();
  step();
  return Now() - start;
}

class Window {
  editorhost::EditorHost& host_;
  HWND edit_;

public:
  explicit Window(editorhost::EditorHost& host) : host_(host), edit_(host.CreateEditor()) {}
  ~Window() {
    host_.DestroyEditor(edit_);
    host_.PumpPending();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(edit_, message, wParam, lParam);
  }
  void SetText(const std::u16string& text) const {
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(WEM_CLEARUNDO);
  }
  bool Bind(const wchar_t* scanner) const { return Send(WEM_SETSCANNER, 0, reinterpret_cast<LPARAM>(scanner)) == 1; }
  int32_t ReplaceAll(const char16_t* pattern, const char16_t* replacement) const {
    ReplaceAllRequest request{pattern, replacement, -1};
    Send(WEM_REPLACEALL, 0, reinterpret_cast<LPARAM>(&request));
    return request.count;
  }
  void Caret(int line, int column) const { Send(WEM_SETCARETPOS, column, line); }
  int32_t LineLength(int line) const { return static_cast<int32_t>(Send(WEM_GETLINELENGTH, 0, line)); }
};

std::u16string Piece(int i) { return u"alpha beta gamma " + std::u16string(static_cast<size_t>(i % 40), u'x') + u" delta"; }

// Replace-all of "beta" by "BETA!" with its undo and redo, each a message to the window.
void ReplaceAllSteps(editorhost::EditorHost& host, const char* name, const std::u16string& text) {
  Window window(host);
  window.SetText(text);
  host.PumpPending();
  int32_t count = 0;
  double replace = Milliseconds([&] { count = window.ReplaceAll(u"beta", u"BETA!"); });
  double undo = Milliseconds([&] { window.Send(WEM_UNDO); });
  double redo = Milliseconds([&] { window.Send(WEM_REDO); });
  std::printf("%-40s %8d matches  replace-all %9.1f ms  undo %9.1f ms  redo %9.1f ms\n", name, count, replace, undo,
              redo);
}

// Keys typed at a column of line 0 with redraw off, each followed by WEM_RECOLORNOW: the mean cost
// of one, after one untimed key (the first one may make the line's colouring).
void KeySteps(editorhost::EditorHost& host, const char* name, const std::u16string& line, const wchar_t* scanner,
              int keys) {
  Window window(host);
  if (scanner && !window.Bind(scanner)) {
    std::printf("%-40s the scanner %ls could not be bound\n", name, scanner);
    return;
  }
  window.SetText(line);
  window.Send(WEM_RECOLORNOW);
  window.Send(WM_SETREDRAW, FALSE);
  window.Caret(0, window.LineLength(0) / 2);
  window.Send(WM_CHAR, u'q', 1);
  window.Send(WEM_RECOLORNOW);
  double total = Milliseconds([&] {
    for (int i = 0; i < keys; ++i) {
      window.Send(WM_CHAR, i % 8 == 7 ? u' ' : u'q', 1);
      window.Send(WEM_RECOLORNOW);
    }
  });
  std::printf("%-40s %8d keys     %9.3f ms a key\n", name, keys, total / keys);
  window.Send(WM_SETREDRAW, TRUE);
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  editorhost::EditorHost host;
  if (!host.Loaded()) {
    std::printf("editcore.dll did not load\n");
    return 1;
  }
  std::u16string lines, oneLine;
  for (int i = 0; i < 100'000; ++i)
    lines += Piece(i) + u"\r\n";
  for (int i = 0; oneLine.size() < 1'000'000; ++i)
    oneLine += Piece(i) + u" ";
  ReplaceAllSteps(host, "100,000 lines, a match each", lines);
  ReplaceAllSteps(host, "one line of 1,000,000 characters", oneLine);

  std::u16string sql;
  while (sql.size() < 1'000'000)
    sql += u"select column_1, 'text', 42 from table_2 where x = y and ";
  const std::u16string shortSql = u"select column_1, 'text', 42 from table_2 where x = y and z";
  std::u16string comment = sql;
  comment.insert(comment.find(u' ', comment.size() / 2 - 100) + 1, u"-- ");
  KeySteps(host, "key, 60-character line, plain", shortSql, nullptr, keys);
  KeySteps(host, "key, 1,000,000-character line, plain", sql, nullptr, keys);
  KeySteps(host, "key, 60-character line, SQL", shortSql, L"sqllexer.dll", keys);
  KeySteps(host, "key, 1,000,000-character line, SQL", sql, L"sqllexer.dll", keys);
  KeySteps(host, "key, 1,000,000-character line, SQL comment", comment, L"sqllexer.dll", keys);
  return 0;
}
