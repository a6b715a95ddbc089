// A seeded, bounded random run of what a user does in the window, checked after every step
// against a plain string: typing, selections replaced by typing, by a paste and by Delete, line
// breaks, drag-moves with the mouse, and now and then undo of everything and redo of everything,
// some of its steps with memory running out inside them.
// A failure names its seed and step, so it reproduces.
#include "WeditFixture.h"

#include <random>
#include <string>
#include <vector>

using namespace wedit;

namespace {

class ModelRun : public WeditTest {
protected:
  std::mt19937 random;
  std::wstring model;               // the text with \n between lines
  std::vector<std::wstring> undone; // the text before each undo step, oldest first
  int kind = 0;                     // of the last step

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  std::wstring RandomText(int low, int high, bool breaks) {
    static const wchar_t kChars[] = L"abxy _+\u00e9";
    std::wstring text;
    for (int n = Pick(low, high); n > 0; --n)
      text += breaks && Pick(0, 5) == 0 ? L'\n' : kChars[Pick(0, static_cast<int>(std::size(kChars)) - 2)];
    return text;
  }

  // Offsets into the model and the line and column they are at.
  size_t RandomOffset() { return static_cast<size_t>(Pick(0, static_cast<int>(model.size()))); }
  void LineColumn(size_t offset, int& line, int& column) const {
    line = static_cast<int>(std::count(model.begin(), model.begin() + static_cast<ptrdiff_t>(offset), L'\n'));
    size_t start = model.rfind(L'\n', offset == 0 ? std::wstring::npos : offset - 1);
    start = offset == 0 || start == std::wstring::npos ? 0 : start + 1;
    column = static_cast<int>(offset - start);
  }
  void SelectOffsets(size_t from, size_t to) {
    int l1, c1, l2, c2;
    LineColumn(from, l1, c1);
    LineColumn(to, l2, c2);
    Select(l1, c1, l2, c2);
  }
  void CaretAt(size_t offset) {
    int line, column;
    LineColumn(offset, line, column);
    Caret(line, column);
  }
  POINT PointOf(size_t offset) {
    CaretAt(offset);
    CaretPoint point{};
    SendRecord(WEM_GETCARETPOS, 0, point);
    return {point.x + 1, point.y + 2};
  }
  // A stretch of the text to replace: mostly within a few lines, sometimes whole lines.
  void RandomStretch(size_t& from, size_t& to) {
    from = RandomOffset();
    to = std::min(model.size(), from + static_cast<size_t>(Pick(0, 12)));
    if (Pick(0, 2) == 0) {  // whole lines: from a line start to a later line start
      size_t before = from == 0 ? std::wstring::npos : model.rfind(L'\n', from - 1);
      from = before == std::wstring::npos ? 0 : before + 1;
      size_t next = model.find(L'\n', to);
      to = next == std::wstring::npos ? model.size() : next + 1;
    }
  }

  void Step() {
    std::wstring before = model;
    Send(WEM_BREAKUNDOMERGE);
    Send(WEM_CLEARSELECTION);  // a drop leaves the moved text selected
    size_t from, to;
    kind = Pick(0, 7);
    switch (kind) {
      case 0: {  // typing at a place
        size_t at = RandomOffset();
        std::wstring text = RandomText(1, 4, false);
        CaretAt(at);
        Type(text);
        model.insert(at, text);
        break;
      }
      case 1:  // a character typed over a selection
        RandomStretch(from, to);
        SelectOffsets(from, to);
        Type(L"Q");
        model.replace(from, to - from, L"Q");
        break;
      case 2: {  // a paste over a selection
        RandomStretch(from, to);
        std::wstring text = RandomText(1, 8, true);
        std::wstring crlf;
        for (wchar_t c : text)
          crlf += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
        PutClipboard(edit, crlf.c_str(), (crlf.size() + 1) * sizeof(wchar_t));
        SelectOffsets(from, to);
        Send(WM_PASTE);
        model.replace(from, to - from, text);
        break;
      }
      case 3:  // Delete of a selection, or of the character at the caret
        RandomStretch(from, to);
        if (from == to) {
          CaretAt(from);
          to = std::min(model.size(), from + 1);
        } else {
          SelectOffsets(from, to);
        }
        Key(VK_DELETE);
        model.erase(from, to - from);
        break;
      case 4:  // a line break
        from = RandomOffset();
        CaretAt(from);
        Key(VK_RETURN);
        model.insert(from, L"\n");
        break;
      case 5: {  // a drag-move of a selection to a place outside it
        RandomStretch(from, to);
        size_t drop = RandomOffset();
        if (to - from < 2 || (drop >= from && drop <= to) || std::count(model.begin(), model.end(), L'\n') > 12)
          return;
        POINT press = PointOf(from + 1), release = PointOf(drop);
        SelectOffsets(from, to);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(release.x, release.y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        std::wstring moved = model.substr(from, to - from);
        if (drop < from) {
          model.erase(from, to - from);
          model.insert(drop, moved);
        } else {
          model.insert(drop, moved);
          model.erase(from, to - from);
        }
        // The moved text is selected where it was dropped (edit-control offsets count CR LF).
        size_t at = drop < from ? drop : drop - moved.size();
        auto offset = [this](size_t x) {
          return static_cast<DWORD>(x + static_cast<size_t>(std::count(model.begin(), model.begin() + static_cast<ptrdiff_t>(x), L'\n')));
        };
        DWORD selStart = 0, selEnd = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        EXPECT_EQ(selStart, offset(at));
        EXPECT_EQ(selEnd, offset(at + moved.size()));
        break;
      }
      case 6:
      case 7:
        if (Pick(0, 40) == 0)
          UndoAllRedoAll();
        return;
    }
    // Every change is one undo step; an edit that gave the same text (Q typed over a Q) may be one.
    if (model != before || Send(WEM_GETUNDOCOUNT) > static_cast<LRESULT>(undone.size()))
      undone.push_back(before);
    ASSERT_EQ(Send(WEM_GETUNDOCOUNT), static_cast<LRESULT>(undone.size()));
  }

  // Every step undone, each text checked on the way, then every step redone.
  void UndoAllRedoAll() {
    std::vector<std::wstring> redone;
    ReplayAll(undone, redone, WEM_UNDO, "undo");
    ASSERT_EQ(Send(WEM_GETUNDOCOUNT), 0);
    ReplayAll(redone, undone, WEM_REDO, "redo");
  }
  void ReplayAll(std::vector<std::wstring>& from, std::vector<std::wstring>& to, UINT message, const char* what) {
    while (!from.empty()) {
      to.push_back(model);
      // Now and then memory runs out inside the step: it happens whole or not at all, and then
      // it is made again.
      if (Pick(0, 3) == 0) {
        const LRESULT undo = Send(WEM_GETUNDOCOUNT);
        FailAllocationsAfter(Pick(0, 40));
        Send(message);
        FailAllocationsAfter(-1);
        if (Send(WEM_GETUNDOCOUNT) == undo) {
          ASSERT_EQ(Shown(), model) << what << " failing, " << from.size() << " steps left";
          Send(message);
        }
      } else {
        Send(message);
      }
      model = from.back();
      from.pop_back();
      ASSERT_EQ(Shown(), model) << what << ", " << from.size() << " steps left";
    }
  }

  // The window's text with \n between lines.
  std::wstring Shown() const {
    std::wstring text = Text(), lf;
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
        lf += text[i];
    return lf;
  }
};

TEST_F(ModelRun, RandomEditsUndoAllAndRedoAllMatchAPlainString) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    random.seed(seed);
    model = L"first line\nsecond\n\nfourth one\nlast";
    undone.clear();
    std::wstring crlf = L"first line\r\nsecond\r\n\r\nfourth one\r\nlast";
    SetText(crlf.c_str());
    Send(WEM_CLEARUNDO);
    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
      Step();
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(Shown(), model) << "kind " << kind;
    }
    UndoAllRedoAll();
    ASSERT_FALSE(HasFatalFailure());
  }
}

}  // namespace
